#pragma once
// The transparent touch surface over the shop's stage: a finger that goes down and moves reports
// each move (current - last position, screen pixels) through OnUpdateRotate; lifting it reports
// (0, 0). The stage turns by the horizontal part.
//
// Template kind "ShopRotateInput" on an element with a graphic that takes touches.
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/PointerHandler.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIComponentTypes;

class ShopRotateInputKesto : public BaseUIComp, public IPointerHandler {
public:
    Event<Vector2> OnUpdateRotate;
    Vector2 lastTouchPosition{0.f};
    bool isTouched = false;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerMove(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);
};

}  // namespace hideout
