#pragma once
// Scenes built by index from a registry of builders. Loading is additive by default and completes
// on a later frame; unloading is asynchronous too. Objects marked to survive scene loads live in
// the persistent scene; template objects live in a scene that never runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace hideout {

class GameObject;
class World;

enum class SceneKind { Regular, Persistent, Templates };
enum class LoadSceneMode { Single, Additive };

struct Scene {
    int BuildIndex = -1;
    int Handle = 0;  // unique per loaded instance
    std::string Name;
    SceneKind Kind = SceneKind::Regular;
    bool IsLoaded = false;
    bool Building = false;  // objects of a scene under construction wait to run until it is done
    std::vector<GameObject*> Roots;

    // Whether root objects of this scene are live (not a template, not still being built).
    bool Runs() const { return Kind != SceneKind::Templates && !Building; }
};

// Progress of a load or unload. IsDone turns true on a later frame, and Completed is raised then.
struct AsyncOperation {
    bool IsDone = false;
    float Progress = 0.f;
    Event<> Completed;
};

// Builds a scene's objects; objects created while it runs belong to the scene being built.
using SceneBuilder = std::function<void(World&, Scene&)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const { return builders.count(buildIndex) != 0; }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    // Null (with an error line) when no scene of that index is loaded, or it is the last one.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // First loaded scene of that index, or null.
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    bool IsLoaded(int buildIndex) const { return GetSceneByBuildIndex(buildIndex) != nullptr; }
    Scene* GetActiveScene() const { return active; }
    void SetActiveScene(Scene* s);
    // Loaded regular scenes in load order.
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() const { return *persistent; }
    Scene& TemplateScene() const { return *templates; }
    // Where a new root object goes: the scene being built, else the active scene.
    Scene& CreationScene() const;

    Event<Scene&> SceneLoaded;
    Event<int> SceneUnloaded;

    // Runs the operations requested before this frame, in request order.
    void ProcessPending();
    // An object moved out of the scene being built (to the persistent scene) still wakes with it.
    void WakeWithSceneBeingBuilt(GameObject& root);

private:
    struct Pending {
        bool Load;
        int BuildIndex;
        LoadSceneMode Mode;
        std::shared_ptr<AsyncOperation> Op;
    };
    Scene* NewScene(int buildIndex, std::string name, SceneKind kind);
    void Build(const Pending& p);
    void Unload(Scene& s);

    World& world;
    std::map<int, std::pair<std::string, SceneBuilder>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // regular scenes, load order
    std::unique_ptr<Scene> persistentOwned, templatesOwned;
    Scene* persistent;
    Scene* templates;
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::vector<Pending> pending;
    std::vector<Handle<GameObject>> movedOutWhileBuilding;
    int nextHandle = 1;
};

}  // namespace hideout
