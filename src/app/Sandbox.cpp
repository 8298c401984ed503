/*
 * Sets up the sandbox scene and reports on it. Build hands the scene loader a callback, and
 * BuildScene then loads the map, makes the camera, player and input objects, and spawns the bots.
 * The map comes first because the player start and the bot spawns are read from it, and a failed
 * load asks the application to quit. SandboxHud is given handles to the finished pieces; it draws
 * the help band in LateUpdate and answers state tree queries from the same handles.
 */
#include "app/Sandbox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/LoadedMap.h"
#include "gameplay/common/MapLoader.h"
#include "gameplay/common/StickWalker.h"
#include "gameplay/common/TouchInputRig.h"
#include "gameplay/common/UserInputZuro.h"
#include "gameplay/common/WanderBot.h"
#include "platform/automation/StateTree.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

namespace {

constexpr const char* kMapName = "sandbox";

// Draws the help line and reports the sandbox to the state tree.
class SandboxHud : public Component {
public:
    // Filled in by BuildScene after the component is added. State tests what each handle resolves
    // to before using it, so a handle that is still unset or has gone stale does no harm there.
    Handle<StickWalker> Player;
    Handle<CameraControllerZuro> CameraControl;
    Handle<FollowCameraRig> Rig;
    std::vector<Handle<WanderBot>> Bots;

    // The registered callback captures this, so OnDestroy has to unregister it, or the tree would
    // call into a destroyed component.
    void Awake() override {
        GetWorld().Service<StateTree>().Register("sandbox", [this] { return State(); });
    }
    void OnDestroy() override { GetWorld().Service<StateTree>().Unregister("sandbox"); }

    void LateUpdate() override {
        auto* render = GetWorld().FindService<RenderSystem>();
        // Without a render system there is no canvas to draw on; the state report does not depend
        // on this.
        if (!render) return;
        const Screen& screen = GetWorld().Service<Screen>();
        const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
        // Text is 1.8% of the window height but at least 12 pixels: 1080 high gives 19.44, and a
        // band of about 66 pixels, while 600 high would give 10.8 and is raised to 12.
        const float size = std::max(12.f, h * 0.018f);
        Canvas2D& c = render->Canvas();
        c.FillRect({0, 0, w, size * 3.4f}, Color{0.05f, 0.08f, 0.15f, 0.5f});
        c.DrawText("SANDBOX", {w * 0.5f, size * 0.3f}, size * 1.3f, Color::Hex(0xFFD23F), TextAlign::Center);
        c.DrawText("walk: left half / WASD / left stick   look: right half / right mouse / right stick   hop: space",
                   {w * 0.5f, size * 1.9f}, size * 0.8f, Color::White(), TextAlign::Center);
    }

private:
    // The "player" and "camera" keys are left out when their handles do not resolve, so a script
    // must allow for their absence; "bots" is always written.
    nlohmann::ordered_json State() const {
        nlohmann::ordered_json j;
        if (const StickWalker* p = Player.Get()) {
            const Vector3 pos = p->GetTransform().Position();
            j["player"] = {{"position", {pos.x, pos.y, pos.z}},
                           {"stick", {p->Stick().x, p->Stick().y}},
                           {"hopping", p->IsHopping()}};
        }
        if (const CameraControllerZuro* cam = CameraControl.Get())
            j["camera"] = {{"pitch", cam->TargetAngle().x},
                           {"yaw", cam->TargetAngle().y},
                           {"distance", Rig ? Rig->CurrentDistance() : 0.f}};
        // The count covers bots that still resolve, not the length of the list. Moving and jumping
        // are how many do so at this moment, walks and jumps are sums over the bots.
        int moving = 0, jumping = 0, walks = 0, jumps = 0, count = 0;
        for (const Handle<WanderBot>& h : Bots) {
            const WanderBot* bot = h.Get();
            if (!bot) continue;
            ++count;
            walks += bot->Walks();
            jumps += bot->Jumps();
            if (const auto* mover = bot->GetComponent<BotMoveControllerZuro>()) {
                moving += mover->IsMoving();
                jumping += mover->IsJumping();
            }
        }
        j["bots"] = {{"count", count}, {"moving", moving}, {"jumping", jumping}, {"walks", walks}, {"jumps", jumps}};
        return j;
    }
};

// Shared looks of the capsule figures: one mesh per part, a material per colour.
struct FigureLook {
    std::shared_ptr<Mesh> Body = MeshBuilder::Capsule(0.55f, 2.6f, 16, 6);
    std::shared_ptr<Mesh> Visor = MeshBuilder::Sphere(0.3f, 14, 8);
    std::shared_ptr<Material> Glass = Material::Create(Color::Hex(0x9FE3F5));
};

// A capsule figure 2.6 tall with a visor on its front, so the way it faces shows; returns the body.
GameObject* Figure(World& w, GameObject& owner, const FigureLook& look, const Color& colour) {
    GameObject* body = w.CreateGameObject("Body", &owner.transform);
    // Half of the 2.6 height, so the capsule's feet rest on the owner's origin.
    body->transform.SetLocalPosition({0, 1.3f, 0});
    body->AddComponent<MeshRenderer>(look.Body, Material::Create(colour));
    GameObject* visor = w.CreateGameObject("Visor", &body->transform);
    // The scaled visor reaches 0.42 + 0.3 x 0.6 = 0.6 forward, 0.05 beyond the body's 0.55 radius.
    // Moved back or made flatter, it would sink into the capsule.
    visor->transform.SetLocalPosition({0, 0.55f, 0.42f});
    visor->transform.SetLocalScale({1.3f, 0.7f, 0.6f});
    visor->AddComponent<MeshRenderer>(look.Visor, look.Glass);
    // Struck at 2.5 and seen at 1 like every character: radius 0.55, height 3.2 from the feet.
    owner.SetLayer(GameLayers::Collector);
    // The centre is half the height, so the collider runs from 0 to 3.2 and ends 0.6 above the
    // visible body.
    owner.AddComponent<CapsuleCollider>(Vector3{0, 1.6f, 0}, 0.55f, 3.2f);
    return body;
}

void BuildScene(World& w) {
    GameObject* mapRoot = MapLoader::Load(w, kMapName);
    if (!mapRoot) {
        // Quitting is only requested, so the return is needed to keep the rest from using a null
        // map root.
        w.Service<Application>().RequestQuit(exitcode::BadGameData,
                                             "the sandbox map could not be built (the log says why)");
        return;
    }
    // Relies on Load putting a LoadedMap on the root it returns.
    const LoadedMap& map = *mapRoot->GetComponent<LoadedMap>();
    const FigureLook look;

    GameObject* cam = w.CreateGameObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->FieldOfView = 62.f;
    GameObject* pivot = w.CreateGameObject("Camera Pivot");
    auto* control = pivot->AddComponent<CameraControllerZuro>();
    control->CamFollowTarget = pivot;

    GameObject* player = w.CreateGameObject("Player");
    // A map with no "PlayerStart" point puts the player at a default MapPoint.
    const MapPoint start = map.Points("PlayerStart").empty() ? MapPoint{} : map.Points("PlayerStart")[0];
    player->transform.SetPositionAndRotation(start.Position, start.Rotation);
    auto* agent = player->AddComponent<NavMeshAgent>();
    agent->AvoidancePriority = 0;  // bots give way to the player
    GameObject* body = Figure(w, *player, look, Color::Hex(0xE8413C));
    auto* walker = player->AddComponent<StickWalker>();
    walker->View = camera;
    walker->Body = body;

    auto* rig = cam->AddComponent<FollowCameraRig>();
    rig->Target = player;
    rig->Pivot = pivot;

    UserInputZuro* user = TouchInputRig::Build(w);
    GameObject* input = &user->GetGameObject();
    // The HUD's Awake only registers its callback, so the handles can be set after AddComponent.
    auto* hud = input->AddComponent<SandboxHud>();
    hud->Player = walker;
    hud->CameraControl = control;
    hud->Rig = rig;

    static const uint32_t kColours[] = {0x3D7DCA, 0x3FA34D, 0xF2A541, 0x8E5CC4, 0x2BB3B1,
                                        0xE86AA6, 0x8B5A2B, 0xC9D94A, 0x5C6B7A, 0xF26B3A};
    const std::vector<MapPoint>& spawns = map.Points("BotSpawns");
    // Speeds are drawn from the world's own generator, one per bot in order; another draw in
    // between would change the speeds that follow.
    Random& random = w.GetRandom();
    // The emptiness test also protects the modulo below from a zero divisor. With 8 spawn points,
    // bots 0, 8 and 16 would share the first.
    for (int i = 0; i < Sandbox::BotCount && !spawns.empty(); ++i) {
        GameObject* bot = w.CreateGameObject("Bot " + std::to_string(i));
        bot->transform.SetPosition(spawns[static_cast<size_t>(i) % spawns.size()].Position);
        auto* botAgent = bot->AddComponent<NavMeshAgent>();
        botAgent->Speed = random.Range(5.5f, 8.f);
        botAgent->Acceleration = 12.f;
        botAgent->AngularSpeed = 540.f;
        botAgent->AvoidancePriority = WanderBot::AvoidancePriorityForSlot(i + 1);
        // The 10 must match the length of kColours; bot 10 wears the colour of bot 0 again.
        Figure(w, *bot, look, Color::Hex(kColours[i % 10]));
        // The pick-up sphere every collector carries (radius 1 at 1 m).
        GameObject* sensor = w.CreateGameObject("Pick-up", &bot->transform);
        sensor->SetLayer(GameLayers::Collector);
        sensor->AddComponent<SphereCollider>(Vector3{0, 1, 0}, 1.f)->SetTrigger(true);
        // State looks up the mover through the WanderBot, so both must sit on the same object.
        bot->AddComponent<BotMoveControllerZuro>()->WalkRadius = 12.f;
        hud->Bots.push_back(bot->AddComponent<WanderBot>());
    }
}

}  // namespace

void Sandbox::Build(World& world) {
    GameLayers::Name();
    // Registered before the load is asked for, as the load finds the scene by its index.
    world.GetScenes().Register(SceneIndex, "Sandbox", [](World& w, Scene&) { BuildScene(w); });
    world.GetScenes().LoadSceneAsync(SceneIndex);
}

}  // namespace hideout
