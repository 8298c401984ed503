#pragma once
// Templates by name: each name has a function that builds the template (World::CreateTemplate,
// a tree whose root carries a pooled class). Every world has one registry; it knows the model
// templates from the start (ModelPrefabs), and later code registers its own (bots, items,
// bullets) before the pool manager is given its settings:
//
//   PrefabRegistry::Of(world).Register("BotCollector", &BuildBotCollector);
//   auto table = PoolTable::Load(world.GetResources(), errors);
//   manager->SetPoolObjectPrefabs(PrefabRegistry::Of(world).BuildSettings(*table));
//
// A template is built once per world, on first request, and shared by every pool naming it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gameplay/models/PoolObjectSetting.h"
#include "gameplay/models/PoolTable.h"
#include "platform/core/World.h"

namespace hideout {

class GameObject;

class PrefabRegistry : public WorldService {
public:
    using Builder = std::function<GameObject*(World&)>;

    explicit PrefabRegistry(World& world);
    static PrefabRegistry& Of(World& world) { return world.Service<PrefabRegistry>(); }

    // Adds or replaces a builder (a template already built under that name stays).
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;

    // The template, built on first request; null with an error line when the name is unknown or
    // its builder gave nothing.
    GameObject* Template(const std::string& name);

    // One setting per row of the table. A row whose template is unknown gets an empty setting:
    // with `missing` given, its name is added there; without, an error line is written.
    // A row's RecycleTime is applied to an auto-recycling template.
    std::vector<PoolObjectSetting> BuildSettings(const PoolTable& table, std::vector<std::string>* missing = nullptr);

private:
    World& world;
    std::map<std::string, Builder> builders;
    std::map<std::string, Handle<GameObject>> built;
};

}  // namespace hideout
