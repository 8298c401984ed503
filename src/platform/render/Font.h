#pragma once
// TrueType text through stb_truetype. A Font is a chain of font files: a code point is taken
// from the first file that has it (DejaVu Sans for text, then Symbola for ⭐, ⏰ and friends);
// code points no file has show the first file's "missing" box.
//
// Glyphs are rasterised on first use at a whole pixel size (sizes are rounded) and packed into
// a GlyphAtlas. Metrics (measuring) never rasterise. Units are pixels, y grows downwards.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/GlyphAtlas.h"

namespace hideout {

struct Glyph {
    // Index in the chain of the file it came from; -1 when no file has it (the missing box).
    int Face = -1;
    // How far the pen moves, px.
    float Advance = 0;
    // Bitmap top-left relative to the pen on the baseline, and its size; 0 x 0 for blanks.
    int OffsetX = 0, OffsetY = 0, Width = 0, Height = 0;
    // Where the bitmap is in the atlas (normalised texture coordinates).
    int Page = 0;
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The default chain found by FontLocator; null (with an error line) when no file is found.
    static std::shared_ptr<Font> LoadDefault();
    // The default chain, loaded once for the process and shared (the font files are several
    // megabytes; the 2D layer, world labels and the UI all draw with it). Main thread only.
    static std::shared_ptr<Font> Shared();
    // Files that cannot be read or parsed are left out with an error line; null when none loads.
    // The glyph atlas has pages of `atlasPageSize` squared, at most `atlasPages` of them.
    static std::shared_ptr<Font> Load(const std::vector<std::filesystem::path>& chain, int atlasPageSize = 1024,
                                      int atlasPages = 8);

    // Files of the chain. The first usable one is read when the font loads; each fallback is read
    // the first time a code point is missing from the files before it (a fallback that turns out
    // unusable then gets an error line and is skipped from then on).
    int FaceCount() const { return static_cast<int>(faces.size()); }
    int LoadedFaceCount() const;
    const std::filesystem::path& FacePath(int face) const;
    // First file of the chain that has the code point, or -1.
    int FaceFor(char32_t cp) const;

    // Sizes are rounded to whole pixels in [1, 512].
    static int PixelSize(float sizePx);
    // Rasterised and packed on first request. The reference holds until the next call (a full
    // atlas empties a page and its glyphs are rasterised again when next asked for).
    const Glyph& GetGlyph(char32_t cp, float sizePx);
    // Distance from the top of a line to its baseline, and from one baseline to the next.
    float Ascent(float sizePx) const;
    float LineHeight(float sizePx) const;
    // Pen move for a code point, kerning against the previous one (0 for the first of a line).
    float Advance(char32_t previous, char32_t cp, float sizePx) const;
    // Width of one line of code points ('\n' is not expected here).
    float MeasureLine(std::u32string_view line, float sizePx) const;
    // Width of the widest line and height of all lines ('\n' starts a new line). "" is 0 x 0.
    Vector2 MeasureText(std::string_view utf8, float sizePx) const;

    const GlyphAtlas& Atlas() const { return atlas; }
    GlyphAtlas& Atlas() { return atlas; }

private:
    struct Face;
    Font(int atlasPageSize, int atlasPages);
    // Face and glyph index drawn for a code point.
    std::pair<int, int> Resolve(char32_t cp) const;
    // Face i, read on first use; null when it cannot be used.
    const Face* Usable(size_t i) const;
    float Scale(int face, int px) const;

    std::vector<std::unique_ptr<Face>> faces;
    std::unordered_map<uint64_t, Glyph> glyphs;
    // Advances with kerning by (pixel size, previous, code point): the font's tables are slow to
    // search and every text of every frame asks again.
    mutable std::unordered_map<uint64_t, float> advances;
    GlyphAtlas atlas;
};

}  // namespace hideout
