/*
 * Registers the Hunt's prefabs, turns the pool table into pool settings and creates the pool
 * manager before the Hunt's own scene parts are built on top.
 */
#include "app/MainScene.h"

#include <string>
#include <vector>

#include "gameplay/hunt/HuntPrefabs.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

HuntMainScene::Parts MainScene::Build(World& world) {
    auto& registry = PrefabRegistry::Of(world);
    HuntPrefabs::RegisterAll(registry);
    std::vector<std::string> errors, missing;
    std::vector<PoolObjectSetting> settings;
    // Without a table the settings stay empty and the pool manager still gets made; the errors are
    // logged below.
    if (auto table = PoolTable::Load(world.GetResources(), errors)) settings = registry.BuildSettings(*table, &missing);
    for (const std::string& e : errors) Log::Error(e);
    if (!missing.empty()) {
        std::string names;
        for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
        Log::Info("Pools without a template yet (their modes are not built): " + names);
    }
    GameObject* pools = world.CreateGameObject("Pools");
    // Inactive while the manager is added, so it wakes at the switch-on below.
    pools->SetActive(false);
    pools->AddComponent<PoolManagerZuro>(std::move(settings));
    pools->SetActive(true);
    return HuntMainScene::Build(world);
}

}  // namespace hideout
