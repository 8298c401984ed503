#pragma once
// How an element's own units map to screen pixels:
//
//     screen = Origin + Rotate(Rotation, Scale * local)
//
// Origin is the element's pivot in screen pixels (bottom-left origin, y up); Scale is screen
// pixels per unit along the element's own axes (the canvas scale factor times every local scale
// down the tree); Rotation is the element's turn about its pivot plus every turn above it, in
// radians, counter-clockwise on screen; Local is the element's rectangle in its own units,
// relative to its pivot.
//
// Graphics lay themselves out in the unturned rectangle (Unrotated) and the painter turns what
// they draw by Rotation about Origin. Turns compose exactly under uniform scales; below a
// non-uniform scale a turned child keeps its own axes (no shear).
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/UIRect.h"

namespace hideout {

struct UIFrame {
    Vector2 Origin{0};
    Vector2 Scale{1};
    UIRect Local;
    float Rotation = 0;

    bool Rotated() const { return Rotation != 0.f; }

    Vector2 ToScreen(const Vector2& local) const {
        const Vector2 v = Scale * local;
        if (!Rotated()) return Origin + v;
        const float c = std::cos(Rotation), s = std::sin(Rotation);
        return Origin + Vector2{c * v.x - s * v.y, s * v.x + c * v.y};
    }
    // The inverse; a zero scale maps everything to the pivot.
    Vector2 ToLocal(const Vector2& screen) const {
        Vector2 d = screen - Origin;
        if (Rotated()) {
            const float c = std::cos(Rotation), s = std::sin(Rotation);
            d = {c * d.x + s * d.y, -s * d.x + c * d.y};
        }
        return {Scale.x != 0 ? d.x / Scale.x : 0.f, Scale.y != 0 ? d.y / Scale.y : 0.f};
    }
    // The rectangle in screen pixels before the turn (a negative scale mirrors it; the result is
    // still min..max). Graphics draw into it.
    UIRect Unrotated() const {
        const Vector2 a = Origin + Scale * Local.Min(), b = Origin + Scale * Local.Max();
        return UIRect::FromMinMax(glm::min(a, b), glm::max(a, b));
    }
    // The corners on screen: bottom-left, bottom-right, top-right, top-left of the local rectangle.
    std::array<Vector2, 4> Corners() const {
        return {ToScreen(Local.Min()), ToScreen({Local.XMax(), Local.Y}), ToScreen(Local.Max()),
                ToScreen({Local.X, Local.YMax()})};
    }
    // The screen rectangle the element covers: its bounds when it is turned.
    UIRect World() const {
        if (!Rotated()) return Unrotated();
        const auto c = Corners();
        Vector2 mn = c[0], mx = c[0];
        for (const Vector2& p : c) mn = glm::min(mn, p), mx = glm::max(mx, p);
        return UIRect::FromMinMax(mn, mx);
    }
    // Whether a screen point is on the element (inside its turned rectangle); edges as UIRect.
    bool Contains(const Vector2& screen) const {
        if (!Rotated()) return World().Contains(screen);
        if (Scale.x == 0 || Scale.y == 0) return false;
        const Vector2 p = ToLocal(screen);
        // Mirrored axes flip which edges are included; the local rectangle is tested as drawn.
        return Local.Contains(p);
    }
};

}  // namespace hideout
