#pragma once
// An element laid out one way in portrait and another in landscape: the template's "landscape"
// entry gives the rectangle keys that differ. The element switches the moment the screen turns
// (checked when it is shown and every frame while it is), so a screen built in one orientation
// follows a window resized into the other.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class RectTransform;

class OrientationLayout : public Component {
public:
    struct Rect {
        Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
        static Rect Of(const RectTransform& rt);
        void ApplyTo(RectTransform& rt) const;
    };
    Rect Portrait{};
    Rect Landscape{};

    // Puts the rectangle of the screen's current orientation on the element.
    void Apply();

    void OnEnable() override { Apply(); }
    void Update() override;

private:
    int applied = -1;  // 0 portrait, 1 landscape, -1 not yet
};

}  // namespace hideout
