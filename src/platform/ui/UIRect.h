#pragma once
// An axis-aligned rectangle of the user interface: X, Y is the bottom-left corner, y grows
// upwards (the layout's and the touches' convention). Units depend on use: canvas units inside a
// layout, screen pixels for world rectangles.
#include <algorithm>

#include "platform/core/MathTypes.h"

namespace hideout {

struct UIRect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Empty() const { return !(Width > 0 && Height > 0); }
    // Edges included on the bottom-left, excluded on the top-right, so neighbours never share a point.
    bool Contains(const Vector2& p) const { return p.x >= X && p.x < X + Width && p.y >= Y && p.y < Y + Height; }
    // The overlap; empty (zero size) when there is none.
    UIRect Intersect(const UIRect& o) const {
        const float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
        const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    static UIRect FromMinMax(const Vector2& mn, const Vector2& mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    bool operator==(const UIRect&) const = default;
};

}  // namespace hideout
