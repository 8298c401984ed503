/*
 * Assembles the objects a Survival match needs in a world and wires them to the match controller
 * that Build returns. Build makes the pools if none exist, registers the map scenes, sets the
 * collision masks, and then creates cameras, player, touch input, hint and controller in an order
 * where each piece can be given the ones it refers to. Returning from Build does not mean a match
 * can start: IsReady has to report true first.
 */
#include "gameplay/survival/SurvivalMainScene.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/RotateInputZuro.h"
#include "gameplay/common/TouchInputRig.h"
#include "gameplay/common/TouchPadZuro.h"
#include "gameplay/common/UserInputZuro.h"
#include "gameplay/common/WorldMarkers.h"
#include "gameplay/common/WorldTutorialControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "gameplay/survival/SurvivalMapLoader.h"
#include "gameplay/survival/SurvivalPrefabs.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

namespace hideout {

void SurvivalMainScene::BuildPools(World& world) {
    auto& registry = PrefabRegistry::Of(world);
    SurvivalPrefabs::RegisterAll(registry);
    std::vector<std::string> errors, missing;
    std::vector<PoolObjectSetting> settings;
    if (auto table = PoolTable::Load(world.GetResources(), errors)) settings = registry.BuildSettings(*table, &missing);
    // Load errors are logged and do not stop the build. If the table cannot be loaded, the
    // settings stay empty and the pool manager is still created with them.
    for (const std::string& e : errors) Log::Error(e);
    GameObject* pools = world.CreateGameObject("Pools");
    // The object is switched off while the manager is added and switched on afterwards, so it
    // becomes active only with the manager and its settings in place.
    pools->SetActive(false);
    pools->AddComponent<PoolManagerZuro>(std::move(settings));
    pools->SetActive(true);
}

bool SurvivalMainScene::IsReady() {
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    const PoolManagerZuro* pool = PoolManagerZuro::Ins;
    // A manager that does not exist yet counts as not ready, and each null test comes before the
    // read it protects. This can therefore be polled from the start.
    return data && data->IsDataLoaded && progress && progress->IsDataLoaded && pool && pool->IsSetupDone();
}

GameManagerSurvivorZuro* SurvivalMainScene::Build(World& world) {
    GameLayers::Name();
    // An existing pool manager is kept, so a caller may run BuildPools earlier without getting a
    // second set of pools here.
    if (!PoolManagerZuro::Ins) BuildPools(world);
    SurvivalMapLoader::RegisterScenes(world);
    // Bullets meet only monsters and the walls that stop them; the player's sensors (magnet,
    // firing zone) only items and monsters.
    Physics& physics = Physics::Of(world);
    physics.SetLayerCollisionMask(GameLayers::Bullet,
                                  LayerMask::Bit(GameLayers::Seeker) | LayerMask::Bit(GameLayers::MapCollider));
    physics.SetLayerCollisionMask(GameLayers::PlayerSensor,
                                  LayerMask::Bit(GameLayers::Item) | LayerMask::Bit(GameLayers::Seeker));

    GameObject* camObject = world.CreateGameObject("Main Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->FieldOfView = 62.f;
    camera->FarClip = 400.f;
    camObject->AddComponent<AudioListener>();
    // The pivot is made before the player because BuildPlayer takes it. The follow rig comes after
    // both, since it needs the player as target and the pivot.
    GameObject* pivot = world.CreateGameObject("Camera Pivot");
    auto* control = pivot->AddComponent<CameraControllerZuro>();
    control->CamFollowTarget = pivot;

    PlayerControllerSurvivalZuro* player = SurvivalPrefabs::BuildPlayer(world, pivot);
    auto* rig = camObject->AddComponent<FollowCameraRig>();
    rig->Target = &player->GetGameObject();
    rig->Pivot = pivot;

    GameObject* home = world.CreateGameObject("HomeCamView");
    auto* homeCam = home->AddComponent<Camera>();
    homeCam->FieldOfView = HomeViewFieldOfView;
    homeCam->Depth = 3.f;
    homeCam->FarClip = 400.f;
    // From 8 up and 16 back the view drops 6.5 over a distance of 22, which tilts it down by about
    // 16 degrees.
    home->transform.SetPosition({0.f, 8.f, -16.f});
    home->transform.LookAt({0.f, 1.5f, 6.f});

    TouchInputRig::Build(world);

    WorldTutorialControllerZuro* hint = WorldMarkers::Hint(world);

    GameObject* go = world.CreateGameObject("GameManagerSurvivor");
    auto* match = go->AddComponent<GameManagerSurvivorZuro>();
    // These references are set after AddComponent returns, so code that runs inside that call
    // cannot rely on them.
    match->player = player;
    match->homeCamView = home;
    match->camController = control;
    match->virtualCam = camera;
    match->worldTutorial = hint;
    return match;
}

}  // namespace hideout
