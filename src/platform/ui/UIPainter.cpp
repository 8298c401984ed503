/*
 * Takes shapes in y-up screen pixels or the layer's own pixels, turns them, clips them and hands
 * what is left to the canvas. An unturned rectangle is simply intersected with the current clip;
 * turned rectangles and polygons go through ClipAndDraw. The turn and the clip stack are state
 * that affects later fills, so set them before filling. Clipping comes after turning, which keeps
 * the clip axis-aligned on screen.
 */
#include "platform/ui/UIPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hideout {

namespace {

// Room for a polygon of eight corners cut by four clip edges.
constexpr size_t MaxCorners = 12;

// Position and texture coordinates travel together, so a cut edge interpolates both by the same
// fraction.
struct Corner {
    Vector2 P, UV;
};

// Sutherland-Hodgman against one axis-aligned edge: keeps the corners with sign * (p[axis] -
// limit) >= 0, adding the crossing points with interpolated texture coordinates.
size_t ClipEdge(const Corner* in, size_t n, Corner* out, int axis, float limit, float sign) {
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        const float da = sign * (a.P[axis] - limit), db = sign * (b.P[axis] - limit);
        if (da >= 0 && m < MaxCorners) out[m++] = a;
        // The ends lie on different sides, so da - db cannot be zero. With limit 10 and sign 1, an
        // edge from 4 to 16 gives da = -6, db = 6 and t = 0.5, which is the crossing at 10.
        if ((da >= 0) != (db >= 0) && m < MaxCorners) {
            const float t = da / (da - db);
            out[m++] = {a.P + (b.P - a.P) * t, a.UV + (b.UV - a.UV) * t};
        }
    }
    return m;
}

}  // namespace

UIPainter::UIPainter(Canvas2D& t, const Vector2& size) : target(t), screenSize(size) {
    // The base clip is the whole screen. PopClip never removes it, so clips.back() is valid
    // everywhere.
    clips.push_back({0, 0, size.x, size.y});
}

void UIPainter::SetTurn(const Vector2& pivot, float radians) {
    turned = radians != 0.f;
    if (!turned) return;  // most elements: nothing to work out
    pivotTopLeft = {pivot.x, screenSize.y - pivot.y};
    // Counter-clockwise with y up is clockwise-looking with y down: the angle changes sign.
    cosTurn = std::cos(radians);
    sinTurn = -std::sin(radians);
}

Vector2 UIPainter::TurnTopLeft(const Vector2& p) const {
    const Vector2 d = p - pivotTopLeft;
    return pivotTopLeft + Vector2{cosTurn * d.x - sinTurn * d.y, sinTurn * d.x + cosTurn * d.y};
}

void UIPainter::Fill(const UIRect& r, const Color& color, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    // The upper edge becomes the y-down origin: on a screen 1080 high, a YMax of 1000 gives Y =
    // 80.
    FillTopLeft({r.X, screenSize.y - r.YMax(), r.Width, r.Height}, color, texture, uv);
}

void UIPainter::FillTopLeft(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                            const Rect& uv) {
    // Written as a negated test so that NaN sizes are rejected too.
    if (!(r.Width > 0 && r.Height > 0) || color.a <= 0.f) return;
    if (turned) {
        // Points and coordinates list the corners in the same order; changing one list alone would
        // twist the texture.
        const float x1 = r.X + r.Width, y1 = r.Y + r.Height, u1 = uv.X + uv.Width, v1 = uv.Y + uv.Height;
        const std::array<Vector2, 4> points{TurnTopLeft({r.X, r.Y}), TurnTopLeft({x1, r.Y}), TurnTopLeft({x1, y1}),
                                            TurnTopLeft({r.X, y1})};
        const std::array<Vector2, 4> uvs{Vector2{uv.X, uv.Y}, Vector2{u1, uv.Y}, Vector2{u1, v1}, Vector2{uv.X, v1}};
        ClipAndDraw(points, uvs, color, texture);
        return;
    }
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
    // If the clip hides the left 25 of a rectangle 100 wide, fl is 0.25 and fr is 1: u starts a
    // quarter further in and spans three quarters.
    const Rect cut{uv.X + fl * uv.Width, uv.Y + ft * uv.Height, (fr - fl) * uv.Width, (fb - ft) * uv.Height};
    const Rect shown{x0, y0, x1 - x0, y1 - y0};
    if (texture)
        target.FillRect(shown, color, texture, cut);
    else
        target.FillRect(shown, color);
    ++drawn;
}

void UIPainter::FillPolygon(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                            const std::shared_ptr<Texture>& texture) {
    constexpr size_t MaxInput = 8;
    const size_t n = points.size();
    // Polygons refused here count neither as drawn nor as clipped.
    if (n < 3 || n > MaxInput || uvs.size() != n || color.a <= 0.f) return;
    std::array<Vector2, MaxInput> topLeft;
    for (size_t i = 0; i < n; ++i) {
        // Flip first, then turn: TurnTopLeft expects y-down points and its sine is already negated
        // for them.
        const Vector2 p{points[i].x, screenSize.y - points[i].y};
        topLeft[i] = turned ? TurnTopLeft(p) : p;
    }
    ClipAndDraw(std::span<const Vector2>(topLeft.data(), n), uvs, color, texture);
}

void UIPainter::ClipAndDraw(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                            const std::shared_ptr<Texture>& texture) {
    std::array<Corner, MaxCorners> a, b;
    size_t n = std::min(points.size(), MaxCorners);
    for (size_t i = 0; i < n; ++i) a[i] = {points[i], uvs[i]};
    const Rect& c = clips.back();
    // Sign 1 keeps what lies at or beyond the limit, -1 what lies at or before it. The passes swap
    // buffers, and an even number of them leaves the result in `a`. Each pass adds at most one
    // corner to a convex shape, so eight grow to twelve at most.
    n = ClipEdge(a.data(), n, b.data(), 0, c.X, 1.f);
    n = ClipEdge(b.data(), n, a.data(), 0, c.X + c.Width, -1.f);
    n = ClipEdge(a.data(), n, b.data(), 1, c.Y, 1.f);
    n = ClipEdge(b.data(), n, a.data(), 1, c.Y + c.Height, -1.f);
    if (n < 3) {
        ++clipped;
        return;
    }
    std::array<Vector2, MaxCorners> p, uv;
    for (size_t i = 0; i < n; ++i) p[i] = a[i].P, uv[i] = a[i].UV;
    target.FillConvex(std::span<const Vector2>(p.data(), n), std::span<const Vector2>(uv.data(), n), color, texture);
    ++drawn;
}

void UIPainter::PushClip(const UIRect& s) {
    const Rect& c = clips.back();
    const Rect r{s.X, screenSize.y - s.YMax(), s.Width, s.Height};
    const float x0 = std::max(r.X, c.X), y0 = std::max(r.Y, c.Y);
    const float x1 = std::min(r.X + r.Width, c.X + c.Width), y1 = std::min(r.Y + r.Height, c.Y + c.Height);
    // A mask outside the current clip gets size 0 instead of a negative one: 150..200 inside
    // 0..100 gives a width of max(0, 100 - 150) = 0. It is still pushed, so every PushClip keeps
    // its matching PopClip.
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
