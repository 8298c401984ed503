/*
 * Copies one of two stored rectangles onto the element's RectTransform whenever the orientation
 * differs from the one last applied.
 */
#include "platform/ui/OrientationLayout.h"

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"

namespace hideout {

OrientationLayout::Rect OrientationLayout::Rect::Of(const RectTransform& rt) {
    return {rt.AnchorMin, rt.AnchorMax, rt.Pivot, rt.AnchoredPosition, rt.SizeDelta};
}

void OrientationLayout::Rect::ApplyTo(RectTransform& rt) const {
    rt.AnchorMin = AnchorMin;
    rt.AnchorMax = AnchorMax;
    rt.Pivot = Pivot;
    rt.AnchoredPosition = AnchoredPosition;
    rt.SizeDelta = SizeDelta;
}

void OrientationLayout::Apply() {
    const int now = GetWorld().Service<Screen>().IsPortrait() ? 0 : 1;
    // Writing only on a change lets other code move the element between turns; the next turn
    // overwrites all five values.
    if (now == applied) return;
    if (auto* rt = GetComponent<RectTransform>()) (now == 0 ? Portrait : Landscape).ApplyTo(*rt);
    applied = now;
}

void OrientationLayout::Update() { Apply(); }

}  // namespace hideout
