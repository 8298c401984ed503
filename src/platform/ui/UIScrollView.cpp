/*
 * Moves a content rectangle inside a viewport by writing its AnchoredPosition. Drag events place
 * the content directly from the positions recorded at the start of the drag, while LateUpdate
 * measures the speed of that movement and, once the finger is gone, uses it for the glide or the
 * spring back. CalculateOffset is the shared edge rule: both paths ask it how far a planned move
 * would leave the content out of bounds. Rectangles are compared in screen pixels, and ViewScale
 * converts the results to the units of AnchoredPosition and velocity.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

namespace {

// Critically damped spring towards `target` (the game-programming classic): reaches it in
// about `smoothTime` seconds without overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays stable for long frames.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step passed the target from either side; landing exactly on it with no
    // velocity prevents oscillation.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

// How far content dragged `overStretch` units past an edge actually moves: less and less.
float RubberDelta(float overStretch, float viewSize) {
    // The result approaches viewSize but never reaches it. With a view of 550, a stretch of 100
    // gives (1 - 1 / 1.1) * 550 = 50.
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::abs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform* UIScrollView::View() const {
    if (RectTransform* v = Viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// A zero scale is replaced by 1, because callers divide by the result.
Vector2 UIScrollView::ViewScale() const {
    const RectTransform* view = View();
    const Vector2 s = view ? glm::abs(view->Frame().Scale) : Vector2(1);
    return {s.x > 0 ? s.x : 1.f, s.y > 0 ? s.y : 1.f};
}

// Works on the current world rectangles, so delta must be relative to where the content is now,
// not to where a drag began. Example at scale 1: view 0 to 100, content -200 to 100, delta -30 on
// y; the content's top would land at 70, so the offset is +30.
Vector2 UIScrollView::CalculateOffset(const Vector2& delta) const {
    Vector2 offset{0};
    const RectTransform* view = View();
    const RectTransform* content = Content.Get();
    if (!view || !content || Movement == ScrollMovement::Unrestricted) return offset;
    const Vector2 s = ViewScale();
    const UIRect v = view->WorldRect();
    const UIRect c = content->WorldRect();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !Horizontal : !Vertical) continue;
        const float vMin = v.Min()[axis], vMax = v.Max()[axis];
        float cMin = c.Min()[axis] + delta[axis] * s[axis], cMax = c.Max()[axis] + delta[axis] * s[axis];
        // Content smaller than the view is held where its pivot puts it.
        const float excess = (vMax - vMin) - (cMax - cMin);
        // Widens the content's range to exactly the view's size, split by the pivot, so the edge
        // tests below also work for short content. A content of 40 in a view of 100 with pivot 1
        // gains 60 below and nothing above, which holds it at the top.
        if (excess > 0.f) {
            cMin -= excess * content->Pivot[axis];
            cMax += excess * (1.f - content->Pivot[axis]);
        }
        float px = 0.f;
        // The order decides which edge wins: left before right on x, top before bottom on y.
        if (axis == 0) {
            if (cMin > vMin)
                px = vMin - cMin;
            else if (cMax < vMax)
                px = vMax - cMax;
        } else {
            if (cMax < vMax)
                px = vMax - cMax;
            else if (cMin > vMin)
                px = vMin - cMin;
        }
        offset[axis] = px / s[axis];
    }
    return offset;
}

void UIScrollView::SetContentPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    // A locked axis keeps its present coordinate, so a diagonal drag moves a vertical list only
    // vertically.
    if (!Horizontal) position.x = content->AnchoredPosition.x;
    if (!Vertical) position.y = content->AnchoredPosition.y;
    content->AnchoredPosition = position;
}

// The result is not clamped: stretched past an edge it goes below 0 or above 1. With a view of 0
// to 100 and content from -50 to 250, 200 is hidden and the result is 50 / 200 = 0.25. Content
// that fits has no range to divide by and reports just 0 or 1.
Vector2 UIScrollView::NormalizedPosition() const {
    const RectTransform* view = View();
    const RectTransform* content = Content.Get();
    if (!view || !content) return {0, 0};
    const UIRect v = view->WorldRect(), c = content->WorldRect();
    Vector2 out{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = c.Size()[axis] - v.Size()[axis];
        if (hidden <= 0.f)
            out[axis] = v.Min()[axis] > c.Min()[axis] ? 1.f : 0.f;
        else
            out[axis] = (v.Min()[axis] - c.Min()[axis]) / hidden;
    }
    return out;
}

void UIScrollView::SetNormalizedAxis(int axis, float value) {
    const RectTransform* view = View();
    RectTransform* content = Content.Get();
    if (!view || !content) return;
    const UIRect v = view->WorldRect(), c = content->WorldRect();
    const float hidden = c.Size()[axis] - v.Size()[axis];
    // With 200 hidden and the view starting at 0, value 1 puts the content's bottom at -200, which
    // brings its top to the view's top.
    const float wantedMin = v.Min()[axis] - std::clamp(value, 0.f, 1.f) * hidden;
    content->AnchoredPosition[axis] += (wantedMin - c.Min()[axis]) / ViewScale()[axis];
    // A remaining glide would carry the content away from the requested position.
    velocity[axis] = 0.f;
}

void UIScrollView::SetNormalizedPosition(const Vector2& p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void UIScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(0, x); }
void UIScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(1, y); }

void UIScrollView::SetContentSize(const Vector2& size) {
    // The bracket is the part of the size that does not come from SizeDelta. If the rectangle is
    // 300 and SizeDelta 100, that part is 200, so a wanted size of 500 needs a SizeDelta of 300.
    if (RectTransform* content = Content.Get()) content->SizeDelta = size - (content->RectSize() - content->SizeDelta);
}

// Stops a gliding list without marking it as dragged, so a spring back can still run until
// OnBeginDrag.
void UIScrollView::OnInitializePotentialDrag(PointerEventData& /*e*/) { velocity = Vector2(0); }

void UIScrollView::OnBeginDrag(PointerEventData& e) {
    if (!Content) return;
    dragging = true;
    pointerStart = e.Position;
    contentStart = Content->AnchoredPosition;
}

// Computes the position afresh from the start of the drag each time; adding up small moves would
// apply the edge resistance repeatedly.
void UIScrollView::OnDrag(PointerEventData& e) {
    RectTransform* content = Content.Get();
    if (!dragging || !content) return;
    const Vector2 delta = (e.Position - pointerStart) / ViewScale();
    Vector2 position = contentStart + delta;
    // The content has not moved yet, so the planned position is passed as a difference from the
    // current one.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition);
    position += offset;
    if (Movement == ScrollMovement::Elastic) {
        const RectTransform* view = View();
        const Vector2 viewSize = view ? view->RectSize() : Vector2(1);
        // The offset has already pulled the position back to the edge; this lets it out again by
        // the reduced amount. An offset of +100 in a view of 550 ends 50 past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

// The velocity is kept, and LateUpdate continues from it.
void UIScrollView::OnEndDrag(PointerEventData& /*e*/) { dragging = false; }

void UIScrollView::OnEnable() {
    // Makes the next LateUpdate take a new baseline, so movement made while disabled does not
    // count as velocity or raise OnValueChanged.
    hasPrevious = false;
    velocity = Vector2(0);
}

void UIScrollView::OnDisable() {
    dragging = false;
    velocity = Vector2(0);
}

void UIScrollView::LateUpdate() {
    RectTransform* content = Content.Get();
    if (!content) return;
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    // The drag velocity below divides by dt.
    if (dt <= 0.f) return;
    if (!hasPrevious) {
        previousPosition = content->AnchoredPosition;
        hasPrevious = true;
    }
    const Vector2 offset = CalculateOffset(Vector2(0));
    if (!dragging && (offset != Vector2(0) || velocity != Vector2(0))) {
        Vector2 position = content->AnchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (Movement == ScrollMovement::Elastic && offset[axis] != 0.f) {
                // The spring's tail is slow: within half a unit (under a pixel), settle on the edge.
                if (std::abs(offset[axis]) < 0.5f && std::abs(velocity[axis]) < 5.f) {
                    position[axis] += offset[axis];
                    velocity[axis] = 0.f;
                    continue;
                }
                float speed = velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, Elasticity, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                velocity[axis] = speed;
            } else if (Inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 falls to about 135 after one second however many frames
                // that took.
                velocity[axis] *= std::pow(DecelerationRate, dt);
                if (std::abs(velocity[axis]) < 1.f) velocity[axis] = 0.f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.f;
            }
        }
        // Corrects the glide before it is written, so clamped content never shows beyond the edge.
        if (Movement == ScrollMovement::Clamped) position += CalculateOffset(position - content->AnchoredPosition);
        SetContentPosition(position);
    }
    if (dragging && Inertia) {
        const Vector2 newVelocity = (content->AnchoredPosition - previousPosition) / dt;
        // Blends in a share of the newest speed, about a sixth at 60 frames a second, so one
        // uneven frame does not decide the glide after release. From 0.1 seconds upwards the new
        // speed replaces the old one.
        velocity = glm::mix(velocity, newVelocity, std::min(1.f, dt * 10.f));
    }
    // Comparing positions catches every cause of movement, including the setters. The baseline is
    // stored before the event, so a handler that moves the content is reported in the next frame.
    if (content->AnchoredPosition != previousPosition) {
        previousPosition = content->AnchoredPosition;
        OnValueChanged.Raise(NormalizedPosition());
    }
}

}  // namespace hideout
