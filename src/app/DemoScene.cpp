/*
 * Builds the demo yard from generated meshes and plain coloured materials, then leaves all motion,
 * input and text to small components. BuildDemoScene runs once: it sets the sky and fog, then adds
 * camera, light, props, trees and hider, and last the title object and the model pools. After that
 * OrbitCamera and Peeker move their own objects, while DemoControls and Title both go through the
 * SoundManager instance, one changing the switches and the other showing them. Both cope with
 * there being no such instance.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "gameplay/models/StandardPools.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "services/SoundManager.h"

namespace hideout {

namespace {

// Circles the camera round the yard's centre, looking slightly down (degrees per second).
struct OrbitCamera : Component {
    float Radius = 12.f;
    float Height = 7.f;
    float DegreesPerSecond = 12.f;
    // Starting angle in degrees; with the radius of 12 it puts the camera near (-4.1, 7, -11.3).
    // It grows without wrapping, and sine and cosine repeat by themselves, one round taking 360 /
    // 12 = 30 seconds.
    float angle = 200.f;
    void Update() override {
        angle += DegreesPerSecond * GetWorld().GetTime().DeltaTime();
        const float a = angle * math::Deg2Rad;
        GetTransform().SetPosition({std::sin(a) * Radius, Height, std::cos(a) * Radius});
        // Aimed after the move, since the direction depends on where the camera now stands.
        GetTransform().LookAt({0, 1.2f, 0});
    }
};

// The hider figure peeks out from behind its crate and ducks back, on a routine.
struct Peeker : Component {
    Vector3 home{0};
    void Start() override {
        // The resting place is recorded before the routine starts, because Peek measures each
        // offset from it.
        home = GetTransform().LocalPosition();
        StartCoroutine(Peek());
    }
    Routine Peek() {
        for (;;) {
            co_await WaitForSeconds(1.5f);
            // t gains 2 per second, so a peek lasts half a second. The half sine wave takes the
            // figure 1.2 units along x at t = 0.5 and back towards home. Working from home rather
            // than from the last position keeps errors from adding up.
            for (float t = 0; t < 1.f; t += GetWorld().GetTime().DeltaTime() * 2.f) {
                GetTransform().SetLocalPosition(home + Vector3{std::sin(t * 3.14159f) * 1.2f, 0, 0});
                co_await NextFrame{};
            }
            // The last step of the loop stops a little short of t = 1, so the figure is put back
            // exactly.
            GetTransform().SetLocalPosition(home);
        }
    }
};

// Keys of the demo: M switches the music, N the sound effects (both saved), space plays an
// effect picked at random.
struct DemoControls : Component {
    void Update() override {
        SoundManager* sound = SoundManager::Ins;
        if (!sound) return;
        const InputSystem& input = GetWorld().Service<InputSystem>();
        if (input.WasKeyPressed(Key::M)) sound->TurnOnOffMusic();
        if (input.WasKeyPressed(Key::N)) sound->TurnOnOffSFX();
        // An empty clip list is skipped, so the random pick has at least one index to choose from.
        if (input.WasKeyPressed(Key::Space) && !sound->SfxClips.empty())
            sound->PlaySFX(GetWorld().GetRandom().Range(0, static_cast<int>(sound->SfxClips.size())));
    }
};

// Draws the title over the scene each frame.
struct Title : Component {
    // Sizes and positions are fractions of the screen height, so the layout scales with the
    // window: at 720 high the strip is about 101 pixels and the title text about 47.
    void LateUpdate() override {
        auto* rs = GetWorld().FindService<RenderSystem>();
        if (!rs) return;
        const Screen& screen = GetWorld().Service<Screen>();
        const float w = static_cast<float>(screen.Width());
        const float h = static_cast<float>(screen.Height());
        Canvas2D& c = rs->Canvas();
        c.FillRect({0, 0, w, h * 0.14f}, Color{0.05f, 0.08f, 0.15f, 0.55f});
        // The shadow, 3 pixels right and down, is drawn first so that the coloured title covers
        // it.
        c.DrawText("HIDEOUT", {w * 0.5f + 3, h * 0.03f + 3}, h * 0.065f, Color{0, 0, 0, 0.5f}, TextAlign::Center);
        c.DrawText("HIDEOUT", {w * 0.5f, h * 0.03f}, h * 0.065f, Color::Hex(0xFFD23F), TextAlign::Center);
        c.DrawText("\u2b50 hide, seek, survive \u23f0", {w * 0.5f, h * 0.095f}, h * 0.028f, Color::White(),
                   TextAlign::Center);
        if (const SoundManager* sound = SoundManager::Ins) {
            const std::string line = std::string("M music ") + (sound->IsMusicOn() ? "on" : "off") + "   N sound " +
                                     (sound->IsSFXOn() ? "on" : "off") + "   space: a sound";
            c.DrawText(line, {w * 0.5f, h - h * 0.05f}, h * 0.022f, Color{1, 1, 1, 0.85f}, TextAlign::Center);
        }
    }
};

GameObject* Prop(World& w, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                 const Vector3& pos, Transform* parent = nullptr) {
    GameObject* go = w.CreateGameObject(name, parent);
    go->transform.SetLocalPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetSharedMaterial(std::move(mat));
    return go;
}

// Meshes of height 1 and two materials, made once and shared by all the trees; Tree gives each its
// size through the transform's scale.
struct TreeLook {
    std::shared_ptr<Mesh> Trunk = MeshBuilder::Cylinder(0.25f, 1.f, 10);
    std::shared_ptr<Mesh> Crown = MeshBuilder::Cone(1.f, 1.f, 10);
    std::shared_ptr<Material> Bark = Material::Create(Color::Hex(0x8B5A2B));
    std::shared_ptr<Material> Leaves = Material::Create(Color::Hex(0x3FA34D));
};

void Tree(World& w, const TreeLook& look, const Vector3& at, float height) {
    // The trunk is placed by its middle. For height 4 it is 2 units long and centred at 1, so it
    // stands on the ground and ends at 2, where the crown is placed.
    GameObject* t = Prop(w, "Trunk", look.Trunk, look.Bark, at + Vector3{0, height * 0.25f, 0});
    t->transform.SetLocalScale({1, height * 0.5f, 1});
    GameObject* c = Prop(w, "Crown", look.Crown, look.Leaves, at + Vector3{0, height * 0.5f, 0});
    c->transform.SetLocalScale({1.4f, height * 0.7f, 1.4f});
}

}  // namespace

void BuildDemoScene(World& w) {
    RenderSettings& look = w.Service<RenderSystem>().Settings();
    look.Sky = SkyMode::ThreeColorGradient;
    look.SkyTop = Color::Hex(0x4FA8E8);
    look.SkyHorizon = Color::Hex(0xBFE3F5);
    look.SkyBottom = Color::Hex(0xE9F5E1);
    look.FogEnabled = true;
    look.FogColor = Color::Hex(0xCFE8F3);
    look.FogDensity = 0.02f;

    GameObject* cam = w.CreateGameObject("Main Camera");
    cam->AddComponent<Camera>()->FieldOfView = 50.f;
    cam->AddComponent<OrbitCamera>();
    cam->AddComponent<AudioListener>();

    GameObject* sun = w.CreateGameObject("Sun");
    sun->transform.SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->Intensity = 0.95f;

    Prop(w, "Ground", MeshBuilder::Plane(200, 200), Material::Create(Color::Hex(0x7CC56B)), {0, 0, 0});
    // Raised by 0.01 so that the path and the ground do not compete for the same depth and
    // flicker.
    Prop(w, "Path", MeshBuilder::Plane(3, 30), Material::Create(Color::Hex(0xE3C998)), {0, 0.01f, 0});

    const auto crateMesh = MeshBuilder::Cube(1.f);
    const auto crateMat = Material::Create(Color::Hex(0xC9853F));
    const Vector3 crates[] = {{-3, 0.5f, 1}, {-3, 1.5f, 1}, {-2, 0.5f, 1}, {3.5f, 0.5f, -2}, {2.5f, 0.5f, 3}};
    // A unit crate at y = 0.5 rests on the ground, and the one at 1.5 stands on it. The turn comes
    // from x alone, so both crates of that stack get -21 degrees and stay aligned.
    for (const Vector3& p : crates) Prop(w, "Crate", crateMesh, crateMat, p)->transform.SetEulerAngles({0, p.x * 7, 0});
    Prop(w, "Barrel", MeshBuilder::Cylinder(0.45f, 1.1f, 16), Material::Create(Color::Hex(0x3D7DCA)), {4.5f, 0.55f, 1});

    const TreeLook trees;
    // A ring of trees well outside the camera's circle.
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 40 degrees close the circle. Radius and height cycle with different
        // periods to vary the ring: i = 4 gives 175 degrees, radius 21.5 and height 4.
        const float a = (static_cast<float>(i) * 40.f + 15.f) * math::Deg2Rad;
        const float r = 19.f + static_cast<float>(i % 3) * 2.5f;
        Tree(w, trees, {std::sin(a) * r, 0, std::cos(a) * r}, 4.f + static_cast<float>(i % 4));
    }

    // A bean-shaped hider with a visor, hiding behind the crates.
    GameObject* hider = w.CreateGameObject("Hider");
    hider->transform.SetPosition({-2.6f, 0, -0.3f});
    hider->AddComponent<Peeker>();
    Prop(w, "Body", MeshBuilder::Capsule(0.45f, 1.5f, 16, 6), Material::Create(Color::Hex(0xE8413C)), {0, 0.75f, 0},
         &hider->transform);
    GameObject* visor = Prop(w, "Visor", MeshBuilder::Sphere(0.3f, 16, 10), Material::Create(Color::Hex(0x9FE3F5)),
                             {0, 1.05f, 0.3f}, &hider->transform);
    visor->transform.SetLocalScale({1.2f, 0.7f, 0.6f});

    GameObject* title = w.CreateGameObject("Title");
    title->AddComponent<Title>();
    title->AddComponent<DemoControls>();

    // The game's pools: the shop's stage and its icons take their models from them.
    StandardPools::Create(w);
}

}  // namespace hideout
