#pragma once
// How an element's own units map to screen pixels: screen = Origin + Scale * local. Origin is the
// element's pivot in screen pixels (bottom-left origin, y up); Scale is screen pixels per unit
// (the canvas scale factor times every local scale down the tree); Local is the element's
// rectangle in its own units, relative to its pivot. Rotation is not part of the layout.
#include <algorithm>

#include "platform/ui/UIRect.h"

namespace hideout {

struct UIFrame {
    Vector2 Origin{0};
    Vector2 Scale{1};
    UIRect Local;

    Vector2 ToScreen(const Vector2& local) const { return Origin + Scale * local; }
    // The inverse; a zero scale maps everything to the pivot.
    Vector2 ToLocal(const Vector2& screen) const {
        return {Scale.x != 0 ? (screen.x - Origin.x) / Scale.x : 0.f,
                Scale.y != 0 ? (screen.y - Origin.y) / Scale.y : 0.f};
    }
    // The rectangle in screen pixels (a negative scale mirrors it; the result is still min..max).
    UIRect World() const {
        const Vector2 a = ToScreen(Local.Min()), b = ToScreen(Local.Max());
        return UIRect::FromMinMax(glm::min(a, b), glm::max(a, b));
    }
};

}  // namespace hideout
