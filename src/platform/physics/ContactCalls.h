#pragma once
// Internal: calls a contact callback on every component of an object, safely against handlers
// that destroy components, deactivate the object or add components (those wait for the next).
#include <array>
#include <vector>

#include "platform/core/GameObject.h"

namespace hideout {

// Components of an active object, enabled or not, each while it and the object live and the
// object stays active. Objects with up to 16 components cost no allocation.
template <class Fn>
void CallComponents(GameObject& object, Fn fn) {
    constexpr size_t kInline = 16;
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    const auto& list = object.Components();
    std::array<Handle<Component>, kInline> inlineSnapshot;
    std::vector<Handle<Component>> bigSnapshot;
    Handle<Component>* snapshot = inlineSnapshot.data();
    if (list.size() > kInline) {
        bigSnapshot.resize(list.size());
        snapshot = bigSnapshot.data();
    }
    size_t count = 0;
    for (const auto& c : list)
        if (!c->IsDestroyed()) snapshot[count++] = Handle<Component>(c.get());
    for (size_t i = 0; i < count; ++i) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        if (Component* c = snapshot[i].Get()) fn(*c);
    }
}

}  // namespace hideout
