/*
 * Owns the game objects, drives the life of their components and runs the frame. Creation links an
 * object under a parent or into a scene, activation wakes its components and queues their Start,
 * and destruction tears them down but parks their memory until the end of the frame, so pointers
 * held by running code stay usable. Callbacks may create, disable or destroy objects in the middle
 * of a pass, so the passes work on handles, swapped-out queues or indexes. Step fixes the order of
 * the phases, and later ones rely on earlier ones having run.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hideout {

namespace {
// The world created last. Each world remembers the one before it and puts it back when destroyed,
// so worlds can nest.
World* currentWorld = nullptr;

// Pre-order list of the objects of a subtree for which `include` holds; children of excluded
// objects are skipped.
template <class Pred>
void CollectTree(GameObject& root, std::vector<Handle<GameObject>>& out, Pred include) {
    if (!include(root)) return;
    out.emplace_back(&root);
    for (Transform* c : root.transform.Children()) CollectTree(c->GetGameObject(), out, include);
}
}  // namespace

World::World(WorldOptions options) : random(options.Seed), scenes(std::make_unique<SceneManager>(*this)) {
    previousCurrent = currentWorld;
    currentWorld = this;
    Log::Reset();
}

World::~World() {
    // Every object first (their OnDisable / OnDestroy may still use services), then services.
    std::vector<GameObject*> roots;
    for (const auto& [ptr, obj] : owned)
        if (!obj->transform.Parent()) roots.push_back(obj.get());
    // Destroy in a stable order: by identity (creation order).
    std::sort(roots.begin(), roots.end(),
              [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // A callback of one root may destroy a later one. The raw pointers survive that, because
    // destroyed objects are only moved to deadObjects until the clear below.
    for (GameObject* r : roots)
        if (!r->IsDestroyed()) Destroy(r);
    deadComponents.clear();
    deadObjects.clear();
    while (!services.empty()) services.pop_back();
    // Destroying the roots above edits the Roots list of their scenes, so the scenes have to
    // outlive the objects.
    scenes.reset();
    if (currentWorld == this) currentWorld = previousCurrent;
}

World* World::Current() { return currentWorld; }

size_t World::ComponentCount() const {
    return static_cast<size_t>(std::count_if(updateList.begin(), updateList.end(), [](Component* c) { return c; }));
}

// --- objects -----------------------------------------------------------------------------------

void World::Register(GameObject* go, Transform* parent) {
    owned.emplace(go, std::unique_ptr<GameObject>(go));
    if (parent) {
        go->transform.parent = parent;
        parent->children.push_back(&go->transform);
        go->scene = parent->GetGameObject().scene;
    } else {
        go->scene = &scenes->CreationScene();
        go->scene->Roots.push_back(go);
    }
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto* go = new GameObject(*this, std::move(name));
    Register(go, parent);
    // Under a scene that is still being built Runs() is false, so the object stays inactive until
    // SceneManager::Build activates the whole tree.
    const bool parentActive = parent ? parent->GetGameObject().ActiveInHierarchy() : go->scene->Runs();
    if (parentActive) go->activeInHierarchy = true;
    return go;
}

GameObject* World::CreateTemplate(std::string name) {
    auto* go = new GameObject(*this, std::move(name));
    owned.emplace(go, std::unique_ptr<GameObject>(go));
    go->scene = &scenes->TemplateScene();
    go->scene->Roots.push_back(go);
    return go;
}

void World::RegisterComponent(Component& c) {
    // The component remembers its slot so that TearDown can blank it without a search. EndFrame
    // must renumber the slots whenever it moves entries.
    c.updateIndex = static_cast<int>(updateList.size());
    updateList.push_back(&c);
}

GameObject* World::CloneNode(const GameObject& src, Transform* parent) {
    auto* go = new GameObject(*this, src);
    owned.emplace(go, std::unique_ptr<GameObject>(go));
    if (parent) {
        go->transform.parent = parent;
        parent->children.push_back(&go->transform);
    }
    for (const auto& c : src.components) {
        if (c->IsDestroyed()) continue;
        // Without a cloner there is no way to copy the component's concrete type, so the clone
        // goes on without it.
        if (!c->cloner) {
            Log::Error("Instantiate: a component of '" + src.Name() + "' cannot be copied and was left out");
            continue;
        }
        std::unique_ptr<Component> copy = c->cloner(*c);
        copy->gameObject = go;
        copy->cloner = c->cloner;
        RegisterComponent(*copy);
        go->components.push_back(std::move(copy));
    }
    for (const Transform* child : src.transform.Children()) CloneNode(child->GetGameObject(), &go->transform);
    return go;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    if (original.IsDestroyed()) {
        Log::Error("Instantiate: the object to clone has been destroyed");
        return nullptr;
    }
    // Pre-allocate the clone's anchors so copied handles can be re-pointed inside the tree.
    CloneContext ctx;
    std::vector<const GameObject*> stack{&original};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        ctx.Add(g->GetAnchor(), std::make_shared<Anchor>());
        for (const auto& c : g->components) ctx.Add(c->GetAnchor(), std::make_shared<Anchor>());
        for (const Transform* t : g->transform.Children()) stack.push_back(&t->GetGameObject());
    }
    GameObject* root;
    {
        CloneContext::Scope scope(ctx);
        // The root is cloned without a parent and linked only afterwards. This lets an object be
        // cloned under itself: linked at once, the clone would join the child list that CloneNode
        // is still walking. The clone context also ends here, before any Awake or OnEnable runs.
        root = CloneNode(original, nullptr);
    }
    Scene* s = parent ? parent->GetGameObject().scene : &scenes->CreationScene();
    if (parent) {
        root->transform.parent = parent;
        parent->children.push_back(&root->transform);
    } else {
        s->Roots.push_back(root);
    }
    SetSceneRecursive(*root, s);
    const bool parentActive = parent ? parent->GetGameObject().ActiveInHierarchy() : s->Runs();
    if (root->activeSelf && parentActive) ActivateTree(*root);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // Place before activation so OnEnable sees the final pose.
    GameObject* go = nullptr;
    const bool wasActive = original.ActiveSelf();
    auto& mutableOriginal = const_cast<GameObject&>(original);
    // The clone takes over activeSelf, so switching the original off for a moment keeps the inner
    // Instantiate from activating the copy. The original gets its value back before the null
    // check, so a failed clone leaves it unchanged, and the copy gets it through SetActive once it
    // is in place.
    mutableOriginal.activeSelf = false;
    go = Instantiate(original, parent);
    mutableOriginal.activeSelf = wasActive;
    if (!go) return nullptr;
    go->transform.SetPosition(position);
    go->transform.SetRotation(rotation);
    go->SetActive(wasActive);
    return go;
}

void World::SetSceneRecursive(GameObject& go, Scene* s) {
    // Each node keeps its own scene pointer, so moving a root means rewriting its whole subtree.
    go.scene = s;
    for (Transform* c : go.transform.Children()) SetSceneRecursive(c->GetGameObject(), s);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Scenes list only roots, so marking a child moves the whole tree it belongs to.
    GameObject& root = object->transform.Root()->GetGameObject();
    if (root.scene == &scenes->PersistentScene() || root.IsTemplate()) return;
    // Read before SetSceneRecursive overwrites the scene pointer, which is the only trace of where
    // the object came from.
    const bool fromSceneBeingBuilt = root.scene && root.scene->Building;
    if (root.scene) std::erase(root.scene->Roots, &root);
    scenes->PersistentScene().Roots.push_back(&root);
    SetSceneRecursive(root, &scenes->PersistentScene());
    // An object of a scene still being built wakes with the rest of that scene.
    if (fromSceneBeingBuilt)
        scenes->WakeWithSceneBeingBuilt(root);
    else if (root.activeSelf && !root.activeInHierarchy)
        ActivateTree(root);
}

GameObject* World::Find(const std::string& name) const {
    GameObject* best = nullptr;
    // The map is keyed by address, so its order says nothing about age. Taking the lowest instance
    // ID among the matches makes the oldest active object win on every run.
    for (const auto& [ptr, obj] : owned)
        if (obj->ActiveInHierarchy() && obj->Name() == name && (!best || obj->GetInstanceID() < best->GetInstanceID()))
            best = obj.get();
    return best;
}

// --- lifecycle -----------------------------------------------------------------------------------

void World::QueueStart(Component& c) {
    // A component switched off and on again before its first Start is still queued once, and one
    // that has started is not queued again.
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    startQueue.emplace_back(&c);
}

void World::AwakeAndEnable(Component& c) {
    if (!c.awoken) {
        // Set before the call, so a nested activation from inside Awake doesn't run it a second
        // time. Awake doesn't depend on the enabled flag; a disabled component on an active object
        // gets it too.
        c.awoken = true;
        c.Awake();
    }
    // Awake may have destroyed or disabled the component or deactivated its object, so all three
    // are checked again.
    if (c.IsDestroyed() || !c.enabled || !c.gameObject->ActiveInHierarchy()) return;
    EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    // The enabledState flag records that OnEnable has run without its OnDisable, while enabled is
    // only the wish. Testing it here and in DisableComponent keeps the two callbacks strictly
    // paired.
    if (c.enabledState) return;
    c.enabledState = true;
    c.OnEnable();
    if (!c.IsDestroyed()) QueueStart(c);
}

void World::DisableComponent(Component& c) {
    if (!c.enabledState) return;
    c.enabledState = false;
    c.OnDisable();
}

void World::ActivateTree(GameObject& root) {
    std::vector<Handle<GameObject>> nodes;
    CollectTree(root, nodes, [](GameObject& g) { return g.activeSelf && !g.IsDestroyed(); });
    // All flags are set before the first callback, so an Awake that looks at other nodes of the
    // tree already finds them active. The parents are not checked here; callers make sure that the
    // tree may run.
    for (auto& h : nodes) h->activeInHierarchy = true;
    for (auto& h : nodes) {
        GameObject* g = h.Get();
        // A callback earlier in the pass may have destroyed or deactivated this object.
        for (size_t i = 0; g && g->activeInHierarchy && i < g->components.size(); ++i) {
            Component& c = *g->components[i];
            if (!c.IsDestroyed()) AwakeAndEnable(c);
            g = h.Get();
        }
    }
}

void World::DeactivateTree(GameObject& root) {
    std::vector<Handle<GameObject>> nodes;
    CollectTree(root, nodes, [](GameObject& g) { return g.activeInHierarchy; });
    for (auto& h : nodes) h->activeInHierarchy = false;
    for (auto& h : nodes) {
        GameObject* g = h.Get();
        for (size_t i = 0; g && !g->activeInHierarchy && i < g->components.size(); ++i) {
            Component& c = *g->components[i];
            if (c.IsDestroyed()) continue;
            // Routines end with deactivation, but scheduled calls are not cancelled here; TearDown
            // does that.
            routines.StopAllOf(c);
            DisableComponent(c);
            g = h.Get();
        }
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    DestroyTree(*object);
}

void World::DestroyTree(GameObject& root) {
    // Deactivating first gives the whole tree its OnDisable before the first OnDestroy runs.
    if (root.activeInHierarchy) DeactivateTree(root);
    std::vector<Handle<GameObject>> nodes;
    CollectTree(root, nodes, [](GameObject& g) { return !g.IsDestroyed(); });
    for (auto& h : nodes) {
        GameObject* g = h.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->components.size(); ++i)
            if (!g->components[i]->IsDestroyed()) TearDown(*g->components[i]);
    }
    // Unlink the root, then hand every node's memory to the end of the frame.
    if (Transform* p = root.transform.parent) {
        // Only the root is unlinked; the nodes below it keep their links to each other until their
        // memory goes.
        std::erase(p->children, &root.transform);
        root.transform.parent = nullptr;
    } else if (root.scene) {
        std::erase(root.scene->Roots, &root);
    }
    for (auto& h : nodes) {
        GameObject* g = h.Get();
        if (!g) continue;
        // Released only after every component of the tree has been torn down, so OnDestroy can
        // still reach the tree's objects through handles.
        g->ReleaseAnchor();
        auto it = owned.find(g);
        if (it != owned.end()) {
            deadObjects.push_back(std::move(it->second));
            owned.erase(it);
        }
    }
}

void World::TearDown(Component& c) {
    routines.StopAllOf(c);
    invoker.CancelAll(c);
    DisableComponent(c);
    // A component that never woke gets no OnDestroy, so that callback can count on Awake having
    // run.
    if (c.awoken) c.OnDestroy();
    // The slot is blanked, not erased: RunUpdates may be walking the list by index, and an erase
    // would shift the components behind it.
    if (c.updateIndex >= 0) updateList[static_cast<size_t>(c.updateIndex)] = nullptr;
    c.updateIndex = -1;
    c.ReleaseAnchor();
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    Component& c = *component;
    TearDown(c);
    auto& comps = c.gameObject->components;
    // Searched after TearDown, because its callbacks may have added or removed components and
    // moved this one.
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        deadComponents.push_back(std::move(*it));
        comps.erase(it);
    }
}

// --- the frame ----------------------------------------------------------------------------------

void World::Step(double realSeconds) {
    if (suspended) {
        // Real time goes on, game time stands still; the game's own time scale is kept.
        const float scale = clock.TimeScale();
        clock.SetTimeScale(0.f);
        clock.BeginFrame(realSeconds);
        clock.SetTimeScale(scale);
    } else {
        clock.BeginFrame(realSeconds);
    }
    // Input
    DrainPosted();
    // Scenes are built before RunStarts, so components woken by a load get Start and their first
    // Update in this same frame. Loads also go on while the world is suspended.
    scenes->ProcessPending();
    resources.ProcessPending();
    RunHooks(Phase::Input);
    if (!suspended) {
        // Update
        RunStarts();
        RunUpdates(false);
        RunHooks(Phase::Update);
        // Routines and scheduled calls
        routines.Tick();
        invoker.Tick();
        RunHooks(Phase::Routines);
        RunHooks(Phase::Tweens);
        RunHooks(Phase::Physics);
        RunUpdates(true);
        RunHooks(Phase::LateUpdate);
        RunHooks(Phase::Animation);
    }
    RunHooks(Phase::Render);
    EndFrame();
}

void World::RunStarts() {
    std::vector<Handle<Component>> queue;
    // Components enabled by a Start in this pass enter the emptied queue and start next frame.
    queue.swap(startQueue);
    for (auto& h : queue) {
        Component* c = h.Get();
        if (!c) continue;
        // Cleared even when Start is then skipped; otherwise QueueStart would refuse the component
        // when it is enabled again.
        c->startQueued = false;
        if (c->started) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when it is next enabled
        c->started = true;
        c->Start();
    }
}

void World::RunUpdates(bool late) {
    // The length is fixed up front, so components added during the pass are left for a later one.
    // Indexing stays valid when such an addition reallocates the list.
    const size_t n = updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList[i];
        if (!c || !c->started || !c->enabledState) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void World::EndFrame() {
    deadComponents.clear();
    deadObjects.clear();
    // Compact the update list when a good share of it is empty.
    const size_t live = ComponentCount();
    // With 100 slots, 49 live components trigger compaction (98 < 100) and 50 don't; lists of up
    // to 64 slots are left alone. Survivors keep their order, so the update order doesn't change.
    if (updateList.size() > 64 && live * 2 < updateList.size()) {
        std::vector<Component*> compact;
        compact.reserve(live);
        for (Component* c : updateList)
            if (c) {
                c->updateIndex = static_cast<int>(compact.size());
                compact.push_back(c);
            }
        updateList.swap(compact);
    }
}

void World::SetApplicationPause(bool paused) {
    applicationPaused = paused;
    const size_t n = updateList.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = updateList[i]; c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

int World::AddPhaseHook(Phase phase, std::function<void()> fn, int order) {
    const int id = nextHookId++;
    Hook h{id, phase, order, std::move(fn)};
    // Added while hooks run: it joins after the pass, so no hook is skipped or run twice.
    if (runningHooks > 0) {
        addedHooks.push_back(std::move(h));
        return id;
    }
    InsertHook(std::move(h));
    return id;
}

void World::InsertHook(Hook h) {
    // The upper bound puts a hook behind those with the same phase and order, so equals run in the
    // order they were inserted.
    auto it = std::upper_bound(hooks.begin(), hooks.end(), h,
                               [](const Hook& a, const Hook& b) { return a.P != b.P ? a.P < b.P : a.Order < b.Order; });
    hooks.insert(it, std::move(h));
}

void World::RemovePhaseHook(int id) {
    for (auto& h : hooks)
        if (h.Id == id) h.Fn = nullptr;
    for (auto& h : addedHooks)
        if (h.Id == id) h.Fn = nullptr;
}

void World::RunHooks(Phase p) {
    ++runningHooks;
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].P != p || !hooks[i].Fn) continue;
        auto fn = hooks[i].Fn;  // a hook may remove hooks (or add them: they wait in addedHooks)
        fn();
    }
    --runningHooks;
    std::erase_if(hooks, [](const Hook& h) { return !h.Fn; });
    std::vector<Hook> added;
    added.swap(addedHooks);
    for (auto& h : added)
        if (h.Fn) InsertHook(std::move(h));
}

void World::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex);
    posted.push_back(std::move(fn));
}

void World::DrainPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex);
        // Taken under the lock but run outside it, so a posted function can call Post itself
        // without deadlock; what it posts runs in the next frame.
        batch.swap(posted);
    }
    for (auto& fn : batch) fn();
}

}  // namespace hideout
