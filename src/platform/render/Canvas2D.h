#pragma once
// The immediate-mode 2D layer, drawn over the 3D scene. Coordinates are target pixels with the
// origin at the TOP-LEFT corner, x to the right, y downwards (the same as ReadPixels and UI
// layouts). Shapes are drawn in the order they were added, alpha blended.
//
// The RenderSystem's canvas is emptied at the start of every frame (Input phase): draw into it
// each frame, during Update / LateUpdate or from a Render-phase hook that runs before the
// RenderSystem's (RenderSystem::HookOrder).
//
// Everything becomes textured triangles (a rectangle is a quad of two, a turned or clipped shape
// a fan); shapes that follow each other with the same texture share a draw call, so
// interleaving text and plain rectangles costs a call each switch.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Font.h"

namespace hideout {

class Font;
class Texture;

struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;
};

enum class TextAlign { Left, Center, Right };

struct Vertex2D {
    float X, Y, U, V;
    uint8_t R, G, B, A;
};

// A run of quads with one texture (null: plain colour).
struct Batch2D {
    const Texture* Tex = nullptr;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

class Canvas2D {
public:
    Canvas2D();
    ~Canvas2D();

    // A rectangle of one colour (alpha blended).
    void FillRect(const Rect& r, const Color& color);
    // A textured rectangle tinted by `color`; `uv` is the part of the texture shown (0..1, v down).
    void FillRect(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                  const Rect& uv = {0, 0, 1, 1});
    // A convex polygon (three to sixteen corners, in either winding), tinted by `color`; `uvs`
    // gives each corner's texture coordinates (ignored without a texture). Turned rectangles,
    // clipped shapes and wedges of radial fills are drawn this way.
    void FillConvex(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                    const std::shared_ptr<Texture>& texture = nullptr);
    // Text whose first line's top is at position.y; position.x is its left edge, centre or right
    // edge depending on `align` (each line aligned on its own). '\n' starts a new line.
    // Returns the size drawn (as MeasureText). Nothing drawn, and an error line once, without a font.
    // The layout of a text at a pixel size (kerning, line widths) is kept while it is drawn, so a
    // label drawn every frame is laid out once; layouts not drawn for TextCacheFrames frames go.
    Vector2 DrawText(std::string_view utf8, Vector2 position, float sizePx, const Color& color,
                     TextAlign align = TextAlign::Left);
    Vector2 MeasureText(std::string_view utf8, float sizePx);

    // The font text is drawn with; the default chain is loaded on first use when none was set.
    void SetFont(std::shared_ptr<Font> font);
    Font* GetFont();

    // Empties the canvas for the next frame (and counts frames for the text layouts).
    void Clear();
    // Frames a text layout is kept without being drawn or measured.
    static constexpr int TextCacheFrames = 120;
    int CachedTextLayouts() const { return static_cast<int>(layouts.size()); }
    bool Empty() const { return indices.empty(); }
    // Two triangles count as one quad (a polygon of n corners as (n - 2) / 2).
    int QuadCount() const { return static_cast<int>(indices.size() / 6); }
    const std::vector<Vertex2D>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<Batch2D>& Batches() const { return batches; }

private:
    struct TextLayout {
        struct Char {
            char32_t Cp;
            float Pen;  // from the line's start, kerning applied, px
            Glyph G;    // as the atlas had it at GlyphsAt
        };
        std::vector<Char> Chars;
        // The atlas's eviction count the glyphs were looked up at (none yet: the maximum).
        uint64_t GlyphsAt = UINT64_MAX;
        std::vector<int> Pages;          // atlas pages the glyphs are on
        std::vector<uint32_t> LineEnds;  // one past each line's last char
        std::vector<float> LineWidths;
        Vector2 Size{0};
        int64_t LastUsed = 0;
    };
    // The layout of `utf8` at `sizePx`, made on first use.
    TextLayout* Layout(Font& f, std::string_view utf8, float sizePx);

    void Quad(const Rect& r, const Rect& uv, const Color& color, const Texture* texture);
    void Quad(const Rect& r, const Rect& uv, const uint8_t (&rgba)[4], const Texture* texture);
    void Keep(const std::shared_ptr<Texture>& texture);
    void AddIndices(std::initializer_list<uint32_t> list, const Texture* texture);

    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch2D> batches;
    // Textures used this frame, kept alive until the canvas is cleared.
    std::vector<std::shared_ptr<Texture>> used;
    std::shared_ptr<Font> font;
    bool fontLookupFailed = false;
    // Keyed by the pixel size and the text.
    std::unordered_map<std::string, TextLayout> layouts;
    std::string key;
    int64_t frame = 0;
};

}  // namespace hideout
