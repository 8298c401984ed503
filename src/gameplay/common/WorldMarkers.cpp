/*
 * Assembles small object trees for the world's markers and hands back the component or object the
 * caller steers them with. The arrow and ring meshes live in one service per world, while each
 * arrow or ring gets a material of its own, so colours can differ. Markers that bob are built
 * under a switched-off object, because their effect starts on enabling and has to find its values
 * already set.
 */
#include "gameplay/common/WorldMarkers.h"

#include "gameplay/common/ObjectLookAtCameraControllerZuro.h"
#include "gameplay/common/WorldMoveEffectControllerZuro.h"
#include "gameplay/common/WorldObjectConstantSizeControllerZuro.h"
#include "gameplay/common/WorldTutorialControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldText.h"

namespace hideout {

namespace {

struct MarkerLooks : WorldService {
    explicit MarkerLooks(World&) {
        const auto head = MeshBuilder::Cone(0.2f, 0.24f, 4, Shading::Flat);
        // The shaft spans y -0.03 to 0.25 and the head -0.25 to -0.01, so the two overlap by 0.02
        // and leave no gap.
        const auto shaft = MeshBuilder::Box({0.13f, 0.28f, 0.06f});
        // Apex down at y -0.25; the shaft above it; flattened towards the camera.
        Arrow = MeshBuilder::Merge({{head.get(), Place({0.f, -0.13f, 0.f}, 180.f, {1.f, 1.f, 0.35f})},
                                    {shaft.get(), Place({0.f, 0.11f, 0.f}, 0.f, Vector3{1.f})}});
        // The ring has radius 1, so GroundCircle can use the wanted radius directly as its scale.
        Ring = MeshBuilder::Torus(1.f, 0.07f, 32, 6);
    }
    // Translation, then a roll about Z, then scale.
    static Matrix4 Place(const Vector3& at, float roll, const Vector3& scale) {
        // Applied to a vertex from right to left: scaled, then rolled, then moved. The offset is
        // therefore never scaled, and the 0.35 flattening works along the part's own Z.
        return glm::translate(Matrix4{1.f}, at) * glm::mat4_cast(math::AngleAxis(roll, math::Forward)) *
               glm::scale(Matrix4{1.f}, scale);
    }
    std::shared_ptr<Mesh> Arrow;
    std::shared_ptr<Mesh> Ring;
};

}  // namespace

std::shared_ptr<Mesh> WorldMarkers::ArrowMesh(World& world) { return world.Service<MarkerLooks>().Arrow; }

WorldText* WorldMarkers::NameLabel(World& world, Transform& parent, const std::string& text, float height, float size) {
    GameObject* go = world.CreateGameObject("Name", &parent);
    go->transform.SetLocalPosition({0.f, height, 0.f});
    auto* label = go->AddComponent<WorldText>(text);
    label->Size = size;
    label->TextColor = Color::White();
    label->Background = true;
    label->BackgroundColor = {0.08f, 0.08f, 0.16f, 0.62f};
    label->OnTop = true;
    go->AddComponent<ObjectLookAtCameraControllerZuro>();
    return label;
}

WorldMoveEffectControllerZuro* WorldMarkers::BoosterArrow(World& world, Transform& parent, float showTime,
                                                          const Color& color) {
    GameObject* go = world.CreateGameObject("BoosterArrow", &parent);
    // Switched off before the effect is added, since its OnEnable reads the positions and times
    // that are only filled in below.
    go->SetActive(false);
    auto* bob = go->AddComponent<WorldMoveEffectControllerZuro>();
    bob->startPos = {0.f, ArrowLow, 0.f};
    bob->endPos = {0.f, ArrowHigh, 0.f};
    bob->moveTime = ArrowBobSeconds;
    bob->showTime = showTime;
    // Three nested objects keep the writers apart: the tween moves the outer one, the
    // constant-size controller sets the scale and rotation of this one, and the mesh below holds a
    // fixed scale.
    GameObject* model = world.CreateGameObject("Arrow", &go->transform);
    model->AddComponent<WorldObjectConstantSizeControllerZuro>();
    // 0.35 m at scale 1: about a tenth of the screen's height from the follow camera.
    GameObject* mesh = world.CreateGameObject("Mesh", &model->transform);
    // Set on the model itself, this factor would be overwritten by Face. With the default
    // FixedSize at 20 m and 60 degrees the model's scale is 6, so the arrow stands 0.5 * 0.7 * 6 =
    // 2.1 m tall.
    mesh->transform.SetLocalScale(Vector3{0.7f});
    auto look = Material::Create(color, false);
    look->OnTop = true;  // seen over walls and props
    mesh->AddComponent<MeshRenderer>(ArrowMesh(world), look);
    return bob;
}

GameObject* WorldMarkers::GroundCircle(World& world, Transform& parent, float radius, const Color& color) {
    GameObject* go = world.CreateGameObject("Circle", &parent);
    go->transform.SetLocalPosition({0.f, 0.04f, 0.f});
    // Y is squashed to a quarter, while the tube's width still grows with the radius: a radius of
    // 3 makes the tube 0.42 wide.
    go->transform.SetLocalScale({radius, 0.25f, radius});
    go->AddComponent<MeshRenderer>(world.Service<MarkerLooks>().Ring, Material::Create(color, false));
    return go;
}

WorldTutorialControllerZuro* WorldMarkers::Hint(World& world, Transform* parent, float textSize) {
    GameObject* go = world.CreateGameObject("Hint", parent);
    go->SetActive(false);
    GameObject* textObject = world.CreateGameObject("Text", &go->transform);
    textObject->transform.SetLocalPosition({0.f, 0.9f, 0.f});
    auto* text = textObject->AddComponent<WorldText>();
    text->Size = textSize;
    text->MaxWidth = 7.f;
    text->Background = true;
    text->BackgroundColor = {0.1f, 0.1f, 0.2f, 0.7f};
    text->TextColor = Color::Hex(0xFFE45C);
    text->OnTop = true;
    text->FadeStart = 40.f;  // a hint is read from farther than a name
    text->FadeEnd = 60.f;
    GameObject* arrow = world.CreateGameObject("Arrow", &go->transform);
    auto* bob = arrow->AddComponent<WorldMoveEffectControllerZuro>();
    bob->startPos = {0.f, 0.35f, 0.f};
    // The bob starts high and dips to the hint's origin. showTime keeps its default of 0, so the
    // arrow never hides itself and goes only with the whole hint.
    bob->endPos = {0.f, 0.0f, 0.f};
    bob->moveTime = 0.45f;
    auto look = Material::Create(Color::Hex(0xFFE45C), false);
    look->OnTop = true;
    GameObject* mesh = world.CreateGameObject("Mesh", &arrow->transform);
    // The mesh becomes 0.7 tall, so its tip swings between the hint's position and 0.35 below it.
    mesh->transform.SetLocalScale(Vector3{1.4f});
    mesh->AddComponent<MeshRenderer>(ArrowMesh(world), look);
    mesh->AddComponent<ObjectLookAtCameraControllerZuro>();
    auto* hint = go->AddComponent<WorldTutorialControllerZuro>();
    // Setup writes its text through this handle; left unset, the hint would show with an error in
    // the log and no new text.
    hint->tutorialText = text;
    return hint;
}

}  // namespace hideout
