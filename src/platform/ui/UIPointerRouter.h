#pragma once
// Turns the frame's touches into pointer events (see PointerHandler.h and DragHandler.h): one
// press per finger, from Began to Ended or Canceled, each with its press target and drag target
// fixed when the finger went down. Also remembers, per finger, whether it is over an element
// that takes touches this frame.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/input/Touch.h"
#include "platform/ui/PointerEventData.h"

namespace hideout {

class Component;
class GameObject;
class UISystem;

class UIPointerRouter {
public:
    explicit UIPointerRouter(UISystem& ui) : ui(ui) {}

    // Pixels the finger must move from where it went down before a drag begins.
    float DragThreshold = 10.f;

    void Process(const std::vector<Touch>& touches, int64_t frame);
    // Presses the element as a finger would (down, up, click), at once.
    void Tap(GameObject& element, const Vector2& screenPoint);
    // Whether the finger is over an element that takes touches; computed on demand if this
    // frame's touches have not been processed yet.
    bool IsOver(int fingerId, const Vector2& position, int64_t frame) const;
    // Fingers currently holding a press.
    size_t PressCount() const { return presses.size(); }

private:
    struct Press {
        Handle<Component> Target;
        Handle<Component> Drag;
        Vector2 PressPosition{0};
        Vector2 Last{0};
        bool Dragging = false;
        bool Eligible = true;
    };
    struct Over {
        int64_t Frame = -1;
        bool Value = false;
    };

    GameObject* Hit(const Vector2& p) const;
    void Began(const Touch& t, GameObject* top);
    static PointerEventData EventFor(const Touch& t, GameObject* top, const Press& press);
    void Moved(const Touch& t, GameObject* top, Press& press);
    void Ended(const Touch& t, GameObject* top, Press& press, bool canceled);

    UISystem& ui;
    std::map<int, Press> presses;
    mutable std::map<int, Over> over;
};

}  // namespace hideout
