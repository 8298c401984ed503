/*
 * Turns touches into pointer and drag calls on interface elements. Process finds what lies under
 * each touch, opens a press when the finger goes down, updates it on moves and removes it at the
 * end. A press remembers the components found at the start, so later events reach them even after
 * the finger slides elsewhere. Passing the drag threshold turns the press into a drag and rules
 * out its click. Tap sends down, up and click to an element without opening a press.
 */
#include "platform/ui/UIPointerRouter.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UISystem.h"

namespace hideout {

namespace {

// The handles hold components, while the handler interfaces are separate bases, hence the
// cross-cast. If the handle yields null, so does the cast.
IPointerHandler* AsPointer(const Handle<Component>& h) { return dynamic_cast<IPointerHandler*>(h.Get()); }
IDragHandler* AsDrag(const Handle<Component>& h) { return dynamic_cast<IDragHandler*>(h.Get()); }

bool IsUnder(const GameObject* object, const Component* target) {
    return object && target && object->transform.IsChildOf(target->GetTransform());
}

}  // namespace

GameObject* UIPointerRouter::Hit(const Vector2& p) const { return ui.Raycast(p); }

bool UIPointerRouter::IsOver(int fingerId, const Vector2& position, int64_t frame) const {
    // One answer per finger and frame, shared with Process, which writes the same entry. A second
    // query in the same frame therefore ignores `position`.
    Over& o = over[fingerId];
    if (o.Frame != frame) o = {frame, Hit(position) != nullptr};
    return o.Value;
}

void UIPointerRouter::Process(const std::vector<Touch>& touches, int64_t frame) {
    for (const Touch& t : touches) {
        GameObject* top = Hit(t.Position);
        over[t.FingerId] = {frame, top != nullptr};
        auto it = presses.find(t.FingerId);
        switch (t.Phase) {
            case TouchPhase::Began:
                Began(t, top);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it != presses.end()) Moved(t, top, it->second);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it != presses.end()) {
                    // Copied and erased before the callbacks run, so they work on a press that no
                    // longer depends on the map.
                    Press press = it->second;
                    presses.erase(it);
                    Ended(t, top, press, t.Phase == TouchPhase::Canceled);
                }
                break;
        }
    }
    // A finger that vanished without ending (the input was reset) leaves no press behind.
    std::erase_if(presses, [&](const auto& p) {
        for (const Touch& t : touches)
            if (t.FingerId == p.first) return false;
        return true;
    });
}

void UIPointerRouter::Began(const Touch& t, GameObject* top) {
    // A touch outside the field being edited ends the editing.
    if (UIInputField* focused = ui.FocusedField(); focused && !IsUnder(top, focused)) ui.SetFocus(nullptr);
    Press press;
    press.PressPosition = press.Last = t.Position;
    // Looked up separately: the component that takes the click and the one that takes the drag may
    // differ, and each gets its own events.
    auto* target = UIRaycaster::FindHandler<IPointerHandler>(top);
    auto* drag = UIRaycaster::FindHandler<IDragHandler>(top);
    press.Target = dynamic_cast<Component*>(target);
    press.Drag = dynamic_cast<Component*>(drag);
    // Stored before the handlers are called, so the press already exists while they run.
    presses[t.FingerId] = press;

    PointerEventData e;
    e.FingerId = t.FingerId;
    e.Position = e.PressPosition = t.Position;
    e.Hovered = top;
    e.PressTarget = press.Target ? &press.Target->GetGameObject() : nullptr;
    e.Inside = top != nullptr;
    if (drag) drag->OnInitializePotentialDrag(e);
    if (target) target->OnPointerDown(e);
}

// The event of a finger that is already pressed: where it is, how far it moved, what it is over.
PointerEventData UIPointerRouter::EventFor(const Touch& t, GameObject* top, const Press& press) {
    PointerEventData e;
    e.FingerId = t.FingerId;
    e.Position = t.Position;
    // Movement since the last handled position, not since the press began.
    e.Delta = t.Position - press.Last;
    e.PressPosition = press.PressPosition;
    e.Hovered = top;
    e.PressTarget = press.Target ? &press.Target->GetGameObject() : nullptr;
    // True over the pressed component's object or a child of it. In Began any hit counts as
    // inside.
    e.Inside = IsUnder(top, press.Target.Get());
    return e;
}

void UIPointerRouter::Moved(const Touch& t, GameObject* top, Press& press) {
    if (t.Phase == TouchPhase::Stationary || t.Position == press.Last) return;
    // Must be built before Last is overwritten, or Delta would be zero.
    PointerEventData e = EventFor(t, top, press);
    press.Last = t.Position;
    if (IDragHandler* drag = AsDrag(press.Drag)) {
        // Distance is taken from the press position, so many small steps add up to a drag. The
        // move that crosses the threshold raises both OnBeginDrag and OnDrag.
        if (!press.Dragging && glm::length(t.Position - press.PressPosition) >= DragThreshold) {
            press.Dragging = true;
            // Never set back during the press: returning to the starting point does not bring the
            // click back.
            press.Eligible = false;
            e.Dragging = true;
            e.EligibleForClick = false;
            drag->OnBeginDrag(e);
        }
        if (press.Dragging) {
            e.Dragging = true;
            e.EligibleForClick = false;
            // Resolved again because OnBeginDrag may have destroyed the component.
            if (IDragHandler* d = AsDrag(press.Drag)) d->OnDrag(e);
        }
    }
    // The pressed element keeps getting moves during a drag, with Dragging set and the click ruled
    // out.
    if (IPointerHandler* target = AsPointer(press.Target)) target->OnPointerMove(e);
}

void UIPointerRouter::Ended(const Touch& t, GameObject* top, Press& press, bool canceled) {
    PointerEventData e = EventFor(t, top, press);
    e.Dragging = press.Dragging;
    // A cancelled touch still raises OnPointerUp, but no click.
    e.EligibleForClick = press.Eligible && !canceled;
    if (IPointerHandler* target = AsPointer(press.Target)) {
        target->OnPointerUp(e);
        // A click also needs the release to be over the target; sliding off before lifting gives
        // only OnPointerUp.
        if (e.EligibleForClick && e.Inside)
            if (IPointerHandler* still = AsPointer(press.Target)) still->OnPointerClick(e);
    }
    // Comes after up and click, and for cancelled touches too, so a drag handler that still exists
    // learns that its drag is over.
    if (press.Dragging)
        if (IDragHandler* drag = AsDrag(press.Drag)) drag->OnEndDrag(e);
}

void UIPointerRouter::Tap(GameObject& element, const Vector2& p) {
    // Same rule as in Began: tapping outside the edited field ends its editing first.
    if (UIInputField* focused = ui.FocusedField(); focused && !IsUnder(&element, focused)) ui.SetFocus(nullptr);
    auto* target = UIRaycaster::FindHandler<IPointerHandler>(&element);
    if (!target) return;
    Handle<Component> handle(dynamic_cast<Component*>(target));
    PointerEventData e;
    e.FingerId = -1;
    e.Position = e.PressPosition = p;
    e.Hovered = &element;
    e.PressTarget = &handle->GetGameObject();
    // Set without a hit test, so the element gets its click even when another graphic covers it.
    e.Inside = true;
    e.Synthetic = true;
    target->OnPointerDown(e);
    // Each call may destroy or hide the target: check it again before the next.
    if (IPointerHandler* h = AsPointer(handle)) h->OnPointerUp(e);
    if (IPointerHandler* h = AsPointer(handle)) h->OnPointerClick(e);
}

}  // namespace hideout
