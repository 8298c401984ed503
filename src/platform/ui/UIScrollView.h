#pragma once
// A viewport over a larger content rectangle that the finger drags, horizontally, vertically or
// both. Released, the content keeps moving and slows down (inertia: the velocity is multiplied by
// DecelerationRate every second, and stops below one unit a second); dragged past an edge it
// stretches with growing resistance and springs back when let go (Elastic, Elasticity seconds to
// settle), or stops at the edge (Clamped), or goes anywhere (Unrestricted).
//
// NormalizedPosition: x 0 shows the content's left edge, 1 its right edge; y 0 its bottom, 1 its
// top (a list read from the top starts at y = 1). OnValueChanged gets it whenever the content
// moved during the frame. Time is real time, so lists keep moving while the game is paused.
//
// The viewport (this element unless set) should clip its content (a RectMask) and take touches
// (an Image, transparent if need be) so a drag between the items still scrolls. Buttons inside
// work as usual: a drag that begins on one scrolls instead of clicking it.
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectTransform.h"

namespace hideout {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class UIScrollView : public Component, public IDragHandler {
public:
    Handle<RectTransform> Content;
    // Null: this element.
    Handle<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Elastic;
    // Seconds the spring takes to pull an overstretched content back.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // Fraction of the velocity kept after one second.
    float DecelerationRate = 0.135f;

    Event<Vector2> OnValueChanged;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Canvas units a second.
    const Vector2& Velocity() const { return velocity; }
    void StopMovement() { velocity = Vector2(0); }
    bool IsDragging() const { return dragging; }
    // Sets the content's size (canvas units).
    void SetContentSize(const Vector2& size);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Units the content must move to be back inside the viewport if it moved by `delta` first.
    Vector2 CalculateOffset(const Vector2& delta) const;
    // Screen pixels per viewport unit.
    Vector2 ViewScale() const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);

    Vector2 velocity{0};
    bool dragging = false;
    Vector2 pointerStart{0};
    Vector2 contentStart{0};
    Vector2 previousPosition{0};
    bool hasPrevious = false;
};

}  // namespace hideout
