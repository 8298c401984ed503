/*
 * Computes frames on demand by recursion: Frame asks ParentFrame, which asks the nearest
 * RectTransform above for its own Frame, until a canvas or the bare screen ends the chain. Nothing
 * is cached, so each query costs a walk up the hierarchy, and changed values show in the next
 * call.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/UICanvas.h"

namespace hideout {

void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 d = offset - OffsetMin();
    SizeDelta -= d;
    // The pivot shift makes up for the size change so that the opposite corner stays. With pivot
    // 0.5, size 100 and position 0, moving the min offset from -50 to -30 gives size 80 and
    // position 10, and the max offset is still 50.
    AnchoredPosition += d * (Vector2(1.f) - Pivot);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 d = offset - OffsetMax();
    SizeDelta += d;
    AnchoredPosition += d * Pivot;
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    AnchorMin = min;
    AnchorMax = max;
}

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
}

void RectTransform::SetSize(const Vector2& size) {
    // The anchors collapse onto AnchorMin, so SizeDelta is the whole size; a stretched element
    // ends up pinned to its parent's lower-left corner.
    AnchorMax = AnchorMin;
    SizeDelta = size;
}

UIFrame RectTransform::ChildFrame(const UIFrame& parent) const {
    const UIRect& p = parent.Local;
    const Vector2 aMin = p.Min() + AnchorMin * p.Size();
    const Vector2 aMax = p.Min() + AnchorMax * p.Size();
    // With anchors 0 and 1 in a parent 200 wide, a SizeDelta of -20 gives a width of 180.
    const Vector2 size = (aMax - aMin) + SizeDelta;
    const Vector2 pivotInParent = aMin + (aMax - aMin) * Pivot + AnchoredPosition;
    const Vector3& s = GetTransform().LocalScale();
    UIFrame f;
    f.Origin = parent.ToScreen(pivotInParent);
    f.Scale = parent.Scale * Vector2{s.x, s.y};
    // Local coordinates have the pivot at zero, which is why Origin is the pivot's place on
    // screen.
    f.Local = {-size.x * Pivot.x, -size.y * Pivot.y, size.x, size.y};
    // A mirrored parent turns its children the other way.
    const float turn = LocalTurn();
    f.Rotation = parent.Rotation + (parent.Scale.x * parent.Scale.y < 0.f ? -turn : turn);
    return f;
}

float RectTransform::LocalTurn() const {
    const Quaternion& q = GetTransform().LocalRotation();
    if (q == math::Identity) return 0.f;
    // The turn about z: where the local x axis points after the rotation, seen from the front.
    const Vector3 x = q * Vector3{1, 0, 0};
    return std::atan2(x.y, x.x);
}

UIFrame RectTransform::ParentFrame() const {
    // Objects without a RectTransform are skipped, so their own scale and turn do not reach the
    // frames below.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const auto* rt = t->GetGameObject().GetComponent<RectTransform>()) return rt->Frame();
    const Screen& screen = GetWorld().Service<Screen>();
    UIFrame f;
    f.Local = {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    return f;
}

UIFrame RectTransform::Frame() const {
    if (const auto* canvas = GetComponent<UICanvas>()) return canvas->RootFrame();
    return ChildFrame(ParentFrame());
}

void RectTransform::SetWorldPosition(const Vector2& screenPixels) {
    const UIFrame parent = ParentFrame();
    // Both points are taken into the parent's local space first, because AnchoredPosition is in
    // those units and not in screen pixels.
    const Vector2 now = parent.ToLocal(Frame().Origin);
    AnchoredPosition += parent.ToLocal(screenPixels) - now;
}

UICanvas* RectTransform::Canvas() const { return GetGameObject().GetComponentInParent<UICanvas>(); }

}  // namespace hideout
