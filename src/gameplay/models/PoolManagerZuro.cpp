/*
 * Keeps one list of instances per pool id, filled over several frames by a coroutine that Awake
 * starts. Requests reuse a free instance or fall back to MakeCopy, which set-up uses too, so
 * copies are linked to their manager in one place. The outer list grows as pools are built, and
 * its size tells a pool that is not ready from an id that does not exist.
 */
#include "gameplay/models/PoolManagerZuro.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

namespace {
// Instances returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<Handle<PoolableObjectControllerZuro>> kNoInstances;
}

void PoolManagerZuro::SetPoolObjectPrefabs(std::vector<PoolObjectSetting> settings) {
    if (setupStarted) {
        Log::Error("PoolManagerZuro: the pool settings cannot change once the pools are being built");
        return;
    }
    poolObjectPrefabs = std::move(settings);
}

void PoolManagerZuro::Awake() {
    Ins = this;
    setupStarted = true;
    StartCoroutine(SetUpPools());
}

void PoolManagerZuro::OnDestroy() {
    // A manager that woke later may have taken Ins over; destroying the older one must not clear
    // it.
    if (Ins == this) Ins = nullptr;
}

Routine PoolManagerZuro::SetUpPools() {
    co_await NextFrame{};
    for (size_t id = 0; id < poolObjectPrefabs.size(); ++id) {
        // A pool without a template still gets its empty list, otherwise later pools would slip to
        // a lower index than their id.
        objectsPool.emplace_back();
        const int count = poolObjectPrefabs[id].Prefab ? poolObjectPrefabs[id].InitNum : 0;
        for (int i = 0; i < count; ++i)
            if (PoolableObjectControllerZuro* copy = MakeCopy(static_cast<int>(id))) copy->TurnOffObject();
        co_await NextFrame{};
    }
    setupDone = true;
}

PoolableObjectControllerZuro* PoolManagerZuro::MakeCopy(int id) {
    const PoolableObjectControllerZuro* prefab = poolObjectPrefabs[static_cast<size_t>(id)].Prefab.Get();
    if (!prefab) return nullptr;
    GameObject* clone = GetWorld().Instantiate(prefab->GetGameObject(), &GetTransform());
    auto* copy = clone ? clone->GetComponent<PoolableObjectControllerZuro>() : nullptr;
    if (!copy) {
        Log::Error("PoolManagerZuro: the template of pool " + std::to_string(id) + " gave no pooled object");
        if (clone) GetWorld().Destroy(clone);
        return nullptr;
    }
    // TurnOffObject uses this link to come back to the manager that made the copy, even when Ins
    // points to another.
    copy->pool = this;
    objectsPool[static_cast<size_t>(id)].emplace_back(copy);
    return copy;
}

PoolableObjectControllerZuro* PoolManagerZuro::GetPoolObject(int id) {
    const std::string which = "PoolManagerZuro: pool " + std::to_string(id);
    if (id < 0 || id >= static_cast<int>(poolObjectPrefabs.size())) {
        Log::Error(which + " does not exist (" + std::to_string(poolObjectPrefabs.size()) + " pools)");
        return nullptr;
    }
    // With 28 settings and 5 pools built, id 5 stops here as not built yet, while id 28 was
    // already refused above.
    if (id >= static_cast<int>(objectsPool.size())) {
        Log::Error(which + " is not built yet");
        return nullptr;
    }
    for (const auto& instance : objectsPool[static_cast<size_t>(id)]) {
        PoolableObjectControllerZuro* object = instance.Get();
        if (object && object->IsFree()) {
            object->GetGameObject().SetActive(true);
            return object;
        }
    }
    if (!poolObjectPrefabs[static_cast<size_t>(id)].Prefab) {
        const std::string& name = poolObjectPrefabs[static_cast<size_t>(id)].PrefabName;
        Log::Error(which + " has no template" + (name.empty() ? std::string() : " ('" + name + "')"));
        return nullptr;
    }
    PoolableObjectControllerZuro* copy = MakeCopy(id);
    // A copy of an inactive template may start inactive, and the caller is promised an active one.
    if (copy && !copy->GetGameObject().ActiveSelf()) copy->GetGameObject().SetActive(true);
    return copy;
}

void PoolManagerZuro::RecycleAll() {
    // By index: an override's clean-up may take objects of its own and grow a list.
    for (size_t p = 0; p < objectsPool.size(); ++p)
        for (size_t i = 0; i < objectsPool[p].size(); ++i)
            if (PoolableObjectControllerZuro* object = objectsPool[p][i].Get()) object->TurnOffObject();
}

const std::vector<Handle<PoolableObjectControllerZuro>>& PoolManagerZuro::Instances(int id) const {
    if (id < 0 || id >= static_cast<int>(objectsPool.size())) return kNoInstances;
    return objectsPool[static_cast<size_t>(id)];
}

int PoolManagerZuro::InUseCount(int id) const {
    int n = 0;
    // Empty handles are not counted: ten entries with three active instances and one empty handle
    // give 3.
    for (const auto& instance : Instances(id))
        if (instance && !instance->IsFree()) ++n;
    return n;
}

}  // namespace hideout
