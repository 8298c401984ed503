/*
 * Lays out a label, chooses its pixel size and draws it glyph by glyph. Draw asks FitPixels for a
 * size, has Layout break the text at that size, then lets DrawGlyphs place the resulting lines for
 * the shadow, the outline and the text. Layout and FitPixels each remember their inputs, so an
 * unchanged label skips the measuring. The lines are shared state: PreferredSize and the size
 * search overwrite them too, so code that reads them must first call Layout for its own size.
 */
#include "platform/ui/UIText.h"

#include <cmath>
#include <limits>

#include "platform/render/Font.h"
#include "platform/render/Utf8.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UIPreferences.h"
#include "platform/ui/Utf8Edit.h"

namespace hideout {

namespace {

// The anchors are listed row by row, three to a row: MiddleRight is 5, so its column is 5 % 3 = 2
// and its row is 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

void TrimTrailingSpaces(std::u32string& s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
}

}  // namespace

UIText::UIText() { RaycastTarget = false; }

std::shared_ptr<Font> UIText::DefaultFont() { return Font::Shared(); }

Font* UIText::ActiveFont() {
    if (FontOverride) return FontOverride.get();
    // Looked up once per process and kept alive from then on. A null result is kept as well, so a
    // failed lookup is not repeated on each draw.
    static const std::shared_ptr<Font> font = DefaultFont();
    return font.get();
}

void UIText::Layout(Font& font, float px, float maxWidth) {
    if (!Wrap) maxWidth = std::numeric_limits<float>::infinity();
    // LineSpacing and the box height are not part of this key, because the layout holds no
    // vertical positions. Whatever else comes to influence line breaks or pens must be added here,
    // or stale lines would be drawn.
    if (laidFont == &font && laidPx == px && laidWrap == Wrap && laidText == Text && (!Wrap || laidWidth == maxWidth))
        return;
    laidFont = &font;
    laidPx = px;
    laidWrap = Wrap;
    laidText = Text;
    laidWidth = maxWidth;
    lines.clear();
    lineText.clear();

    auto push = [&](std::u32string chars) {
        Line line;
        line.Width = font.MeasureLine(chars, px);
        // Kerning is looked up once here, not every frame.
        float pen = 0;
        char32_t previous = 0;
        for (char32_t cp : chars) {
            // The advance with the previous character minus the advance without it is the kerning.
            // With the pen at 20, a plain advance of 10 and a kerned one of 9, the glyph sits at
            // 19 and the pen moves to 29.
            const float advance = font.Advance(previous, cp, px);
            const float kern = advance - font.Advance(0, cp, px);
            line.Pen.push_back(pen + kern);
            pen += advance;
            previous = cp;
        }
        lineText.push_back(EncodeUtf8(chars));
        line.Chars = std::move(chars);
        lines.push_back(std::move(line));
    };
    const std::u32string all = DecodeUtf8(Text);
    size_t paraStart = 0;
    // Runs one step past the end so that the last paragraph is pushed without a closing '\n'.
    // Empty text therefore still gives one empty line, which the caret needs to have a place.
    for (size_t k = 0; k <= all.size(); ++k) {
        if (k < all.size() && all[k] != U'\n') continue;
        const std::u32string para = all.substr(paraStart, k - paraStart);
        paraStart = k + 1;
        if (!Wrap || para.empty() || font.MeasureLine(para, px) <= maxWidth) {
            push(para);
            continue;
        }
        // Greedy: the longest run that fits, broken at its last space, else between letters.
        const std::u32string_view view(para);
        size_t start = 0;
        while (start < para.size()) {
            size_t fit = start, lastSpace = std::u32string::npos, i = start;
            for (; i < para.size(); ++i) {
                // The first character of a line is taken without measuring, even if it alone is
                // too wide; otherwise start would not advance and the loop would not end.
                if (i > start && font.MeasureLine(view.substr(start, i - start + 1), px) > maxWidth) break;
                fit = i + 1;
                if (para[i] == U' ') lastSpace = i;
            }
            if (fit >= para.size()) {
                push(para.substr(start));
                break;
            }
            size_t cut = fit, next = fit;
            // On arriving here i is the first character that did not fit. If it is a space, the
            // line ends right there. If not, the line ends at the last space seen, and without one
            // it is cut before i. With room for 8 equal letters, "hello world" stops at the 'r',
            // goes back to the space at 5 and gives "hello" and "world".
            if (para[i] == U' ') {
                cut = i, next = i + 1;
            } else if (lastSpace != std::u32string::npos && lastSpace > start) {
                cut = lastSpace, next = lastSpace + 1;
            }
            std::u32string line = para.substr(start, cut - start);
            // Spaces left at the break would count in the line's width and shift centred or
            // right-aligned text.
            TrimTrailingSpaces(line);
            push(std::move(line));
            start = next;
            while (start < para.size() && para[start] == U' ') ++start;
        }
    }
}

Vector2 UIText::PreferredSize(float maxWidth) {
    Font* f = ActiveFont();
    if (!f) return {0, 0};
    const float size = FontSize * UIPreferences::TextScaleOf(GetWorld());
    const float px = static_cast<float>(Font::PixelSize(size));
    // The layout works in whole pixels, so the width is scaled into them and the result scaled
    // back by k. For a size of 20.4 laid out at 20 pixels, a limit of 102 becomes 100, and a line
    // measured as 50 is reported as 51.
    Layout(*f, px, maxWidth * px / size);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.Width);
    const float k = size / px;
    return {widest * k, static_cast<float>(lines.size()) * f->LineHeight(px) * LineSpacing * k};
}

void UIText::Draw(UIPainter& painter, const UIFrame& frame, float groupAlpha) {
    if (Text.empty() && !ShowCaret) return;
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0.f) return;
    Font* f = ActiveFont();
    if (!f) return;  // the font locator already said why
    const float scale = std::abs(frame.Scale.y);
    const UIRect r = frame.Unrotated();  // the painter turns it
    const float px = FitPixels(*f, scale, r);
    // Needed even after FitPixels, whose search may have left the lines of the last size it tried.
    Layout(*f, px, r.Width);
    shownFontSize = scale > 0 ? px / scale : FontSize;
    overflows = Overflowing(*f, px, r);
    // The frame measures y upwards and the painter downwards from the top: on a screen 1080 high,
    // a top edge at 1000 becomes 80.
    const Vector2 topLeft{r.X, painter.ScreenHeight() - r.YMax()};
    const Vector2 box{r.Width, r.Height};
    if (Shadow) {
        const Color sc{ShadowColor.r, ShadowColor.g, ShadowColor.b, ShadowColor.a * c.a};
        // The offset's y is negated for the painter's downward axis: (2, -2) at scale 1.5 moves 3
        // pixels right and 3 down. Drawn first, the shadow stays behind the text, and its alpha is
        // multiplied by the text's so both fade together.
        DrawGlyphs(painter, *f, px, topLeft + Vector2{ShadowOffset.x, -ShadowOffset.y} * scale, box, sc);
    }
    if (Outline) {
        const Color oc{OutlineColor.r, OutlineColor.g, OutlineColor.b, OutlineColor.a * c.a};
        const float d = OutlineDistance * scale;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    DrawGlyphs(painter, *f, px, topLeft + Vector2{static_cast<float>(dx), static_cast<float>(dy)} * d,
                               box, oc);
    }
    DrawGlyphs(painter, *f, px, topLeft, box, c);

    if (ShowCaret && !lines.empty()) {
        const float lineHeight = f->LineHeight(px) * LineSpacing;
        const Line& last = lines.back();
        const float shown = static_cast<float>(lines.size());
        const int row = Row(Alignment), col = Column(Alignment);
        const float blockH = shown * lineHeight;
        const float top = topLeft.y + (row == 0 ? 0.f : row == 1 ? (box.y - blockH) * 0.5f : box.y - blockH);
        const float x = topLeft.x + (col == 0 ? 0.f : col == 1 ? (box.x - last.Width) * 0.5f : box.x - last.Width);
        // The caret thickens with the text, 2 pixels at size 28, and never gets thinner than one
        // pixel.
        const float w = std::max(1.f, std::round(px / 14.f));
        painter.FillTopLeft(
            {x + last.Width + 1.f, top + (shown - 1.f) * lineHeight + lineHeight * 0.1f, w, lineHeight * 0.8f}, c,
            nullptr);
    }
}

float UIText::Widest() const {
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.Width);
    return widest;
}

size_t UIText::ShownLines(Font& font, float px, float boxHeight) const {
    const float lineHeight = font.LineHeight(px) * LineSpacing;
    if (!Truncate || lineHeight <= 0) return lines.size();
    // A box of 100 with lines of 32 holds 3. The small addition keeps a quotient such as 2.9997,
    // just short of a whole number through rounding, from losing a line.
    return std::min(lines.size(), std::max<size_t>(1, static_cast<size_t>(std::floor(boxHeight / lineHeight + 1e-3f))));
}

// Leaves the layout for this size in place, whether it fits or not. It is stricter than
// Overflowing: a single line taller than the box fails here but does not count as overflow there.
bool UIText::LaidOutFits(Font& font, float px, const UIRect& box, size_t maxLines) {
    Layout(font, px, box.Width);
    const float height = static_cast<float>(lines.size()) * font.LineHeight(px) * LineSpacing;
    return Widest() <= box.Width + 0.5f && ShownLines(font, px, box.Height) == lines.size() &&
           height <= box.Height + 0.5f && lines.size() <= maxLines;
}

bool UIText::Overflowing(Font& font, float px, const UIRect& box) const {
    // One line a little taller than a tight box is how labels are laid out; several lines past
    // the bottom, a line past the sides or dropped lines are text the player cannot read.
    const float height = static_cast<float>(lines.size()) * font.LineHeight(px) * LineSpacing;
    return Widest() > box.Width + 1.f || ShownLines(font, px, box.Height) < lines.size() ||
           (lines.size() > 1 && height > box.Height + 1.f);
}

float UIText::FitPixels(Font& font, float canvasScale, const UIRect& box) {
    const float textScale = UIPreferences::TextScaleOf(GetWorld());
    const int basePx = Font::PixelSize(FontSize * canvasScale);
    const int wantPx = Font::PixelSize(FontSize * canvasScale * textScale);
    // With a text scale of 1 or less there is nothing to grow, so the box is not consulted.
    if (wantPx <= basePx) return static_cast<float>(wantPx);
    // This key also holds the height, LineSpacing, Truncate and Reflow, which Layout ignores but
    // which decide whether a size fits.
    if (fit.UsedFont == &font && fit.BasePx == basePx && fit.WantPx == wantPx && fit.Width == box.Width &&
        fit.Height == box.Height && fit.Wrap == Wrap && fit.Reflow == Reflow && fit.Truncate == Truncate &&
        fit.LineSpacing == LineSpacing && fit.Text == Text)
        return fit.Px;
    // The largest whole pixel size in [basePx, wantPx] that fits; basePx when none does. A label
    // on one line at its own size stays on one line (it would read worse broken in two).
    Layout(font, static_cast<float>(basePx), box.Width);
    // The cast of -1 is the largest size_t, meaning no limit on lines.
    const size_t maxLines = lines.size() <= 1 && !Reflow ? 1 : static_cast<size_t>(-1);
    int best = basePx;
    if (LaidOutFits(font, static_cast<float>(wantPx), box, maxLines)) {
        best = wantPx;
    } else {
        // Binary search between the two ends; it counts on smaller sizes fitting whenever a larger
        // one does. From 20 to 30 it tries 25; if that fits, 27; if that fails, 26, and best keeps
        // the last size that fitted.
        int lo = basePx + 1, hi = wantPx - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (LaidOutFits(font, static_cast<float>(mid), box, maxLines)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Filled by position, so the order must follow the fields of Fit.
    fit = {Text,
           box.Width,
           box.Height,
           LineSpacing,
           basePx,
           wantPx,
           Wrap,
           Reflow,
           Truncate,
           &font,
           static_cast<float>(best)};
    return fit.Px;
}

// Reads the current lines, so Layout must have run with the same font and px.
void UIText::DrawGlyphs(UIPainter& painter, Font& font, float px, const Vector2& topLeft, const Vector2& box,
                        const Color& color) {
    const float lineHeight = font.LineHeight(px) * LineSpacing;
    const size_t shown = ShownLines(font, px, box.y);
    const int row = Row(Alignment), col = Column(Alignment);
    // Counts the lines shown, not all lines, so middle and lower alignment place the visible block
    // after truncation.
    const float blockH = static_cast<float>(shown) * lineHeight;
    const float top = topLeft.y + (row == 0 ? 0.f : row == 1 ? (box.y - blockH) * 0.5f : box.y - blockH);
    const float ascent = font.Ascent(px);
    for (size_t i = 0; i < shown; ++i) {
        const Line& line = lines[i];
        const float x = topLeft.x + (col == 0 ? 0.f : col == 1 ? (box.x - line.Width) * 0.5f : box.x - line.Width);
        const float baseline = std::round(top + static_cast<float>(i) * lineHeight + ascent);
        for (size_t k = 0; k < line.Chars.size(); ++k) {
            const Glyph& g = font.GetGlyph(line.Chars[k], px);
            // Glyphs without width, such as a space, draw nothing; their advance is already in the
            // pens of the characters after them.
            if (g.Width <= 0) continue;
            // Whole pixels keep small text crisp.
            const Rect q{std::round(x + line.Pen[k]) + static_cast<float>(g.OffsetX),
                         baseline + static_cast<float>(g.OffsetY), static_cast<float>(g.Width),
                         static_cast<float>(g.Height)};
            // The atlas area is passed as origin and size, hence the differences.
            painter.FillTopLeft(q, color, font.Atlas().Page(g.Page), {g.U0, g.V0, g.U1 - g.U0, g.V1 - g.V0});
        }
    }
}

}  // namespace hideout
