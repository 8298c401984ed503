#pragma once
// One pool of the object pool: the template its instances are copied from and how many copies
// are made in advance. The settings list's index is the pool id (assets/data/pools.json).
#include <string>

#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "platform/core/Object.h"

namespace hideout {

struct PoolObjectSetting {
    // A template object (World::CreateTemplate) whose root carries the pooled class; none leaves
    // the pool empty (a request for it logs an error and returns none).
    Handle<PoolableObjectControllerZuro> Prefab;
    int InitNum = 0;
    // The template's name in the prefab registry, for messages.
    std::string PrefabName;
};

}  // namespace hideout
