#pragma once
// Implemented by components that react to presses (buttons, input fields, event triggers, game
// widgets). The press target of a touch is the nearest enabled handler at or above the topmost
// element under the finger; it receives every event of that press:
//   OnPointerDown   the finger went down on it
//   OnPointerMove   the finger moved while held (Inside says whether it is still over it)
//   OnPointerUp     the finger lifted, anywhere (also when the touch is cancelled)
//   OnPointerClick  after OnPointerUp, when it lifted over it and no drag began
#include "platform/ui/PointerEventData.h"

namespace hideout {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(PointerEventData& /*e*/) {}
    virtual void OnPointerMove(PointerEventData& /*e*/) {}
    virtual void OnPointerUp(PointerEventData& /*e*/) {}
    virtual void OnPointerClick(PointerEventData& /*e*/) {}
};

}  // namespace hideout
