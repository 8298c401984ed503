/*
 * Queues scene loads and unloads and carries them out in batches, filling each scene through the
 * builder registered for its index. A request is checked at once and refused with null; an
 * accepted one waits until ProcessPending runs it and completes its operation. While a builder
 * runs, new root objects go to its scene and stay asleep, and Build wakes them together
 * afterwards. The active pointer refers into the scenes list, so Unload picks a new active scene
 * before it frees the old one.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

// The world is itself still being constructed when it creates this manager, so the constructor
// keeps the reference and calls nothing on it. The two special scenes stay out of the scenes list,
// so lookups by index don't find them.
SceneManager::SceneManager(World& w)
    : world(w),
      persistentOwned(std::make_unique<Scene>()),
      templatesOwned(std::make_unique<Scene>()),
      persistent(persistentOwned.get()),
      templates(templatesOwned.get()) {
    persistent->Name = "DontDestroyOnLoad";
    persistent->Kind = SceneKind::Persistent;
    persistent->IsLoaded = true;
    persistent->Handle = nextHandle++;
    templates->Name = "Templates";
    templates->Kind = SceneKind::Templates;
    templates->IsLoaded = true;
    templates->Handle = nextHandle++;
    // The main scene (index 0) exists from the start; the game fills it at start-up.
    active = NewScene(0, "Main", SceneKind::Regular);
    active->IsLoaded = true;
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::NewScene(int buildIndex, std::string name, SceneKind kind) {
    auto s = std::make_unique<Scene>();
    s->BuildIndex = buildIndex;
    s->Name = std::move(name);
    s->Kind = kind;
    s->Handle = nextHandle++;
    scenes.push_back(std::move(s));
    return scenes.back().get();
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    builders[buildIndex] = {std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({true, buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    if (!GetSceneByBuildIndex(buildIndex)) {
        Log::Error("Scene to unload is invalid: no scene with build index " + std::to_string(buildIndex) +
                   " is loaded");
        return nullptr;
    }
    if (LoadedScenes().size() <= 1) {
        Log::Error("Unloading the last loaded scene " + std::to_string(buildIndex) + " is not supported");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({false, buildIndex, LoadSceneMode::Additive, op});
    return op;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes)
        if (s->IsLoaded && s->BuildIndex == buildIndex) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes)
        if (s->IsLoaded) out.push_back(s.get());
    return out;
}

void SceneManager::SetActiveScene(Scene* s) {
    if (s && s->IsLoaded && s->Kind == SceneKind::Regular) active = s;
}

Scene& SceneManager::CreationScene() const { return building ? *building : *active; }

void SceneManager::ProcessPending() {
    std::vector<Pending> batch;
    // Swapping the queue out first means that a request made by a builder or a completion handler
    // lands in the emptied list and waits for the next call.
    batch.swap(pending);
    for (auto& p : batch) {
        if (p.Load) {
            Build(p);
        } else if (Scene* s = GetSceneByBuildIndex(p.BuildIndex)) {
            Unload(*s);
        }
        // An unload whose scene has gone in the meantime still completes, so code waiting on the
        // operation isn't left hanging.
        p.Op->Progress = 1.f;
        p.Op->IsDone = true;
        p.Op->Completed.Raise();
    }
}

void SceneManager::Build(const Pending& p) {
    if (p.Mode == LoadSceneMode::Single)
        for (Scene* s : LoadedScenes()) Unload(*s);
    auto& [name, builder] = builders.at(p.BuildIndex);
    Scene* s = NewScene(p.BuildIndex, name, SceneKind::Regular);
    s->Building = true;
    Scene* previousBuilding = building;
    building = s;
    builder(world, *s);
    building = previousBuilding;
    s->Building = false;
    // Lookups by index skip the scene up to this point, so they don't return it half built.
    s->IsLoaded = true;
    if (!active || !active->IsLoaded) active = s;
    // Now the whole scene exists: wake it, root by root, in creation order.
    std::vector<Handle<GameObject>> roots(s->Roots.begin(), s->Roots.end());
    for (auto& moved : movedOutWhileBuilding) roots.push_back(moved);
    movedOutWhileBuilding.clear();
    // Roots moved to the persistent scene were appended at the end; sorting by instance ID
    // restores creation order, so roots 5 and 9 with a moved 7 wake as 5, 7, 9. Destroyed ones
    // count as 0, come first and are skipped below.
    std::sort(roots.begin(), roots.end(),
              [](const auto& a, const auto& b) { return (a ? a->GetInstanceID() : 0) < (b ? b->GetInstanceID() : 0); });
    for (auto& r : roots)
        if (r && r->ActiveSelf() && !r->ActiveInHierarchy()) world.ActivateTree(*r);
    Log::Info("Loaded scene " + std::to_string(p.BuildIndex));
    SceneLoaded.Raise(*s);
}

void SceneManager::WakeWithSceneBeingBuilt(GameObject& root) { movedOutWhileBuilding.emplace_back(&root); }

void SceneManager::Unload(Scene& s) {
    // Destroying a root erases it from s.Roots, and its callbacks may destroy other roots, so the
    // loop walks a copy made of handles.
    std::vector<Handle<GameObject>> roots(s.Roots.begin(), s.Roots.end());
    for (auto& r : roots)
        if (r) world.Destroy(r.Get());
    s.IsLoaded = false;
    // Copied now because the erase below frees s, and the event is raised after that.
    const int index = s.BuildIndex;
    Scene* raw = &s;
    if (active == raw) {
        active = nullptr;
        for (const auto& other : scenes)
            if (other->IsLoaded && other.get() != raw) {
                active = other.get();
                break;
            }
    }
    std::erase_if(scenes, [&](const auto& p) { return p.get() == raw; });
    if (!active) {
        // Never leave the world without a place for new objects.
        active = NewScene(0, "Main", SceneKind::Regular);
        active->IsLoaded = true;
    }
    SceneUnloaded.Raise(index);
}

}  // namespace hideout
