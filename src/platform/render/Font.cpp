/*
 * Turns code points into advances and atlas bitmaps, using a chain of font files. Resolve picks
 * the file and glyph index for a code point, reading a later file only when the earlier ones lack
 * it; GetGlyph and Advance both start from that pair and keep their results in separate caches.
 * Measuring goes through Advance alone, so it does not touch the atlas. Load makes sure that a
 * parsed file sits at index 0, because the line metrics and the missing box read faces[0] without
 * a check.
 */
#include "platform/render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/FontLocator.h"
#include "platform/render/Utf8.h"

namespace hideout {

struct Font::Face {
    std::filesystem::path Path;
    std::vector<unsigned char> Data;  // stb keeps pointers into it
    stbtt_fontinfo Info{};
    int Ascent = 0, Descent = 0, LineGap = 0;  // font units
    bool Loaded = false;
    bool Unusable = false;  // tried and refused (said once)

    // Reads and parses the file; false (with an error line) when it cannot be used.
    bool Load() {
        // Opened at the end so that tellg gives the file's size for the buffer.
        std::ifstream in(Path, std::ios::binary | std::ios::ate);
        if (!in) {
            Log::Error("Font: cannot open " + Path.string());
            return false;
        }
        Data.resize(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
        if (!in) {
            Log::Error("Font: cannot read " + Path.string());
            return false;
        }
        // An empty file is refused here, before stb would look at its header.
        const int offset = Data.empty() ? -1 : stbtt_GetFontOffsetForIndex(Data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&Info, Data.data(), offset)) {
            Log::Error("Font: " + Path.string() + " is not a TrueType font");
            return false;
        }
        stbtt_GetFontVMetrics(&Info, &Ascent, &Descent, &LineGap);
        Loaded = true;
        return true;
    }
};

Font::Font(int atlasPageSize, int atlasPages) : atlas(atlasPageSize, atlasPages) {}
// Defaulted here because unique_ptr<Face> needs the complete Face to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadDefault() {
    const auto chain = FontLocator::DefaultChain();
    if (chain.empty()) return nullptr;
    return Load(chain);
}

std::shared_ptr<Font> Font::Shared() {
    // A null result is kept too: later calls return it without searching the disk again.
    static const std::shared_ptr<Font> font = LoadDefault();
    return font;
}

std::shared_ptr<Font> Font::Load(const std::vector<std::filesystem::path>& chain, int atlasPageSize, int atlasPages) {
    std::shared_ptr<Font> font(new Font(atlasPageSize, atlasPages));
    // The first usable file now (its metrics are the font's); the fallbacks when first needed.
    for (const auto& path : chain) {
        auto face = std::make_unique<Face>();
        face->Path = path;
        // While the list is empty a file must load to get in, so faces[0] is usable; the files
        // after it are added unread. If the first path fails, the second takes index 0, so face
        // indices count the files kept, not the paths given.
        if (font->faces.empty() && !face->Load()) continue;
        font->faces.push_back(std::move(face));
    }
    if (font->faces.empty()) {
        Log::Error("Font: no usable font file in the chain");
        return nullptr;
    }
    return font;
}

const Font::Face* Font::Usable(size_t i) const {
    Face& f = *faces[i];
    // A file is tried once: a failure sets Unusable, which prevents another read and another error
    // line on later lookups.
    if (!f.Loaded && !f.Unusable) f.Unusable = !f.Load();
    return f.Loaded ? &f : nullptr;
}

int Font::LoadedFaceCount() const {
    int n = 0;
    for (const auto& f : faces) n += f->Loaded ? 1 : 0;
    return n;
}

const std::filesystem::path& Font::FacePath(int face) const { return faces[static_cast<size_t>(face)]->Path; }

int Font::FaceFor(char32_t cp) const { return Resolve(cp).first; }

std::pair<int, int> Font::Resolve(char32_t cp) const {
    // stb answers 0 for a code point the file lacks, and the search moves on. A code point that no
    // file has therefore causes the whole chain to be read.
    for (size_t i = 0; i < faces.size(); ++i)
        if (const Face* f = Usable(i))
            if (int g = stbtt_FindGlyphIndex(&f->Info, static_cast<int>(cp)); g != 0) return {static_cast<int>(i), g};
    return {-1, 0};
}

int Font::PixelSize(float sizePx) {
    // Written as a negation so that NaN gives 1, as zero and negative sizes do.
    if (!(sizePx > 0)) return 1;
    return std::clamp(static_cast<int>(std::lround(sizePx)), 1, 512);
}

float Font::Scale(int face, int px) const {
    return stbtt_ScaleForPixelHeight(&faces[static_cast<size_t>(face)]->Info, static_cast<float>(px));
}

const Glyph& Font::GetGlyph(char32_t cp, float sizePx) {
    const int px = PixelSize(sizePx);
    // The size is at most 512 and fits the low 10 bits: 'A' (65) at 16 px gives 65 * 1024 + 16 =
    // 66576.
    const uint64_t key = (static_cast<uint64_t>(cp) << 10) | static_cast<uint64_t>(px);
    if (auto it = glyphs.find(key); it != glyphs.end()) {
        // A blank has no bitmap in the atlas, so its Page is just the default 0 and must not count
        // as a use of that page.
        if (it->second.Width > 0) atlas.Touch(it->second.Page);
        return it->second;
    }

    Glyph g;
    auto [faceIndex, glyphIndex] = Resolve(cp);
    g.Face = faceIndex;
    const int drawFace = faceIndex < 0 ? 0 : faceIndex;  // the missing box is glyph 0 of the first file
    const stbtt_fontinfo& info = faces[static_cast<size_t>(drawFace)]->Info;
    const float scale = Scale(drawFace, px);
    // Control characters take no room.
    if (cp >= 0x20) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
        g.Advance = static_cast<float>(advance) * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // A glyph without an outline, such as a space, leaves the box at zero: it skips the atlas
        // but keeps its advance.
        if (!stbtt_IsGlyphEmpty(&info, glyphIndex))
            stbtt_GetGlyphBitmapBox(&info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
            stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, glyphIndex);
            AtlasSlot slot;
            int evicted = -1;
            const bool added = atlas.Add(w, h, bitmap.data(), slot, evicted);
            // The glyphs of an emptied page are rasterised again when next asked for.
            if (evicted >= 0)
                std::erase_if(glyphs,
                              [evicted](const auto& e) { return e.second.Width > 0 && e.second.Page == evicted; });
            if (added) {
                const auto page = static_cast<float>(atlas.PageSize());
                g.OffsetX = x0;
                g.OffsetY = y0;
                g.Width = w;
                g.Height = h;
                g.Page = slot.Page;
                g.U0 = static_cast<float>(slot.X) / page;
                g.V0 = static_cast<float>(slot.Y) / page;
                g.U1 = static_cast<float>(slot.X + w) / page;
                g.V1 = static_cast<float>(slot.Y + h) / page;
            }
        }
    }
    // Stored only after the eviction above, which would otherwise drop this glyph too if its slot
    // is on the emptied page. When the atlas did not take the bitmap, the glyph is stored as 0 x 0
    // with its advance.
    return glyphs.emplace(key, g).first->second;
}

float Font::Ascent(float sizePx) const {
    const int px = PixelSize(sizePx);
    return static_cast<float>(faces.front()->Ascent) * Scale(0, px);
}

float Font::LineHeight(float sizePx) const {
    const int px = PixelSize(sizePx);
    const Face& f = *faces.front();
    // Descent is negative below the baseline, so subtracting it adds height. With ascent 1900,
    // descent -500 and gap 0, the scale at 24 px is 24 / 2400 = 0.01 and the line is 24 px high.
    return static_cast<float>(f.Ascent - f.Descent + f.LineGap) * Scale(0, px);
}

float Font::Advance(char32_t previous, char32_t cp, float sizePx) const {
    if (cp < 0x20) return 0;
    const int px = PixelSize(sizePx);
    // Code points need 21 bits each, the pixel size the rest.
    const uint64_t key = (static_cast<uint64_t>(px) << 42) | (static_cast<uint64_t>(previous & 0x1FFFFF) << 21) |
                         static_cast<uint64_t>(cp & 0x1FFFFF);
    if (auto it = advances.find(key); it != advances.end()) return it->second;
    auto [face, glyph] = Resolve(cp);
    const int drawFace = face < 0 ? 0 : face;
    const stbtt_fontinfo& info = faces[static_cast<size_t>(drawFace)]->Info;
    const float scale = Scale(drawFace, px);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    float x = static_cast<float>(advance) * scale;
    if (previous >= 0x20) {
        auto [prevFace, prevGlyph] = Resolve(previous);
        // A glyph index has meaning only within its own file, so glyphs from two files are not
        // kerned, and neither is the missing box (face -1).
        if (prevFace == face && face >= 0)
            x += static_cast<float>(stbtt_GetGlyphKernAdvance(&info, prevGlyph, glyph)) * scale;
    }
    advances.emplace(key, x);
    return x;
}

float Font::MeasureLine(std::u32string_view line, float sizePx) const {
    float width = 0;
    // Advance treats 0 as a control character, so the first code point gets no kerning.
    char32_t previous = 0;
    for (char32_t cp : line) {
        width += Advance(previous, cp, sizePx);
        previous = cp;
    }
    return width;
}

Vector2 Font::MeasureText(std::string_view utf8, float sizePx) const {
    if (utf8.empty()) return {0, 0};
    const std::u32string text = DecodeUtf8(utf8);
    float widest = 0;
    int lines = 1;
    size_t start = 0;
    // The extra step at text.size() closes the last line. "ab\n" counts as two lines, the second
    // one empty with width 0.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == U'\n') {
            widest = std::max(widest, MeasureLine(std::u32string_view(text).substr(start, i - start), sizePx));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    return {widest, static_cast<float>(lines) * LineHeight(sizePx)};
}

}  // namespace hideout
