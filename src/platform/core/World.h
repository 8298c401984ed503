#pragma once
// The world: every object, the frame loop and the per-world services (clock, random, scenes,
// routines, scheduled calls, resources, and whatever the other platform modules attach).
//
// One frame runs these phases in order:
//   Input      main-thread queue (completions posted by other threads), scene and resource
//              completions, input hooks
//   Update     pending Start calls, then every Update in creation order
//   Routines   routines, then scheduled calls
//   Tweens, Physics (contacts), LateUpdate, Animation, Render hooks
// and frees the objects destroyed during the frame at its end.
//
// A suspended world (a full-screen ad covers the game, as on a phone) runs only the Input and
// Render phases of a frame: posted work and SDK completions still arrive and the screen is still
// drawn, unscaled time advances, but game time stands still and nothing of the game moves.
//
// Tests build a fresh World each; nothing of one world survives into the next.
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invoker.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WallClock.h"

namespace hideout {

enum class Phase { Input, Update, Routines, Tweens, Physics, LateUpdate, Animation, Render, Count };

// A per-world facility (tweens, physics, audio...). Created on first use by World::Service<T>(),
// destroyed with the world after every object, in reverse order of creation.
class WorldService {
public:
    virtual ~WorldService() = default;
};

struct WorldOptions {
    uint64_t Seed = 1;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created and still alive (for static helpers of game code).
    static World* Current();

    FrameClock& GetTime() { return clock; }
    const FrameClock& GetTime() const { return clock; }
    WallClock& GetWallClock() { return wallClock; }
    Random& GetRandom() { return random; }
    Resources& GetResources() { return resources; }
    SceneManager& GetScenes() { return *scenes; }
    RoutineRunner& GetRoutines() { return routines; }
    Invoker& GetInvoker() { return invoker; }

    // --- objects ---------------------------------------------------------------------------
    // A new active object in the creation scene (or under `parent`).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A template: kept in the template scene, never runs, only cloned.
    GameObject* CreateTemplate(std::string name);
    // Clones a tree. References inside the tree are re-pointed to the clone's objects; an active
    // clone has run Awake and OnEnable before it is returned.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Handles read as none at once; memory is freed at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Moves the object's root into the persistent scene, which no scene load or unload touches.
    void DontDestroyOnLoad(GameObject* object);
    // First active object with that name (roots and children), or null.
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    size_t ObjectCount() const { return owned.size(); }
    size_t ComponentCount() const;

    // --- the frame -------------------------------------------------------------------------
    // Runs one frame that lasted `realSeconds` (clamped by the clock).
    void Step(double realSeconds);
    // Raises OnApplicationPause(paused) on every active component.
    void SetApplicationPause(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }
    // While suspended a frame runs the Input phase (posted work, scene and resource completions,
    // input hooks) and the Render phase only. Unscaled time and the frame count advance; game
    // time does not (DeltaTime 0, TimeScale kept); pending Start calls, Update, routines,
    // scheduled calls, tweens, physics, LateUpdate and animation wait. Takes effect at once: a
    // change made during the Input phase decides the rest of that frame.
    void SetSuspended(bool on) { suspended = on; }
    bool IsSuspended() const { return suspended; }

    // Hooks run in their phase, lower order first, then in the order added.
    int AddPhaseHook(Phase phase, std::function<void()> fn, int order = 0);
    void RemovePhaseHook(int id);

    // Thread-safe: queues work to run on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);

    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void Register(GameObject* go, Transform* parent);
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AwakeAndEnable(Component& c);
    void RegisterComponent(Component& c);
    void QueueStart(Component& c);
    void DestroyTree(GameObject& root);
    // Stops a component's routines and calls, runs OnDisable and OnDestroy, and drops it from
    // the update list; its handles read as none afterwards.
    void TearDown(Component& c);
    GameObject* CloneNode(const GameObject& src, Transform* parent);
    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(Phase p);
    void DrainPosted();
    void EndFrame();
    void SetSceneRecursive(GameObject& go, Scene* s);

    FrameClock clock;
    WallClock wallClock{clock};
    Random random;
    Resources resources;
    std::unique_ptr<SceneManager> scenes;
    RoutineRunner routines{*this};
    Invoker invoker{*this};

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned;
    std::vector<Component*> updateList;  // creation order; null where destroyed
    std::vector<Handle<Component>> startQueue;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;

    struct Hook {
        int Id;
        Phase P;
        int Order;
        std::function<void()> Fn;
    };
    void InsertHook(Hook h);
    std::vector<Hook> hooks;
    std::vector<Hook> addedHooks;  // added while hooks were running
    int runningHooks = 0;
    int nextHookId = 1;

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;

    struct ServiceEntry {
        const std::type_info* Type;
        std::unique_ptr<WorldService> Instance;
    };
    std::vector<ServiceEntry> services;
    bool applicationPaused = false;
    bool suspended = false;
    World* previousCurrent = nullptr;
};

// --- templates -----------------------------------------------------------------------------

template <class T>
T* World::FindObjectOfType() const {
    for (Component* c : updateList)
        if (c && c->IsActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : updateList)
        if (c && c->IsActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T& World::Service() {
    static_assert(std::is_base_of_v<WorldService, T>);
    if (T* s = FindService<T>()) return *s;
    auto s = std::make_unique<T>(*this);
    T* raw = s.get();
    services.push_back({&typeid(T), std::move(s)});
    return *raw;
}

template <class T>
T* World::FindService() const {
    // Services are looked up every frame: the type's own record first (one per type in a program),
    // then by name (the same type seen through another shared library).
    const std::type_info* wanted = &typeid(T);
    for (const ServiceEntry& e : services)
        if (e.Type == wanted) return static_cast<T*>(e.Instance.get());
    for (const ServiceEntry& e : services)
        if (*e.Type == *wanted) return static_cast<T*>(e.Instance.get());
    return nullptr;
}

}  // namespace hideout
