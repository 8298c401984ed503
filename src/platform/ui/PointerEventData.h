#pragma once
// What a pointer event tells the element receiving it. Positions are screen pixels with the
// origin at the bottom-left corner, like touches. Valid only during the call.
#include "platform/core/MathTypes.h"

namespace hideout {

class GameObject;

struct PointerEventData {
    int FingerId = 0;
    Vector2 Position{0};
    // Movement since the previous event of this press.
    Vector2 Delta{0};
    // Where the finger went down.
    Vector2 PressPosition{0};
    // The object that received the pointer-down of this press (the press target), and the
    // topmost object under the pointer now (null when nothing of the UI is there).
    GameObject* PressTarget = nullptr;
    GameObject* Hovered = nullptr;
    // True while the pointer is over the press target (its object or one below it).
    bool Inside = false;
    // A drag began (the finger moved past the drag threshold with a drag handler above the press).
    bool Dragging = false;
    // Cleared when a drag begins: a release then is no click.
    bool EligibleForClick = true;
    // Pressed by the automation hook rather than a finger.
    bool Synthetic = false;
};

}  // namespace hideout
