#include "platform/ui/UIPainter.h"

#include <algorithm>

namespace hideout {

UIPainter::UIPainter(Canvas2D& t, const Vector2& size) : target(t), screenSize(size) {
    clips.push_back({0, 0, size.x, size.y});
}

void UIPainter::Fill(const UIRect& r, const Color& color, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    FillTopLeft({r.X, screenSize.y - r.YMax(), r.Width, r.Height}, color, texture, uv);
}

void UIPainter::FillTopLeft(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                            const Rect& uv) {
    if (!(r.Width > 0 && r.Height > 0) || color.a <= 0.f) return;
    const Rect& c = clips.back();
    const float x0 = std::max(r.X, c.X), y0 = std::max(r.Y, c.Y);
    const float x1 = std::min(r.X + r.Width, c.X + c.Width), y1 = std::min(r.Y + r.Height, c.Y + c.Height);
    if (!(x1 > x0 && y1 > y0)) {
        ++clipped;
        return;
    }
    // Cut the texture coordinates by the same fractions as the rectangle.
    const float fl = (x0 - r.X) / r.Width, fr = (x1 - r.X) / r.Width;
    const float ft = (y0 - r.Y) / r.Height, fb = (y1 - r.Y) / r.Height;
    const Rect cut{uv.X + fl * uv.Width, uv.Y + ft * uv.Height, (fr - fl) * uv.Width, (fb - ft) * uv.Height};
    const Rect shown{x0, y0, x1 - x0, y1 - y0};
    if (texture)
        target.FillRect(shown, color, texture, cut);
    else
        target.FillRect(shown, color);
    ++drawn;
}

void UIPainter::PushClip(const UIRect& s) {
    const Rect& c = clips.back();
    const Rect r{s.X, screenSize.y - s.YMax(), s.Width, s.Height};
    const float x0 = std::max(r.X, c.X), y0 = std::max(r.Y, c.Y);
    const float x1 = std::min(r.X + r.Width, c.X + c.Width), y1 = std::min(r.Y + r.Height, c.Y + c.Height);
    clips.push_back({x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)});
}

void UIPainter::PopClip() {
    if (clips.size() > 1) clips.pop_back();
}

UIRect UIPainter::Clip() const {
    const Rect& c = clips.back();
    return {c.X, screenSize.y - (c.Y + c.Height), c.Width, c.Height};
}

}  // namespace hideout
