#pragma once
// The object pool: for each pool id, the instances of one template, in creation order. An
// instance is in use while its own active flag is on and free while it is off.
//
//   auto* model = PoolManagerZuro::Ins->GetPoolObject<PlayerModelControllerZuro>(skin.PoolObjectId);
//   if (!model) return;   // a bad id or a pool not built yet: an error line, and none
//
// Set-up: when the manager first becomes active it waits one frame, then builds one pool a frame
// in id order (pool i exists i + 1 frames after the start): InitNum copies as children of the
// manager's object, each returned with TurnOffObject right away. A request takes the first free
// instance of the pool, or makes one more copy (not returned first: it starts as the template
// is, active); pools grow without limit and never shrink.
#include <string>
#include <vector>

#include "gameplay/models/PoolObjectSetting.h"
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hideout {

class PoolManagerZuro : public Component {
public:
    // The live manager: set when it wakes (the last one wins), cleared when it is destroyed.
    static inline PoolManagerZuro* Ins = nullptr;

    PoolManagerZuro() = default;
    explicit PoolManagerZuro(std::vector<PoolObjectSetting> settings) : poolObjectPrefabs(std::move(settings)) {}

    // The pools, index = pool id. Refused (error line) once the set-up has begun.
    void SetPoolObjectPrefabs(std::vector<PoolObjectSetting> settings);
    const std::vector<PoolObjectSetting>& PoolObjectPrefabs() const { return poolObjectPrefabs; }

    // An active instance of pool `id`, ready for the caller's set-up, or none (with an error line)
    // when the id has no pool, its pool is not built yet or has no template.
    PoolableObjectControllerZuro* GetPoolObject(int id);
    // The same, as the class the caller expects for that id; an instance of another class is
    // returned to its pool and none comes back (with an error line).
    template <class T>
    T* GetPoolObject(int id);

    // Returns every instance of every pool (TurnOffObject on each; free ones ignore it).
    void RecycleAll();

    // Pools built so far (== the number of settings once the set-up is done).
    int BuiltPools() const { return static_cast<int>(objectsPool.size()); }
    bool IsSetupDone() const { return setupDone; }
    // The instances of one pool in creation order (empty for an id without a pool yet).
    const std::vector<Handle<PoolableObjectControllerZuro>>& Instances(int id) const;
    // Instances of pool `id` in use / in all.
    int InUseCount(int id) const;

    void Awake() override;
    void OnDestroy() override;

private:
    Routine SetUpPools();
    PoolableObjectControllerZuro* MakeCopy(int id);

    std::vector<PoolObjectSetting> poolObjectPrefabs;
    std::vector<std::vector<Handle<PoolableObjectControllerZuro>>> objectsPool;
    bool setupStarted = false;
    bool setupDone = false;
};

template <class T>
T* PoolManagerZuro::GetPoolObject(int id) {
    PoolableObjectControllerZuro* object = GetPoolObject(id);
    if (!object) return nullptr;
    if (T* typed = dynamic_cast<T*>(object)) return typed;
    Log::Error("PoolManagerZuro: pool " + std::to_string(id) + " holds '" + object->GetGameObject().Name() +
               "', not the class the caller expects");
    object->TurnOffObject();
    return nullptr;
}

}  // namespace hideout
