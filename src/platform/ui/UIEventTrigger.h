#pragma once
// Pointer events of any element as callback lists, for elements that are not buttons (a touch
// surface that turns the shop's stage, a tutorial panel that closes on any tap). The element
// needs a graphic that takes touches (an Image, transparent if need be).
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace hideout {

class UIEventTrigger : public Component, public IPointerHandler {
public:
    Event<const PointerEventData&> OnDown;
    Event<const PointerEventData&> OnMove;
    Event<const PointerEventData&> OnUp;
    Event<const PointerEventData&> OnClick;

    void OnPointerDown(PointerEventData& e) override { OnDown.Raise(e); }
    void OnPointerMove(PointerEventData& e) override { OnMove.Raise(e); }
    void OnPointerUp(PointerEventData& e) override { OnUp.Raise(e); }
    void OnPointerClick(PointerEventData& e) override { OnClick.Raise(e); }
};

}  // namespace hideout
