/*
 * Shows one skin or box on a turntable far from the screen, drawn by a camera of its own into a
 * texture that a UI picture displays. SetDemo records what is wanted and its starting yaw, and
 * TakeModel borrows the model from its pool, retrying each LateUpdate until it has one.
 * FollowPictureSize keeps the texture matched to the picture, Frame sets the camera distance, and
 * Turn eases the table towards targetAngle, which dragging and the idle spin change. Models go
 * back to the pool on disabling, while the wish is kept for the next enabling.
 */
#include "ui/shop/ShopDemoControllerKesto.h"

#include <algorithm>
#include <cmath>

#include "data/GameplayConstantZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIImage.h"
#include "ui/shop/ShopRotateInputKesto.h"
#include "ui/shop/ShowcaseModels.h"

namespace hideout {

namespace {

// The texture is never smaller or larger than this (pixels a side).
constexpr int MinTexture = 32, MaxTexture = 1024;

// Unclamped linear interpolation of two rotations along the shorter way, normalised.
Quaternion LerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative makes the blend take the shorter arc.
    if (glm::dot(a, b) < 0.f) b = -b;
    const Quaternion q{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    const float length = glm::length(q);
    // A zero length cannot be normalised, so the end rotation is returned instead.
    return length > 0.f ? q / length : b;
}

// Degrees between two rotations: twice the arc cosine of |dot|, 0 when they are all but equal.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and the cap at 1 stops rounding from pushing
    // acos outside its domain, which would give NaN. A dot of 0.7071 comes out as 2 * 45 = 90
    // degrees.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.f);
    // This cutoff treats angles below about 0.16 degrees as zero.
    return dot > 0.999999f ? 0.f : 2.f * std::acos(dot) * math::Rad2Deg;
}

}  // namespace

void ShopDemoControllerKesto::Awake() { BuildStage(); }

void ShopDemoControllerKesto::BuildStage() {
    World& world = GetWorld();
    GameObject* root = world.CreateGameObject("ShopStage");
    // The stage is not a child of this component's object and outlives scene loads, so OnDestroy
    // has to destroy it explicitly.
    world.DontDestroyOnLoad(root);
    root->transform.SetPosition(StagePosition);
    stage = root;

    GameObject* table = world.CreateGameObject("Turntable", &root->transform);
    turntable = table;
    GameObject* pedestal = world.CreateGameObject("Pedestal", &table->transform);
    // Lowering by half of 0.18 brings the top of a cylinder centred on its origin to y = 0, the
    // height of the turntable's origin.
    pedestal->transform.SetLocalPosition({0.f, -0.09f, 0.f});
    pedestal->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(PedestalRadius - 0.15f, 0.18f, 48),
                                         Material::Create(Color::Hex(0xE6ECF5), true));
    GameObject* rim = world.CreateGameObject("Rim", &table->transform);
    rim->transform.SetLocalPosition({0.f, -0.2f, 0.f});
    rim->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(PedestalRadius, 0.08f, 48),
                                    Material::Create(Color::Hex(0x7E9CCB), true));

    GameObject* eye = world.CreateGameObject("StageCamera", &root->transform);
    Camera* cam = ShowcaseModels::AddCamera(*eye, Color{0.12f, 0.17f, 0.3f});  // the panel shows through
    camera = cam;
    target = RenderTexture::Create(256, 256);
    // Needs both camera and target set: it returns without a camera and reads the target's size
    // for the aspect ratio.
    Frame();
    cam->TargetTexture = target;
    // Stays off until OnEnable, so nothing is drawn for a hidden screen.
    root->SetActive(false);
}

void ShopDemoControllerKesto::OnEnable() {
    if (!rotateImage && rotateObject) rotateImage = rotateObject->GetComponent<ShopRotateInputKesto>();
    // The flag survives disabling; subscribing again on each enabling would apply every drag more
    // than once.
    if (!subscribed && rotateImage) {
        rotateImage->OnUpdateRotate.Add(*this, [this](Vector2 v) { OnChangeRotationInput(v); });
        subscribed = true;
    }
    if (stage) stage->SetActive(true);
    FollowPictureSize();
    TakeModel();
}

void ShopDemoControllerKesto::OnDisable() {
    ReturnModels();
    if (stage) stage->SetActive(false);
}

void ShopDemoControllerKesto::OnDestroy() {
    ReturnModels();
    if (stage) GetWorld().Destroy(stage.Get());
}

// Handles to pooled objects can stay valid after the return, so they are reset as well; otherwise
// IsModelShown would still say yes and TakeModel would never fetch the next model.
void ShopDemoControllerKesto::ReturnModels() {
    if (playerModel) playerModel->TurnOffObject();
    if (boxModel) boxModel->TurnOffObject();
    playerModel.Reset();
    boxModel.Reset();
}

bool ShopDemoControllerKesto::IsModelShown() const { return playerModel || boxModel; }

Camera* ShopDemoControllerKesto::StageCamera() const { return camera.Get(); }

float ShopDemoControllerKesto::StageYaw() const {
    return turntable ? math::ToEuler(turntable->transform.LocalRotation()).y : 0.f;
}

void ShopDemoControllerKesto::Frame() {
    // The model from its feet to its top, and the pedestal's width, fill the picture with a
    // margin, seen slightly from above: a tall hat or a broad box is never cut off.
    if (!camera) return;
    float top = 2.8f, width = 0.f;
    if (GameObject* model = playerModel ? &playerModel->GetGameObject()
                            : boxModel  ? &boxModel->GetGameObject()
                                        : nullptr) {
        Vector3 min{0.f}, max{0.f};
        if (ShowcaseModels::DrawnBounds(*model, min, max)) {
            // Bounds are in world space, so the stage's own height is taken off to get the height
            // above the pedestal.
            top = max.y - StagePosition.y;
            width = std::max(max.x - min.x, max.z - min.z);
        }
    }
    constexpr float Below = 0.65f;  // the pedestal's front edge, seen from above
    constexpr float Above = 0.45f;  // room for the name over the model
    // Heights under 2.2 are treated as 2.2, so small models do not pull the camera right in. The
    // default top of 2.8 gives (2.8 + 0.65 + 0.45) * 1.06, about 4.13.
    const float span = (std::max(top, 2.2f) + Below + Above) * 1.06f;
    const float across = std::max(width, 2.f * PedestalRadius) * 1.08f;
    const float tanHalf = std::tan(camera->FieldOfView * 0.5f * math::Deg2Rad);
    const float aspect = static_cast<float>(target->Size().x) / static_cast<float>(target->Size().y);
    // The larger of the distances needed for height and for width wins. In a picture half as wide
    // as it is high the aspect is 0.5, which doubles the distance the width asks for.
    const float distance = std::max(span * 0.5f / tanHalf, across * 0.5f / (tanHalf * aspect)) +
                           std::max(width, 1.6f) * 0.5f;  // its front stands nearer the camera
    // Aims at the middle of the span, whose lower edge lies Below under the pedestal's top: a span
    // of 4.13 puts the aim about 1.42 up.
    const Vector3 look = StagePosition + Vector3{0.f, span * 0.5f - Below, 0.f};
    Transform& eye = camera->GetTransform();
    eye.SetPosition(look + Vector3{0.f, distance * 0.12f, -distance});
    eye.LookAt(look);
}

// Sets the target and the table together, so a new model starts at its own yaw instead of sweeping
// round from the last one's.
void ShopDemoControllerKesto::StartTurn(float yaw) {
    targetAngle = {0.f, yaw, 0.f};
    if (turntable) turntable->transform.SetLocalEulerAngles(targetAngle);
}

// The old model must go back first, because TakeModel does nothing while one is shown. Clearing
// the other wish keeps a single one active. Called while disabled, this only records the wish, and
// OnEnable fetches the model.
void ShopDemoControllerKesto::SetDemo(const SkinDataZuro& skin) {
    ReturnModels();
    wantedBox.reset();
    wantedSkin = skin;
    shownName = skin.Name;
    switch (skin.Type) {
        case SkinTypeZuro::Blocky:
            StartTurn(GameplayConstantZuro::ShopBlockyDemoRotate);
            break;
        case SkinTypeZuro::Bean:
            StartTurn(GameplayConstantZuro::ShopBeanDemoRotate);
            break;
        case SkinTypeZuro::Critter:
            StartTurn(GameplayConstantZuro::ShopCritterDemoRotate);
            break;
    }
    TakeModel();
}

void ShopDemoControllerKesto::SetDemo(const BoxDataZuro& box) {
    ReturnModels();
    wantedSkin.reset();
    wantedBox = box;
    shownName = box.Name;
    StartTurn(GameplayConstantZuro::ShopBoxDemoRotate);
    TakeModel();
}

void ShopDemoControllerKesto::TakeModel() {
    if (IsModelShown() || !turntable || !IsActiveAndEnabled()) return;
    // Until its pool is built the stage stays empty and asks again every frame.
    if (wantedSkin) {
        PoolableObjectControllerZuro* m = ShowcaseModels::TakeSkin(GetWorld(), *wantedSkin, turntable->transform);
        playerModel = dynamic_cast<PlayerModelControllerZuro*>(m);
        // A model of an unexpected type goes straight back to its pool, since no handle here would
        // remember to return it.
        if (m && !playerModel) m->TurnOffObject();
    } else if (wantedBox) {
        PoolableObjectControllerZuro* m = ShowcaseModels::TakeBox(GetWorld(), *wantedBox, turntable->transform);
        boxModel = dynamic_cast<BoxModelControllerZuro*>(m);
        if (m && !boxModel) m->TurnOffObject();
    }
    if (IsModelShown()) {
        // Posed before framing, so that the bounds are measured on the pose that will be seen.
        if (playerModel) ShowcaseModels::Pose(*playerModel);
        Frame();
    }
}

// Changes only the target; Turn moves the table. With a rotateSpeed of 0.2, a v.x of 10 lowers the
// yaw by 2 degrees.
void ShopDemoControllerKesto::OnChangeRotationInput(Vector2 v) { targetAngle.y -= rotateSpeed * v.x; }

void ShopDemoControllerKesto::FollowPictureSize() {
    if (!picture || !camera) return;
    auto* rect = picture->GetComponent<RectTransform>();
    if (!rect) return;
    const UIRect r = rect->WorldRect();
    // The lower limit also keeps a collapsed picture from giving a zero-sized texture, whose
    // height Frame would divide by.
    const int w = std::clamp(static_cast<int>(std::lround(r.Width)), MinTexture, MaxTexture);
    const int h = std::clamp(static_cast<int>(std::lround(r.Height)), MinTexture, MaxTexture);
    // Differences of up to 4 pixels are tolerated, so small layout changes do not rebuild the
    // texture: for a 256 wide target, 259 keeps it and 261 replaces it.
    const bool same = picture->GetSprite() && picture->GetSprite()->Tex == target->ColorTexture() &&
                      std::abs(target->Size().x - w) <= 4 && std::abs(target->Size().y - h) <= 4;
    if (same) return;
    // When only the sprite is wrong, the existing target is kept and just wrapped in a new sprite.
    // After a replacement both camera and sprite must switch to the new texture, or the picture
    // would show a stale one.
    if (std::abs(target->Size().x - w) > 4 || std::abs(target->Size().y - h) > 4) target = RenderTexture::Create(w, h);
    camera->TargetTexture = target;
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = "ShopStage";
    sprite->Tex = target->ColorTexture();
    sprite->PixelSize = Vector2{static_cast<float>(target->Size().x), static_cast<float>(target->Size().y)};
    picture->SetSprite(std::move(sprite));
    Frame();  // the picture's shape changed
}

void ShopDemoControllerKesto::Turn() {
    if (!turntable) return;
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    // The idle spin pauses while the picture is touched, so it does not fight the drag. The
    // remainder keeps the angle from growing without end: 359 + 2 becomes 1.
    if (idleSpinSpeed != 0.f && !(rotateImage && rotateImage->isTouched))
        targetAngle.y = std::fmod(targetAngle.y + idleSpinSpeed * dt, 360.f);
    const Quaternion current = turntable->transform.LocalRotation();
    const Quaternion wanted = math::Euler(targetAngle);
    // Close enough counts as arrived, which ends the easing; each step covers only a fraction of
    // the gap and would otherwise go on shrinking.
    if (AngleBetween(current, wanted) < thresold) return;
    // With a blend factor of 0.1, a gap of 40 degrees shrinks by about 4, then by about 3.6. At
    // time scale 0 the factor is 0 and the table holds still.
    turntable->transform.SetLocalRotation(
        LerpUnclamped(current, wanted, rotateSpeed * GetWorld().GetTime().TimeScale()));
}

// The size is followed first, so a model taken in the same frame is framed with the current aspect
// ratio.
void ShopDemoControllerKesto::LateUpdate() {
    FollowPictureSize();
    TakeModel();
    Turn();
}

void ShopDemoControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("ShopDemo", {"picture", "rotateImage", "rotateSpeed", "thresold", "idleSpinSpeed"},
                   [](UIComponentSpec& spec) {
                       auto* demo = spec.Add<ShopDemoControllerKesto>();
                       demo->picture = spec.ComponentAt<UIImage>("picture", "Picture");
                       // Its own component is added after this one (children come later): found on waking.
                       demo->rotateObject = spec.ElementAt("rotateImage", "Touch");
                       // A number left out of the template keeps the component's own default.
                       demo->rotateSpeed = spec.Number("rotateSpeed").value_or(demo->rotateSpeed);
                       demo->thresold = spec.Number("thresold").value_or(demo->thresold);
                       demo->idleSpinSpeed = spec.Number("idleSpinSpeed").value_or(demo->idleSpinSpeed);
                   });
}

}  // namespace hideout
