#pragma once
// Lets touches through a rectangle of its element: a full-screen tutorial overlay blocks every
// touch except over the button it points at. The hole is the rectangle of another element (for
// example a child placed over the button), or, with none, a rectangle in screen pixels. A hole
// element that is not shown is no hole: the whole element takes touches.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectTransform.h"

namespace hideout {

class UITouchHole : public Component, public IRaycastFilter {
public:
    Handle<RectTransform> Hole;
    // Used when Hole is not set: screen pixels, bottom-left origin.
    UIRect ScreenHole;

    // The hole in screen pixels now (empty while the hole element is not shown).
    UIRect HoleRect() const {
        if (!Hole) return ScreenHole;
        return Hole->GetGameObject().ActiveInHierarchy() ? Hole->WorldRect() : UIRect{};
    }
    bool IsRaycastLocationValid(const Vector2& screenPoint) const override { return !HoleRect().Contains(screenPoint); }
};

}  // namespace hideout
