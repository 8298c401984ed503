#pragma once
// A label: UTF-8 text laid out inside the element's rectangle.
//   FontSize        canvas units (the canvas scale turns it into pixels; glyphs are rasterised at
//                   whole pixel sizes)
//   Alignment       nine ways: upper, middle or lower; left, centre or right
//   Wrap            breaks lines at spaces to fit the width (a word longer than the width is
//                   broken between letters); off, lines run past the rectangle
//   Truncate        drops the lines that do not fit the height (the first line always shows);
//                   off, lines run past the bottom
//   Outline/Shadow  the text drawn again behind itself: around it (eight directions) or offset
// '\n' starts a new line. Symbols such as ⭐ and ⏰ come from the fallback font.
//
// Text size: the player's TextScale (UIPreferences) applies to every text. A text is drawn at
// FontSize x TextScale when that fits its rectangle (every line no wider, all lines no taller,
// and a text that takes one line at FontSize still on one line unless Reflow); otherwise at the largest size
// between FontSize and that which fits, never below FontSize. A layout made for 100 % therefore
// keeps fitting at 150 %: labels grow where there is room and stop growing where there is none,
// and wrapped text may take more lines while they fit.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIGraphic.h"

namespace hideout {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UIText : public UIGraphic {
public:
    UIText();

    std::string Text;
    float FontSize = 32.f;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool Wrap = true;
    // A paragraph: one line at FontSize may become several as the text size grows it (a label,
    // without it, stays on one line).
    bool Reflow = false;
    bool Truncate = false;
    // Multiplies the font's line height.
    float LineSpacing = 1.f;
    bool Outline = false;
    Color OutlineColor = Color{0, 0, 0, 0.85f};
    // Canvas units.
    float OutlineDistance = 2.f;
    bool Shadow = false;
    Color ShadowColor = Color{0, 0, 0, 0.5f};
    // Canvas units, y up: (2, -2) is right and down.
    Vector2 ShadowOffset{2.f, -2.f};
    // A text cursor after the last character (input fields blink it).
    bool ShowCaret = false;
    // Null: the default chain (DejaVu Sans, then Symbola).
    std::shared_ptr<Font> FontOverride;

    // Size the text needs at FontSize x the text scale, in canvas units, wrapped at `maxWidth`
    // when Wrap is on.
    Vector2 PreferredSize(float maxWidth = 1e9f);
    // The size (canvas units) the last draw used: FontSize grown by the text scale as far as it fit.
    float ShownFontSize() const { return shownFontSize; }
    // The last draw did not fit its rectangle even at FontSize: a line ran past the sides,
    // Truncate dropped lines, or several lines ran past the bottom.
    bool Overflows() const { return overflows; }
    // Lines of the last layout (drawn or measured).
    int LineCount() const { return static_cast<int>(lines.size()); }
    const std::vector<std::string>& Lines() const { return lineText; }

    void Draw(UIPainter& painter, const UIFrame& frame, float groupAlpha) override;

    // The process-wide default font chain, loaded on first use; null when no font is installed.
    static std::shared_ptr<Font> DefaultFont();

private:
    struct Line {
        std::u32string Chars;
        // Pen position of each character from the line's start, kerning applied (pixels).
        std::vector<float> Pen;
        float Width = 0;  // pixels
    };
    Font* ActiveFont();
    // Lays the text out at `px` pixels for a width of `maxWidth` pixels; cached by its inputs.
    void Layout(Font& font, float px, float maxWidth);
    void DrawGlyphs(UIPainter& painter, Font& font, float px, const Vector2& topLeft, const Vector2& boxSize,
                    const Color& color);
    // The pixel size to draw at in `box` (pixels) for a canvas scale: see "Text size" above.
    float FitPixels(Font& font, float canvasScale, const UIRect& box);
    // Lays out at `px` for the box and says whether every line shows inside it, in at most
    // `maxLines` lines.
    bool LaidOutFits(Font& font, float px, const UIRect& box, size_t maxLines);
    bool Overflowing(Font& font, float px, const UIRect& box) const;
    size_t ShownLines(Font& font, float px, float boxHeight) const;
    float Widest() const;

    std::vector<Line> lines;
    std::vector<std::string> lineText;
    // Inputs of the cached layout.
    std::string laidText;
    float laidPx = -1, laidWidth = -1;
    bool laidWrap = false;
    const Font* laidFont = nullptr;
    // Inputs and result of the last size fitting.
    struct Fit {
        std::string Text;
        float Width = -1, Height = -1, LineSpacing = 0;
        int BasePx = 0, WantPx = 0;
        bool Wrap = false, Reflow = false, Truncate = false;
        const Font* UsedFont = nullptr;
        float Px = 0;
    } fit;
    float shownFontSize = 0;
    bool overflows = false;
};

}  // namespace hideout
