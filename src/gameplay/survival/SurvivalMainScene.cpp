#include "gameplay/survival/SurvivalMainScene.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/RotateInputZuro.h"
#include "gameplay/common/TouchPadZuro.h"
#include "gameplay/common/TouchScreenHalves.h"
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
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

namespace hideout {

void SurvivalMainScene::BuildPools(World& world) {
    auto& registry = PrefabRegistry::Of(world);
    SurvivalPrefabs::RegisterAll(registry);
    std::vector<std::string> errors, missing;
    std::vector<PoolObjectSetting> settings;
    if (auto table = PoolTable::Load(world.GetResources(), errors)) settings = registry.BuildSettings(*table, &missing);
    for (const std::string& e : errors) Log::Error(e);
    GameObject* pools = world.CreateGameObject("Pools");
    pools->SetActive(false);
    pools->AddComponent<PoolManagerZuro>(std::move(settings));
    pools->SetActive(true);
}

bool SurvivalMainScene::IsReady() {
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    const PoolManagerZuro* pool = PoolManagerZuro::Ins;
    return data && data->IsDataLoaded && progress && progress->IsDataLoaded && pool && pool->IsSetupDone();
}

GameManagerSurvivorZuro* SurvivalMainScene::Build(World& world) {
    GameLayers::Name();
    if (!PoolManagerZuro::Ins) BuildPools(world);
    SurvivalMapLoader::RegisterScenes(world);

    GameObject* camObject = world.CreateGameObject("Main Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->FieldOfView = 62.f;
    camera->FarClip = 400.f;
    camObject->AddComponent<AudioListener>();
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
    home->transform.SetPosition({0.f, 8.f, -16.f});
    home->transform.LookAt({0.f, 1.5f, 6.f});

    GameObject* input = world.CreateGameObject("Touch Input");
    auto* pad = world.CreateGameObject("Joystick", &input->transform)->AddComponent<TouchPadZuro>();
    const Screen& screen = world.Service<Screen>();
    pad->Pad.Width = static_cast<float>(std::min(screen.Width(), screen.Height())) * 0.28f;
    pad->Thumb.Width = pad->Pad.Width * 0.42f;
    auto* area = world.CreateGameObject("Camera Area", &input->transform)->AddComponent<RotateInputZuro>();
    auto* user = input->AddComponent<UserInputZuro>();
    user->LeftScreenInput = pad;
    user->RightScreenInput = area;
    World* w = &world;
    user->IsPointerOverUI = [w](int fingerId) { return UISystem::Of(*w).IsPointerOverGameObject(fingerId); };
    auto* halves = input->AddComponent<TouchScreenHalves>();
    halves->Joystick = pad;
    halves->CameraArea = area;

    WorldTutorialControllerZuro* hint = WorldMarkers::Hint(world);

    GameObject* go = world.CreateGameObject("GameManagerSurvivor");
    auto* match = go->AddComponent<GameManagerSurvivorZuro>();
    match->player = player;
    match->homeCamView = home;
    match->camController = control;
    match->virtualCam = camera;
    match->worldTutorial = hint;
    return match;
}

}  // namespace hideout
