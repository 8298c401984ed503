#pragma once
// Implemented by components that follow a dragging finger (scroll views, sliders, the shop's
// turning stage). The drag target of a touch is the nearest enabled handler at or above the
// topmost element under the finger, found when it goes down:
//   OnInitializePotentialDrag   the finger went down (a scroll view stops its inertia here)
//   OnBeginDrag                 it moved farther than the drag threshold from where it went down
//   OnDrag                      every move after that
//   OnEndDrag                   it lifted or was cancelled after a drag began
// Once a drag begins the press is no longer a click.
#include "platform/ui/PointerEventData.h"

namespace hideout {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(PointerEventData& /*e*/) {}
    virtual void OnDrag(PointerEventData& /*e*/) {}
    virtual void OnEndDrag(PointerEventData& /*e*/) {}
};

}  // namespace hideout
