/*
 * Assembles the camera, player, input and match controller in code and hands back pointers to
 * them. Build works in the order the references need: the camera object first, since the player
 * reads its stick in that object's direction, then the player, then the rig that follows it, and
 * last the controller that is given them. Nothing here loads the house or starts a match; the
 * house's builder is only registered with the world.
 */
#include "gameplay/hunt/HuntMainScene.h"

#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/TouchInputRig.h"
#include "gameplay/common/UserInputZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HuntBotPrefabs.h"
#include "gameplay/hunt/HuntChatBubble.h"
#include "gameplay/hunt/HuntKeyboardHud.h"
#include "gameplay/hunt/HuntMapLoader.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"

namespace hideout {

PlayerControllerHuntZuro* HuntMainScene::BuildPlayer(World& world, GameObject& view) {
    GameObject* root = world.CreateGameObject("Hunt Player");
    // Switched off before any component goes on, and returned so: the references below are all set
    // before the character is first active.
    root->SetActive(false);
    const HuntBotPrefabs::CharacterParts parts =
        HuntBotPrefabs::AddCharacterParts(world, *root, PlayerControllerHuntZuro::SeekerLayer);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->Radius = HuntBotPrefabs::AgentRadius;
    agent->Height = HuntBotPrefabs::AgentHeight;
    agent->UpdateRotation = false;
    auto* obstacle = root->AddComponent<NavMeshObstacle>();
    obstacle->Radius = HuntBotPrefabs::ObstacleRadius;
    obstacle->Height = HuntBotPrefabs::CapsuleHeight;
    // Half the height up, so the shape stands on the root's origin; the character controller below
    // is placed the same way.
    obstacle->Center = {0.f, HuntBotPrefabs::CapsuleHeight * 0.5f, 0.f};
    obstacle->CarveOnlyStationary = false;
    // This and the character controller start disabled, leaving the agent as the one of the three
    // enabled at first.
    obstacle->SetEnabled(false);
    auto* jumper = root->AddComponent<CharacterController>();
    jumper->SetRadius(HuntBotPrefabs::AgentRadius);
    jumper->SetHeight(HuntBotPrefabs::AgentHeight);
    jumper->SetCenter({0.f, HuntBotPrefabs::AgentHeight * 0.5f, 0.f});
    jumper->SetStepOffset(0.3f);
    jumper->SetEnabled(false);

    ParticleSystem* poof = HuntBotPrefabs::Effect(world, root->transform, "Poof", ParticlePresets::SmokePuff(), 1.2f);
    ParticleSystem* sparks =
        HuntBotPrefabs::Effect(world, root->transform, "Sparks", ParticlePresets::HitSparks(), 1.f);

    // The close-up of a win, in front of the character looking back at it.
    GameObject* winCam = world.CreateGameObject("Win Camera", &parts.ModelParent->transform);
    winCam->transform.SetLocalPosition({0.f, WinCamHeight, WinCamDistance});
    // Looks from (0, 2.2, 4.2) at a point 1.3 up the model's axis: the direction is (0, -0.9,
    // -4.2), about 12 degrees down. As a child of the model, the view turns with it.
    winCam->transform.SetLocalRotation(math::LookRotation(Vector3{0.f, 1.3f - WinCamHeight, -WinCamDistance}));
    auto* closeUp = winCam->AddComponent<Camera>();
    closeUp->FieldOfView = 45.f;
    // Stays below the overview camera's depth of 10.
    closeUp->Depth = 5.f;
    winCam->SetActive(false);

    auto* p = root->AddComponent<PlayerControllerHuntZuro>();
    p->SetModelParent(parts.ModelParent);
    p->playerName = parts.Name;
    p->textBox = parts.Bubble;
    p->effect = {poof, sparks};
    p->navMeshAgent = agent;
    p->navObstacle = obstacle;
    p->charController = jumper;
    p->winCam = winCam;
    p->camFollowTarget = &view;
    return p;
}

HuntMainScene::Parts HuntMainScene::Build(World& world) {
    // Layers are named before any object below is put on one.
    GameLayers::Name();
    Parts parts;
    GameObject* cam = world.CreateGameObject("Main Camera");
    parts.MainCamera = cam->AddComponent<Camera>();
    parts.MainCamera->FieldOfView = 62.f;
    cam->AddComponent<AudioListener>();
    GameObject* pivot = world.CreateGameObject("Camera Pivot");
    parts.CameraControl = pivot->AddComponent<CameraControllerZuro>();
    parts.CameraControl->CamFollowTarget = pivot;

    parts.Player = BuildPlayer(world, *cam);
    parts.Rig = cam->AddComponent<FollowCameraRig>();
    parts.Rig->Target = &parts.Player->GetGameObject();
    parts.Rig->Pivot = pivot;
    parts.Rig->Pitch = CameraPitch;
    parts.Rig->RaisePitch = CameraRaise;
    parts.Input = TouchInputRig::Build(world);

    // Stores a callback only; the map is read and built when the scene is loaded.
    HuntMapLoader::RegisterScene(world);
    GameObject* hunt = world.CreateGameObject("Hunt");
    parts.Manager = hunt->AddComponent<GameManagerHuntZuro>();
    // A match must not be started until these three references are set.
    parts.Manager->player = parts.Player;
    parts.Manager->camController = parts.CameraControl;
    parts.Manager->virtualCam = parts.MainCamera;
    parts.Hud = hunt->AddComponent<HuntKeyboardHud>();
    return parts;
}

}  // namespace hideout
