/*
 * Turns the touch on one surface into steps: a press sets the starting point, each move raises its
 * distance from that point, and moves with no press before them are ignored.
 */
#include "ui/shop/ShopRotateInputKesto.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"

namespace hideout {

void ShopRotateInputKesto::OnPointerDown(PointerEventData& e) {
    lastTouchPosition = e.Position;
    isTouched = true;
}

void ShopRotateInputKesto::OnPointerMove(PointerEventData& e) {
    if (!isTouched) return;
    OnUpdateRotate.Raise(e.Position - lastTouchPosition);
    // Each report holds only its own step: down at x 100, moves to 110 and 125 raise 10 and 15.
    lastTouchPosition = e.Position;
}

void ShopRotateInputKesto::OnPointerUp(PointerEventData&) {
    isTouched = false;
    OnUpdateRotate.Raise(Vector2{0.f});
}

// A surface hidden under a finger may get no release, and a stale flag would let later moves turn
// the stage without a press.
void ShopRotateInputKesto::OnDisable() { isTouched = false; }

void ShopRotateInputKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("ShopRotateInput", {}, [](UIComponentSpec& spec) { spec.Add<ShopRotateInputKesto>(); });
}

}  // namespace hideout
