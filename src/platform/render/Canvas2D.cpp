/*
 * Collects a frame's 2D shapes into one vertex list, one index list and a run of batches that
 * splits wherever the texture changes. Rectangles and glyphs go through Quad, polygons through
 * AddIndices, and both extend the last batch while the texture stays the same, so call order is
 * paint order. Batches hold raw texture pointers; a separate list owns those textures until Clear.
 * Text takes its positions from cached layouts, whose glyphs are looked up again when the atlas's
 * eviction count has moved.
 */
#include "platform/render/Canvas2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/render/Utf8.h"

namespace hideout {

namespace {
// Rounds to nearest: 0.5 becomes 128, and values outside 0..1 are clamped first so the cast cannot
// wrap.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Canvas2D::Canvas2D() = default;
Canvas2D::~Canvas2D() = default;

// Dropping the textures along with the batches matters, as the batches' pointers are only kept
// valid by that list. Because the sweep runs every 60th frame, an unused layout goes 121 to 180
// frames after its last use.
void Canvas2D::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    used.clear();
    // A sweep now and then: labels drawn every frame stay, texts no longer drawn go.
    if (++frame % 60 == 0)
        std::erase_if(layouts, [this](const auto& entry) { return frame - entry.second.LastUsed > TextCacheFrames; });
}

// Cached layouts hold the old font's advances and glyphs, so they cannot outlive it. Setting null
// makes the next GetFont try the shared font again.
void Canvas2D::SetFont(std::shared_ptr<Font> f) {
    font = std::move(f);
    fontLookupFailed = false;
    layouts.clear();
}

// A failed lookup is remembered until SetFont, so text drawn every frame does not repeat the
// search.
Font* Canvas2D::GetFont() {
    if (!font && !fontLookupFailed) {
        font = Font::Shared();
        fontLookupFailed = font == nullptr;
    }
    return font.get();
}

void Canvas2D::Quad(const Rect& r, const Rect& uv, const Color& color, const Texture* texture) {
    if (r.Width <= 0 || r.Height <= 0 || color.a <= 0) return;
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    Quad(r, uv, rgba, texture);
}

// Takes colour already converted to bytes, so a text converts it once for all its glyphs. It does
// not test alpha; callers skip invisible colours beforehand.
void Canvas2D::Quad(const Rect& r, const Rect& uv, const uint8_t (&rgba)[4], const Texture* texture) {
    if (r.Width <= 0 || r.Height <= 0) return;
    const auto base = static_cast<uint32_t>(vertices.size());
    const uint8_t cr = rgba[0], cg = rgba[1], cb = rgba[2], ca = rgba[3];
    const float x1 = r.X + r.Width, y1 = r.Y + r.Height;
    const float u1 = uv.X + uv.Width, v1 = uv.Y + uv.Height;
    const size_t v = vertices.size();
    vertices.resize(v + 4);
    vertices[v] = {r.X, r.Y, uv.X, uv.Y, cr, cg, cb, ca};
    vertices[v + 1] = {x1, r.Y, u1, uv.Y, cr, cg, cb, ca};
    vertices[v + 2] = {x1, y1, u1, v1, cr, cg, cb, ca};
    vertices[v + 3] = {r.X, y1, uv.X, v1, cr, cg, cb, ca};
    // Only the last batch is compared: textures A, B, A give three batches, because merging the
    // two A runs would change the paint order.
    if (batches.empty() || batches.back().Tex != texture)
        batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    const size_t i = indices.size();
    indices.resize(i + 6);
    uint32_t* out = &indices[i];
    out[0] = base, out[1] = base + 1, out[2] = base + 2, out[3] = base, out[4] = base + 2, out[5] = base + 3;
    batches.back().IndexCount += 6;
}

void Canvas2D::AddIndices(std::initializer_list<uint32_t> list, const Texture* texture) {
    if (batches.empty() || batches.back().Tex != texture)
        batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    indices.insert(indices.end(), list);
    batches.back().IndexCount += static_cast<uint32_t>(list.size());
}

// Compares with the last entry only, so a texture can be listed more than once; that costs a
// reference, not correctness.
void Canvas2D::Keep(const std::shared_ptr<Texture>& texture) {
    if (texture && (used.empty() || used.back() != texture)) used.push_back(texture);
}

void Canvas2D::FillRect(const Rect& r, const Color& color) { Quad(r, {0, 0, 1, 1}, color, nullptr); }

void Canvas2D::FillRect(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    Keep(texture);
    Quad(r, uv, color, texture.get());
}

// Input it cannot draw is dropped whole: too few or too many corners, no alpha, or a texture
// without exactly one uv per corner.
void Canvas2D::FillConvex(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                          const std::shared_ptr<Texture>& texture) {
    constexpr size_t MaxCorners = 16;
    const size_t n = points.size();
    if (n < 3 || n > MaxCorners || color.a <= 0) return;
    if (texture && uvs.size() != n) return;
    // Twice the signed area: nothing to draw for a degenerate polygon.
    float area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    // Written as a negated comparison so that a NaN corner is rejected too.
    if (!(std::abs(area2) > 1e-6f)) return;
    Keep(texture);
    const auto base = static_cast<uint32_t>(vertices.size());
    const uint8_t cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b), ca = ToByte(color.a);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 uv = texture ? uvs[i] : Vector2{0};
        vertices.push_back({points[i].x, points[i].y, uv.x, uv.y, cr, cg, cb, ca});
    }
    // A fan around the first corner: five corners give (0, 1, 2), (0, 2, 3), (0, 3, 4). This
    // covers the shape exactly only when it is convex.
    for (uint32_t i = 1; i + 1 < n; ++i) AddIndices({base, base + i, base + i + 1}, texture.get());
}

// Finds or builds the layout and marks it as used this frame, so measuring keeps it alive as well
// as drawing. The returned pointer stays valid when other layouts are added, but not after Clear
// erases the entry or SetFont empties the cache.
Canvas2D::TextLayout* Canvas2D::Layout(Font& f, std::string_view utf8, float sizePx) {
    const int px = Font::PixelSize(sizePx);
    // The size goes in front as a fixed number of raw bytes, so no size and text pair can produce
    // another pair's key.
    key.assign(reinterpret_cast<const char*>(&px), sizeof px);
    key.append(utf8);
    if (auto it = layouts.find(key); it != layouts.end()) {
        it->second.LastUsed = frame;
        return &it->second;
    }
    TextLayout layout;
    layout.LastUsed = frame;
    const std::u32string text = DecodeUtf8(utf8);
    const auto size = static_cast<float>(px);
    int lines = 0;
    size_t start = 0;
    // Runs one step past the end so that the last line is closed like the others. "a\n" therefore
    // makes two lines, the second empty with width 0.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') continue;
        const std::u32string_view line = std::u32string_view(text).substr(start, i - start);
        float pen = 0;
        char32_t previous = 0;
        for (char32_t cp : line) {
            // The advance includes kerning against the previous glyph: apply it before drawing.
            const float advance = f.Advance(previous, cp, size);
            // If a glyph advances 10 alone and 9 after its predecessor, kern is -1: it is drawn
            // one pixel left of the pen, and the pen then moves on by 9.
            const float kern = advance - f.Advance(0, cp, size);
            layout.Chars.push_back({cp, pen + kern, Glyph{}});
            pen += advance;
            previous = cp;
        }
        layout.LineEnds.push_back(static_cast<uint32_t>(layout.Chars.size()));
        layout.LineWidths.push_back(pen);
        layout.Size.x = std::max(layout.Size.x, pen);
        ++lines;
        start = i + 1;
    }
    layout.Size.y = text.empty() ? 0.f : static_cast<float>(lines) * f.LineHeight(size);
    if (text.empty()) layout.Size = {0, 0};
    return &layouts.emplace(key, std::move(layout)).first->second;
}

Vector2 Canvas2D::MeasureText(std::string_view utf8, float sizePx) {
    Font* f = GetFont();
    if (!f || utf8.empty()) return {0, 0};
    return Layout(*f, utf8, sizePx)->Size;
}

// Works in two stages: bring the cached layout's glyphs up to date with the atlas, then emit one
// quad per visible glyph, line by line.
Vector2 Canvas2D::DrawText(std::string_view utf8, Vector2 position, float sizePx, const Color& color, TextAlign align) {
    Font* f = GetFont();
    if (!f) return {0, 0};  // FontLocator already said why
    if (utf8.empty()) return {0, 0};
    TextLayout& layout = *Layout(*f, utf8, sizePx);
    GlyphAtlas& atlas = f->Atlas();
    // The glyphs are looked up again only when the atlas emptied a page since (a lookup can empty
    // one itself: then once more).
    for (int pass = 0; pass < 2 && layout.GlyphsAt != atlas.Evictions(); ++pass) {
        const uint64_t before = atlas.Evictions();
        layout.Pages.clear();
        for (TextLayout::Char& ch : layout.Chars) {
            ch.G = f->GetGlyph(ch.Cp, sizePx);
            if (ch.G.Width > 0 && std::find(layout.Pages.begin(), layout.Pages.end(), ch.G.Page) == layout.Pages.end())
                layout.Pages.push_back(ch.G.Page);
        }
        // An eviction during the loop may have emptied a page that glyphs found earlier are on.
        // The maximum then marks them as stale, so the second pass, or the next draw, looks them
        // up again.
        layout.GlyphsAt = atlas.Evictions() == before ? before : UINT64_MAX;
    }
    for (int page : layout.Pages) atlas.Touch(page);  // drawn: kept over pages not drawn
    // Fully transparent text still reports its size and has its pages touched; it just adds no
    // quads.
    if (color.a <= 0) return layout.Size;
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const float lineHeight = f->LineHeight(sizePx);
    float baseline = position.y + f->Ascent(sizePx);
    uint32_t first = 0;
    for (size_t line = 0; line < layout.LineEnds.size(); ++line) {
        const float width = layout.LineWidths[line];
        float x = position.x;
        if (align == TextAlign::Center) x -= width * 0.5f;
        if (align == TextAlign::Right) x -= width;
        const float top = std::round(baseline);
        for (uint32_t k = first; k < layout.LineEnds[line]; ++k) {
            const TextLayout::Char& ch = layout.Chars[k];
            const Glyph& g = ch.G;
            // Glyphs without pixels, such as a space, need no quad; their advance is already in
            // the next character's Pen.
            if (g.Width <= 0) continue;
            const auto& page = atlas.Page(g.Page);
            // Holds the page's texture until Clear, since the batch made by Quad stores only its
            // raw pointer.
            if (used.empty() || used.back() != page) used.push_back(page);
            // Whole pixels keep small text crisp.
            const Rect r{std::round(x + ch.Pen) + static_cast<float>(g.OffsetX), top + static_cast<float>(g.OffsetY),
                         static_cast<float>(g.Width), static_cast<float>(g.Height)};
            Quad(r, {g.U0, g.V0, g.U1 - g.U0, g.V1 - g.V0}, rgba, page.get());
        }
        first = layout.LineEnds[line];
        baseline += lineHeight;
    }
    return layout.Size;
}

}  // namespace hideout
