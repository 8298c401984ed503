#pragma once
// The dark around one control that a tutorial page teaches: the page's dim takes every touch
// except over the target's rectangle (a touch hole), four shade pieces darken everything but the
// target, and a pointer (a ring, a bobbing hand) sits on it. It follows the target every frame,
// so the page stays right when the screen turns or the control moves. With no target, or one
// that is not shown, the whole page is shaded, the pointer hides and every touch is taken.
//
// Template kind "TutorialSpotlight": {"dim": path of the element that takes the touches ("Dim"),
// "shade": the parent of the pieces Below, Above, Left and Right ("Shade"), "pointer": ("Pointer",
// optional)}. The element carrying it must cover the screen (stretched).
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIComponentTypes;
class UITouchHole;

class TutorialSpotlightKesto : public BaseUIComp {
public:
    Handle<UITouchHole> hole;
    // Below, Above, Left, Right.
    Handle<RectTransform> shade[4];
    Handle<RectTransform> pointer;

    // The control to keep pressable (none: shade it all).
    void SetTarget(RectTransform* target);
    RectTransform* Target() const { return target.Get(); }
    // Fits the hole, the shade and the pointer to the target now.
    void Follow();

    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    Handle<RectTransform> target;
};

}  // namespace hideout
