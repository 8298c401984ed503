/*
 * Loads the pool table, turns its rows into settings through the world's PrefabRegistry, and moves
 * them into a manager on a new object. A table that does not load ends the work before any object
 * is made.
 */
#include "gameplay/models/StandardPools.h"

#include <string>
#include <vector>

#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

PoolManagerZuro* StandardPools::Create(World& world) {
    std::vector<std::string> errors, missing;
    auto table = PoolTable::Load(world.GetResources(), errors);
    if (!table) {
        Log::Error("StandardPools: the pool table does not load: {}", errors.empty() ? "" : errors.front());
        return nullptr;
    }
    std::vector<PoolObjectSetting> settings = PrefabRegistry::Of(world).BuildSettings(*table, &missing);
    if (!missing.empty()) {
        std::string names;
        // The separator is added only once something is in the string, so A and B give "A, B".
        for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
        Log::Info("Pools without a template in this program: {}", names);
    }
    GameObject* object = world.CreateGameObject("Pools");
    // The object stays inactive while the manager is added, and is activated only when the
    // component already has its settings.
    object->SetActive(false);
    auto* manager = object->AddComponent<PoolManagerZuro>(std::move(settings));
    object->SetActive(true);
    return manager;
}

}  // namespace hideout
