#pragma once
// The objects that make up one weapon on one body model (the gun in the hand, a tank on the
// back...), indexed by the gun record's Id.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hideout {

struct WeaponEquipObject {
    std::vector<Handle<GameObject>> objects;
};

}  // namespace hideout
