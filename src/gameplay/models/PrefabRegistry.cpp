/*
 * Serves two maps kept under the same names: builder functions, and the templates those builders
 * have already made. Register and Has touch only the first; Template looks in the second and falls
 * back to running the builder. BuildSettings walks the pool table, resolves each prefab name
 * through Has and Template, and hands back settings in the order of the rows.
 */
#include "gameplay/models/PrefabRegistry.h"

#include "gameplay/models/AutoRecycleObjectZuro.h"
#include "gameplay/models/ModelPrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hideout {

PrefabRegistry::PrefabRegistry(World& w) : world(w) { ModelPrefabs::RegisterAll(*this); }

void PrefabRegistry::Register(const std::string& name, Builder builder) {
    if (name.empty() || !builder) {
        Log::Error("PrefabRegistry: a template needs a name and a builder");
        return;
    }
    builders[name] = std::move(builder);
}

bool PrefabRegistry::Has(const std::string& name) const { return builders.count(name) > 0; }

// The names come out sorted, because std::map iterates in key order, whatever the order of
// registration.
std::vector<std::string> PrefabRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders) out.push_back(name);
    return out;
}

GameObject* PrefabRegistry::Template(const std::string& name) {
    // An entry whose handle is no longer live falls through, so the builder runs again and its
    // result replaces the old entry.
    if (auto it = built.find(name); it != built.end() && it->second) return it->second.Get();
    auto b = builders.find(name);
    if (b == builders.end()) {
        Log::Error("PrefabRegistry: no template named '" + name + "'");
        return nullptr;
    }
    GameObject* t = b->second(world);
    if (!t) {
        Log::Error("PrefabRegistry: the builder of '" + name + "' made nothing");
        return nullptr;
    }
    // Stored only after a successful build, so a builder that returned null is tried again at the
    // next request.
    built[name] = t;
    return t;
}

std::vector<PoolObjectSetting> PrefabRegistry::BuildSettings(const PoolTable& table,
                                                             std::vector<std::string>* missing) {
    std::vector<PoolObjectSetting> settings;
    for (const PoolTableRow& row : table.Rows()) {
        PoolObjectSetting s;
        s.InitNum = row.InitNum;
        s.PrefabName = row.Prefab;
        // The row still gets a setting with its name and InitNum, so settings[i] belongs to row i.
        // Two rows with the same unknown name add that name to the list twice.
        if (!Has(row.Prefab)) {
            if (missing)
                missing->push_back(row.Prefab);
            else
                Log::Error("PrefabRegistry: pool " + std::to_string(row.Id) + " names the template '" + row.Prefab +
                           "', which nothing registered");
            settings.push_back(std::move(s));
            continue;
        }
        GameObject* t = Template(row.Prefab);
        auto* pooled = t ? t->GetComponent<PoolableObjectControllerZuro>() : nullptr;
        // A null template has already been logged by Template, so only a template without the
        // component is reported here.
        if (t && !pooled)
            Log::Error("PrefabRegistry: the template '" + row.Prefab + "' of pool " + std::to_string(row.Id) +
                       " has no pooled class on its root");
        // The time goes to the shared template, not to the setting: if two rows name one prefab
        // with times 2 and 5, the later 5 is set last.
        if (pooled && row.RecycleTime) {
            if (auto* recycling = dynamic_cast<AutoRecycleObjectZuro*>(pooled))
                recycling->SetRecycleTime(*row.RecycleTime);
            else
                Log::Error("PrefabRegistry: pool " + std::to_string(row.Id) + " gives a RecycleTime to '" + row.Prefab +
                           "', which does not return itself");
        }
        s.Prefab = pooled;
        settings.push_back(std::move(s));
    }
    return settings;
}

}  // namespace hideout
