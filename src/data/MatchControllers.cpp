/*
 * Looks up and clears the controller slots, one per mode.
 */
#include "data/MatchControllers.h"

namespace hideout {

void MatchControllers::Unregister(GameMode mode, const Component& controller) {
    Handle<Component>& slot = slots[Index(mode)];
    // An old controller leaving late must not remove its replacement.
    if (slot.Get() == &controller) slot = {};
}

IMatchController* MatchControllers::For(GameMode mode) const {
    Component* c = slots[Index(mode)].Get();
    return c ? dynamic_cast<IMatchController*>(c) : nullptr;
}

}  // namespace hideout
