/*
 * Turns an image element into painter calls. Draw computes the colour once and picks a path by
 * image type: nine-slice, partial fill or one plain quad; the fill path splits again into a cut
 * bar or radial wedges. The paths work in unrotated screen pixels with y up and flip v, because
 * texture v runs downwards, and the painter applies turn and clip afterwards. Without a texture
 * they fill with plain colour, except the nine-slice, which Draw enters only when there is a
 * texture with borders.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIPainter.h"

namespace hideout {

namespace {

constexpr float TwoPi = 6.28318530718f;

// Texture coordinates of `sub`, a part of `whole` that shows `uv` (v runs downwards).
Rect SubUV(const UIRect& whole, const UIRect& sub, const Rect& uv) {
    // Divides by the size of `whole`, so it must not be empty. With `whole` 0..200 wide and `sub`
    // covering 150..200, u0 is 0.75 and u1 is 1: the last quarter of the sprite's u range.
    const float u0 = (sub.X - whole.X) / whole.Width, u1 = (sub.XMax() - whole.X) / whole.Width;
    // Measured from the top edge: the lowest 25 units of a rectangle 100 high give t0 = 0.75 and
    // t1 = 1, the bottom quarter of the sprite.
    const float t0 = (whole.YMax() - sub.YMax()) / whole.Height, t1 = (whole.YMax() - sub.Y) / whole.Height;
    return {uv.X + u0 * uv.Width, uv.Y + t0 * uv.Height, (u1 - u0) * uv.Width, (t1 - t0) * uv.Height};
}

Vector2 StartDirection(FillOrigin o) {
    switch (o) {
        case FillOrigin::Right:
            return {1, 0};
        case FillOrigin::Top:
            return {0, 1};
        case FillOrigin::Left:
            return {-1, 0};
        case FillOrigin::Bottom:
            break;
    }
    // Bottom shares this return with any value outside the enum, so a direction always comes back.
    return {0, -1};
}

}  // namespace

void UIImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

void UIImage::SetSprite(const std::string& name) { sprite = SpriteAtlas::Of(GetWorld()).Get(name); }

void UIImage::SetNativeSize() {
    auto* rt = GetComponent<RectTransform>();
    // Without a rect transform or a sprite the size stays as it was.
    if (!rt || !sprite) return;
    rt->SetSize(sprite->PixelSize);
}

UIRect UIImage::FitAspect(const UIRect& r, const UIFrame& frame) const {
    // Guards the divisions below: a sprite or rectangle without area has no usable aspect.
    if (!sprite || sprite->PixelSize.x <= 0 || sprite->PixelSize.y <= 0 || r.Empty()) return r;
    const float aspect = sprite->PixelSize.x / sprite->PixelSize.y;
    // The local rectangle starts at minus pivot times size, so the pivot can be read back from it:
    // X = -25 with Width = 100 gives 0.25. A zero size falls back to the middle.
    const Vector2 pivot{frame.Local.Width != 0 ? -frame.Local.X / frame.Local.Width : 0.5f,
                        frame.Local.Height != 0 ? -frame.Local.Y / frame.Local.Height : 0.5f};
    UIRect out = r;
    // The rectangle is wider than the sprite, so height decides. A square sprite in 200 x 100
    // becomes 100 wide, and a pivot of 0.5 moves it right by half of the spare 100.
    if (r.Width / r.Height > aspect) {
        out.Width = r.Height * aspect;
        out.X += (r.Width - out.Width) * pivot.x;
    } else {
        out.Height = r.Width / aspect;
        out.Y += (r.Height - out.Height) * pivot.y;
    }
    return out;
}

void UIImage::Draw(UIPainter& painter, const UIFrame& frame, float groupAlpha) {
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0.f) return;
    UIRect r = frame.Unrotated();  // the painter turns it
    if (r.Empty()) return;
    // A sliced image without texture or borders falls through to the plain quad. PreserveAspect
    // has no effect on the nine-slice path, which returns first.
    if (Type == ImageType::Sliced && sprite && sprite->Tex && sprite->HasBorder()) {
        // A mirrored element has a negative scale; border widths must stay positive.
        DrawSliced(painter, r, glm::abs(frame.Scale), c);
        return;
    }
    if (PreserveAspect) r = FitAspect(r, frame);
    if (Type == ImageType::Filled) {
        DrawFilled(painter, r, c);
        return;
    }
    if (sprite && sprite->Tex)
        painter.Fill(r, c, sprite->Tex, sprite->UV);
    else
        painter.Fill(r, c);
}

void UIImage::DrawSliced(UIPainter& painter, const UIRect& r, const Vector2& scale, const Color& c) {
    // Dereferences the sprite and its texture unchecked; Draw has tested both.
    const Sprite& s = *sprite;
    // Borders in screen pixels, shrunk together when the rectangle cannot hold both.
    float left = s.Border.x * BorderScale * scale.x, right = s.Border.z * BorderScale * scale.x;
    float bottom = s.Border.y * BorderScale * scale.y, top = s.Border.w * BorderScale * scale.y;
    // With borders of 20 and 40 in a width of 30, k is 0.5 and they become 10 and 20, which fill
    // it exactly and leave no middle.
    if (left + right > r.Width) {
        const float k = r.Width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.Height) {
        const float k = r.Height / (bottom + top);
        bottom *= k, top *= k;
    }
    // Borders are in texture pixels and UV is a fraction of the whole texture, hence the division
    // by the texture's size, not the sprite's.
    const float tw = static_cast<float>(s.Tex->Width()), th = static_cast<float>(s.Tex->Height());
    const float xs[4] = {r.X, r.X + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.Y, r.Y + bottom, r.YMax() - top, r.YMax()};
    // These cuts use the unscaled borders, so a shrunken corner shows its whole border squeezed,
    // not a part of it.
    const float us[4] = {s.UV.X, s.UV.X + s.Border.x / tw, s.UV.X + s.UV.Width - s.Border.z / tw, s.UV.X + s.UV.Width};
    // v runs downwards: the bottom row of the rectangle shows the bottom of the sprite.
    const float vs[4] = {s.UV.Y + s.UV.Height, s.UV.Y + s.UV.Height - s.Border.y / th, s.UV.Y + s.Border.w / th,
                         s.UV.Y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const UIRect q{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A missing border, or a middle with no room left, gives a cell without area.
            if (q.Empty()) continue;
            // `vs` falls as the row rises, so the cell's top v is the one at row + 1 and the
            // height stays positive.
            painter.Fill(q, c, s.Tex, {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]});
        }
}

void UIImage::DrawFilled(UIPainter& painter, const UIRect& r, const Color& c) {
    if (fillAmount <= 0.f) return;
    if (Method == FillMethod::Radial360) {
        DrawRadial(painter, r, c);
        return;
    }
    // The bar is cut from the full rectangle. For X 100..300 at 0.25 the part is 50 wide and
    // starts at 100, or at 250 when the origin is Right. An origin that does not fit the method
    // acts as Left or Bottom.
    UIRect part = r;
    if (Method == FillMethod::Horizontal) {
        part.Width = r.Width * fillAmount;
        if (Origin == FillOrigin::Right) part.X = r.XMax() - part.Width;
    } else {
        part.Height = r.Height * fillAmount;
        if (Origin == FillOrigin::Top) part.Y = r.YMax() - part.Height;
    }
    // The sprite is cut along with the bar instead of squeezed into it: half a bar shows half the
    // sprite.
    const bool textured = sprite && sprite->Tex;
    if (textured)
        painter.Fill(part, c, sprite->Tex, SubUV(r, part, sprite->UV));
    else
        painter.Fill(part, c);
}

void UIImage::DrawRadial(UIPainter& painter, const UIRect& r, const Color& c) {
    const bool textured = sprite && sprite->Tex;
    // A full circle covers the rectangle, so one quad replaces the wedges.
    if (fillAmount >= 1.f) {
        if (textured)
            painter.Fill(r, c, sprite->Tex, sprite->UV);
        else
            painter.Fill(r, c);
        return;
    }
    // Plain colour needs coordinates too: FillPolygon drops a polygon whose coordinate count
    // differs from its point count.
    const Rect uv = textured ? sprite->UV : Rect{0, 0, 1, 1};
    // Texture coordinates of a point of the rectangle (v runs downwards).
    auto uvOf = [&](const Vector2& p) {
        return Vector2{uv.X + (p.x - r.X) / r.Width * uv.Width, uv.Y + (r.YMax() - p.y) / r.Height * uv.Height};
    };
    const Vector2 center = r.Center();
    const Vector2 half = r.Size() * 0.5f;
    // Where the ray from the centre at `angle` leaves the rectangle.
    auto edge = [&](float angle) {
        const Vector2 d{std::cos(angle), std::sin(angle)};
        // The ray meets a vertical side at half.x / |d.x| and a horizontal one at half.y / |d.y|;
        // the nearer is the exit. With half = (100, 50) at 45 degrees that is 70.7, so the point
        // lies (50, 50) from the centre. A component near zero never reaches its side and is
        // skipped.
        float t = 1e30f;
        if (std::abs(d.x) > 1e-7f) t = std::min(t, half.x / std::abs(d.x));
        if (std::abs(d.y) > 1e-7f) t = std::min(t, half.y / std::abs(d.y));
        return center + d * t;
    };
    const Vector2 d0 = StartDirection(Origin);
    const float a0 = std::atan2(d0.y, d0.x);
    // Clockwise on screen (y up) is a negative angle.
    const float sign = Clockwise ? -1.f : 1.f;
    // A fill of 0.6 sweeps 216 degrees, 2.4 quarter turns, so it is drawn as 3 pieces of 72
    // degrees. The small subtraction keeps an exact quarter from rounding up to an extra piece.
    const float sweep = fillAmount * TwoPi;
    const std::array<Vector2, 4> corners{r.Min(), Vector2{r.XMax(), r.Y}, r.Max(), Vector2{r.X, r.YMax()}};
    // True wedges: pieces of at most a quarter turn, each convex (the centre, where its two rays
    // leave the rectangle, and the corners between them), so every edge is exact.
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (TwoPi / 4.f) - 1e-5f)));
    const float step = sweep / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k) {
        const float from = a0 + sign * step * static_cast<float>(k);
        // At most seven are used: the centre, two ray ends and four corners. That also fits the
        // eight corners FillPolygon accepts.
        std::array<Vector2, 8> points;
        size_t n = 0;
        points[n++] = center;
        points[n++] = edge(from);
        // Corners strictly inside the piece, in sweep order.
        std::array<std::pair<float, Vector2>, 4> inside;
        size_t m = 0;
        for (const Vector2& corner : corners) {
            const Vector2 v = corner - center;
            // How far the sweep turns from the piece's start to this corner, wrapped to 0..2 pi.
            // Clockwise from 90 degrees, a corner at 45 gives -(45 - 90) = 45.
            float rel = sign * (std::atan2(v.y, v.x) - from);
            rel = std::fmod(rel, TwoPi);
            if (rel < 0.f) rel += TwoPi;
            // A corner lying on one of the two rays is left out, since edge() already adds that
            // point.
            if (rel > 1e-5f && rel < step - 1e-5f) inside[m++] = {rel, corner};
        }
        // `corners` has a fixed order; without sorting by sweep angle the outline could cross
        // itself.
        std::sort(inside.begin(), inside.begin() + static_cast<long>(m),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < m; ++i) points[n++] = inside[i].second;
        points[n++] = edge(from + sign * step);
        std::array<Vector2, 8> uvs;
        for (size_t i = 0; i < n; ++i) uvs[i] = uvOf(points[i]);
        painter.FillPolygon(std::span<const Vector2>(points.data(), n), std::span<const Vector2>(uvs.data(), n), c,
                            textured ? sprite->Tex : nullptr);
    }
}

}  // namespace hideout
