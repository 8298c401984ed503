/*
 * Lays text out as textured quads in the world, with an optional rounded panel behind it. Extent,
 * Lines and Collect rebuild the layout lazily, when the dirty flag is set or the current settings
 * differ from the key of the last build. BuildMeshes breaks the text into lines, gathers the glyph
 * quads by atlas page and makes the panel; Collect fades, orients and submits the results. The
 * glyph quads hold coordinates into the font's atlas pages, so Collect also rebuilds after the
 * atlas has evicted something.
 */
#include "platform/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Utf8.h"

namespace hideout {

namespace {

// Each corner gets 7 points, ends included, so the panel's rim has 28.
constexpr int kCornerSegments = 6;
constexpr float kHalfPi = 1.57079632679f;

// Turns code points back into UTF-8, with the top bits in the lead byte and six bits in each byte
// after it. U+00E9 takes the two-byte branch and gives C3 A9.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void SetUpLook(Material& m) {
    m.Lit = false;
    m.DoubleSided = true;
    m.Transparent = true;
}

}  // namespace

// Settings, text and font are copied, but not the meshes or the finished layout, so neither label
// can overwrite the other's geometry.
WorldText::WorldText(const WorldText& o)
    : DynamicRenderer(o),
      Size(o.Size),
      TextColor(o.TextColor),
      Align(o.Align),
      Pivot(o.Pivot),
      MaxWidth(o.MaxWidth),
      Facing(o.Facing),
      OnTop(o.OnTop),
      FadeStart(o.FadeStart),
      FadeEnd(o.FadeEnd),
      Background(o.Background),
      BackgroundColor(o.BackgroundColor),
      Padding(o.Padding),
      CornerRadius(o.CornerRadius),
      text(o.text),
      font(o.font) {}

void WorldText::SetText(std::string utf8) {
    if (utf8 == text) return;
    text = std::move(utf8);
    dirty = true;
}

void WorldText::SetFont(std::shared_ptr<Font> f) {
    font = std::move(f);
    // A new font, even a null one, allows the shared font to be looked up again.
    fontMissing = false;
    dirty = true;
}

// Falls back to the shared font on first need. A failed lookup is remembered, so it is not
// repeated every frame.
Font* WorldText::GetFont() {
    if (!font && !fontMissing) {
        font = Font::Shared();
        fontMissing = font == nullptr;
    }
    return font.get();
}

// The layout settings can be assigned directly without raising `dirty`, so they are compared by
// value instead. A new field that affects the layout must be added here; colours, fading, Facing
// and OnTop are applied in Collect and need no rebuild.
WorldText::LayoutKey WorldText::CurrentKey() const {
    return {text, Size, MaxWidth, CornerRadius, Pivot, Padding, Align, Background};
}

Vector2 WorldText::Extent() {
    if (dirty || !(CurrentKey() == built)) Rebuild();
    return extent;
}

std::vector<std::string> WorldText::Lines() {
    if (dirty || !(CurrentKey() == built)) Rebuild();
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(Encode(l));
    return out;
}

// With FadeStart 10 and FadeEnd 20, a distance of 15 gives 0.5. An empty or reversed range turns
// fading off and also avoids dividing by zero.
float WorldText::FadeAt(float d) const {
    if (FadeEnd <= FadeStart) return 1.f;
    return 1.f - std::clamp((d - FadeStart) / (FadeEnd - FadeStart), 0.f, 1.f);
}

void WorldText::Rebuild() {
    BuildMeshes();
    // Read after the build, so evictions that happened during it do not trigger another rebuild on
    // the next Collect.
    if (font) builtEvictions = font->Atlas().Evictions();
}

void WorldText::BuildMeshes() {
    // The state is marked as built before the early return below, so an empty text or a missing
    // font is not tried again on each call. The old meshes are cleared first and cannot linger.
    dirty = false;
    built = CurrentKey();
    lines.clear();
    extent = {0.f, 0.f};
    for (PageMesh& p : pages) p.Glyphs->Clear();
    if (panel) panel->Clear();
    Font* f = GetFont();
    if (!f || text.empty()) return;

    const float px = RasterPx;
    const float lineHeight = f->LineHeight(px);
    // Layout runs in raster pixels and is scaled at the end. With Size 0.5 and a line height of 40
    // px, s is 0.0125, and a MaxWidth of 2 becomes 160 px. A limit of 0 means no wrapping.
    const float s = std::max(0.f, Size) / lineHeight;  // metres a pixel
    const float maxPx = MaxWidth > 0 && s > 0 ? MaxWidth / s : 0.f;

    // Break into lines: at '\n', then greedily between words.
    const std::u32string all = DecodeUtf8(text);
    size_t start = 0;
    // Runs one step past the end so that the last paragraph is flushed too; a trailing newline
    // therefore adds an empty line.
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != U'\n') continue;
        const std::u32string paragraph = all.substr(start, i - start);
        start = i + 1;
        if (maxPx <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::u32string line;
        size_t w = 0;
        // The `<=` lets an empty paragraph through once, which keeps blank lines.
        while (w <= paragraph.size()) {
            size_t e = paragraph.find(U' ', w);
            if (e == std::u32string::npos) e = paragraph.size();
            const std::u32string word = paragraph.substr(w, e - w);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // A word that is too wide by itself still gets a line, because an empty line accepts
            // whatever comes; words are not split.
            if (!line.empty() && f->MeasureLine(candidate, px) > maxPx) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            w = e + 1;
        }
        lines.push_back(line);
    }

    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, f->MeasureLine(l, px));
    const Vector2 content{widest * s, static_cast<float>(lines.size()) * lineHeight * s};
    const Vector2 pad = Background ? glm::max(Padding, Vector2{0.f}) : Vector2{0.f};
    extent = content + pad * 2.f;
    // Label space: x right, y up, the block's top-left at (0, 0) before the pivot moves it.
    const Vector2 origin{extent.x * Pivot.x, -extent.y + extent.y * Pivot.y};

    struct Build {
        std::vector<Vector3> P;
        std::vector<Vector2> Uv;
        std::vector<uint32_t> I;
    };
    // A draw binds one texture, so quads are grouped by page. The list grows below if a glyph
    // lands on a later page.
    std::vector<Build> perPage(static_cast<size_t>(f->Atlas().PageCount()) + 1);
    float baseline = f->Ascent(px);
    for (const auto& l : lines) {
        const float width = f->MeasureLine(l, px);
        float pen = 0;
        if (Align == TextAlign::Center) pen = (widest - width) * 0.5f;
        if (Align == TextAlign::Right) pen = widest - width;
        char32_t previous = 0;
        for (char32_t cp : l) {
            const float advance = f->Advance(previous, cp, px);
            // Kerning has to shift the glyph itself, so it is split off and applied before the
            // quad is placed. With an advance of 18 against 20 unkerned, the glyph moves 2 px left
            // and the pen then moves on by 20.
            const float kern = advance - f->Advance(0, cp, px);
            pen += kern;
            const Glyph& g = f->GetGlyph(cp, px);
            // Glyphs without pixels, such as spaces, only move the pen.
            if (g.Width > 0) {
                if (static_cast<size_t>(g.Page) >= perPage.size()) perPage.resize(static_cast<size_t>(g.Page) + 1);
                Build& b = perPage[static_cast<size_t>(g.Page)];
                const float x0 = pad.x + (pen + static_cast<float>(g.OffsetX)) * s - origin.x;
                const float x1 = x0 + static_cast<float>(g.Width) * s;
                // Pixel offsets grow downwards while label space has y up, hence the minus signs.
                const float y0 = -pad.y - (baseline + static_cast<float>(g.OffsetY)) * s - origin.y;
                const float y1 = y0 - static_cast<float>(g.Height) * s;
                const auto base = static_cast<uint32_t>(b.P.size());
                b.P.insert(b.P.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
                b.Uv.insert(b.Uv.end(), {{g.U0, g.V0}, {g.U1, g.V0}, {g.U1, g.V1}, {g.U0, g.V1}});
                b.I.insert(b.I.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            pen += advance - kern;
            previous = cp;
        }
        baseline += lineHeight;
    }
    for (size_t page = 0; page < perPage.size(); ++page) {
        Build& b = perPage[page];
        if (b.I.empty()) continue;
        // Meshes are reused from build to build. Those of pages this text no longer uses stay
        // cleared, and Collect skips them.
        auto it = std::find_if(pages.begin(), pages.end(), [&](const PageMesh& m) { return m.Page == int(page); });
        if (it == pages.end()) {
            pages.push_back({static_cast<int>(page), std::make_shared<Mesh>(), {}});
            it = pages.end() - 1;
            it->Glyphs->SetName("WorldText");
            SetUpLook(it->Look);
        }
        it->Glyphs->SetPositions(std::move(b.P));
        it->Glyphs->SetUvs(std::move(b.Uv));
        it->Glyphs->SetIndices(std::move(b.I));
    }

    if (!Background) return;
    // Rounded panel as a fan around its centre.
    if (!panel) {
        panel = std::make_shared<Mesh>();
        panel->SetName("WorldTextPanel");
        SetUpLook(panelLook);
    }
    // Half the shorter side is the largest radius at which opposite corners do not overlap.
    const float r = std::clamp(CornerRadius, 0.f, std::min(extent.x, extent.y) * 0.5f);
    const Vector2 lo = -origin + Vector2{0.f, -extent.y}, hi = -origin + Vector2{extent.x, 0.f};
    // Listed clockwise from the top right, so that corner c matches the quarter turn that starts
    // at c * 90 degrees in the loop below.
    const Vector2 corners[4] = {{hi.x - r, hi.y - r}, {hi.x - r, lo.y + r}, {lo.x + r, lo.y + r}, {lo.x + r, hi.y - r}};
    std::vector<Vector3> p{{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0.f}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= kCornerSegments; ++k) {
            // Clockwise from the top-right corner's top edge.
            const float a = (static_cast<float>(c) + static_cast<float>(k) / kCornerSegments) * kHalfPi;
            p.push_back({corners[c].x + r * std::sin(a), corners[c].y + r * std::cos(a), 0.f});
        }
    std::vector<uint32_t> idx;
    const auto n = static_cast<uint32_t>(p.size() - 1);
    // Vertex 0 is the centre and the rim starts at 1. The modulo closes the fan: with 28 rim
    // points the last triangle is 0, 28, 1.
    for (uint32_t i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    panel->SetPositions(std::move(p));
    panel->SetIndices(std::move(idx));
}

void WorldText::Collect(const RenderView& view, RenderQueue& queue) {
    // A glyph page emptied to make room for others: the meshes point at what is no longer there.
    if (font && font->Atlas().Evictions() != builtEvictions) dirty = true;
    if (dirty || !(CurrentKey() == built)) Rebuild();
    const Transform& t = GetTransform();
    const Vector3 position = t.Position();
    const float fade = FadeAt(view.DistanceTo(position));
    // A label faded to nearly nothing costs no draw.
    if (fade <= 0.002f || lines.empty()) return;
    const Vector3 s = t.LossyScale();
    // The meshes are flat, so the object's z scale is left out.
    const Matrix4 model = view.Facing(position, {s.x, s.y, 1.f}, Facing);
    const int layer = GetGameObject().Layer();
    // Bubble and glyphs sort by the label's own distance, the bubble a little farther so it is
    // drawn first: their meshes' centres differ (descenders, padding), and off to the side of a
    // view from above that difference can put the glyphs behind their own bubble.
    SubmitOptions front;
    front.SortDistance = view.DistanceTo(position);
    if (Background && panel && panel->IndexCount() > 0) {
        panelLook.OnTop = OnTop;
        Color c = BackgroundColor;
        c.a *= fade;
        SubmitOptions behind = front;
        behind.SortOffset = 0.01f;
        queue.Submit(*panel, panelLook, model, c, layer, behind);
    }
    // Not null here: without a font the build leaves `lines` empty, and the return above has been
    // taken.
    Font* f = GetFont();
    for (PageMesh& p : pages) {
        if (p.Glyphs->IndexCount() == 0 || p.Page >= f->Atlas().PageCount()) continue;
        // Set on each draw rather than at build time, so the look follows the atlas's current
        // texture for that page.
        p.Look.MainTexture = f->Atlas().Page(p.Page);
        f->Atlas().Touch(p.Page);  // drawn: the page is kept over those not drawn
        p.Look.OnTop = OnTop;
        Color c = TextColor;
        c.a *= fade;
        queue.Submit(*p.Glyphs, p.Look, model, c, layer, front);
    }
}

}  // namespace hideout
