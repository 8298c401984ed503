#include "platform/ui/UIText.h"

#include <cmath>
#include <limits>

#include "platform/render/Font.h"
#include "platform/render/Utf8.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/Utf8Edit.h"

namespace hideout {

namespace {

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
    static const std::shared_ptr<Font> font = DefaultFont();
    return font.get();
}

void UIText::Layout(Font& font, float px, float maxWidth) {
    if (!Wrap) maxWidth = std::numeric_limits<float>::infinity();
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
                if (i > start && font.MeasureLine(view.substr(start, i - start + 1), px) > maxWidth) break;
                fit = i + 1;
                if (para[i] == U' ') lastSpace = i;
            }
            if (fit >= para.size()) {
                push(para.substr(start));
                break;
            }
            size_t cut = fit, next = fit;
            if (para[i] == U' ') {
                cut = i, next = i + 1;
            } else if (lastSpace != std::u32string::npos && lastSpace > start) {
                cut = lastSpace, next = lastSpace + 1;
            }
            std::u32string line = para.substr(start, cut - start);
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
    const float px = static_cast<float>(Font::PixelSize(FontSize));
    Layout(*f, px, maxWidth * px / FontSize);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.Width);
    const float k = FontSize / px;
    return {widest * k, static_cast<float>(lines.size()) * f->LineHeight(px) * LineSpacing * k};
}

void UIText::Draw(UIPainter& painter, const UIFrame& frame, float groupAlpha) {
    if (Text.empty() && !ShowCaret) return;
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0.f) return;
    Font* f = ActiveFont();
    if (!f) return;  // the font locator already said why
    const float scale = std::abs(frame.Scale.y);
    const float px = static_cast<float>(Font::PixelSize(FontSize * scale));
    const UIRect r = frame.Unrotated();  // the painter turns it
    Layout(*f, px, r.Width);
    const Vector2 topLeft{r.X, painter.ScreenHeight() - r.YMax()};
    const Vector2 box{r.Width, r.Height};
    if (Shadow) {
        const Color sc{ShadowColor.r, ShadowColor.g, ShadowColor.b, ShadowColor.a * c.a};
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
        const float w = std::max(1.f, std::round(px / 14.f));
        painter.FillTopLeft(
            {x + last.Width + 1.f, top + (shown - 1.f) * lineHeight + lineHeight * 0.1f, w, lineHeight * 0.8f}, c,
            nullptr);
    }
}

void UIText::DrawGlyphs(UIPainter& painter, Font& font, float px, const Vector2& topLeft, const Vector2& box,
                        const Color& color) {
    const float lineHeight = font.LineHeight(px) * LineSpacing;
    size_t shown = lines.size();
    if (Truncate && lineHeight > 0)
        shown = std::min(shown, std::max<size_t>(1, static_cast<size_t>(std::floor(box.y / lineHeight + 1e-3f))));
    const int row = Row(Alignment), col = Column(Alignment);
    const float blockH = static_cast<float>(shown) * lineHeight;
    const float top = topLeft.y + (row == 0 ? 0.f : row == 1 ? (box.y - blockH) * 0.5f : box.y - blockH);
    const float ascent = font.Ascent(px);
    for (size_t i = 0; i < shown; ++i) {
        const Line& line = lines[i];
        const float x = topLeft.x + (col == 0 ? 0.f : col == 1 ? (box.x - line.Width) * 0.5f : box.x - line.Width);
        const float baseline = std::round(top + static_cast<float>(i) * lineHeight + ascent);
        for (size_t k = 0; k < line.Chars.size(); ++k) {
            const Glyph& g = font.GetGlyph(line.Chars[k], px);
            if (g.Width <= 0) continue;
            // Whole pixels keep small text crisp.
            const Rect q{std::round(x + line.Pen[k]) + static_cast<float>(g.OffsetX),
                         baseline + static_cast<float>(g.OffsetY), static_cast<float>(g.Width),
                         static_cast<float>(g.Height)};
            painter.FillTopLeft(q, color, font.Atlas().Page(g.Page), {g.U0, g.V0, g.U1 - g.U0, g.V1 - g.V0});
        }
    }
}

}  // namespace hideout
