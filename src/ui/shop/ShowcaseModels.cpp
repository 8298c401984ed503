/*
 * Lends out pooled character and box models made ready for display, and supplies the camera and
 * light to view them with. A model is taken only once its pool is built, then placed under the
 * caller's parent and dressed from its catalogue row; a null result means there is nothing to
 * show. Pose and DrawnBounds work on a model already taken, so a caller can settle it and then
 * measure it to frame a picture.
 */
#include "ui/shop/ShowcaseModels.h"

#include "data/GameplayConstantZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshLibrary.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/StandardPools.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "ui/ScreenSampleStage.h"

namespace hideout {

namespace {

// The local values are written after the parent is set, so they are relative to it, and they
// replace what the pooled model had from an earlier use.
void Place(PoolableObjectControllerZuro& model, Transform& parent, float scale) {
    Transform& t = model.GetTransform();
    t.SetParent(&parent, false);
    t.SetLocalPosition(Vector3{0.f});
    t.SetLocalScale(Vector3{scale});
    t.SetLocalEulerAngles({0.f, 180.f, 0.f});
}

}  // namespace

std::shared_ptr<CameraLighting> ShowcaseModels::Lighting() {
    auto l = std::make_shared<CameraLighting>();
    l->LightDirection = {0.45f, -0.58f, 0.66f};
    l->LightColor = Color::Hex(0xFFF6E8);
    l->LightIntensity = 0.95f;
    l->Settings.AmbientColor = {0.32f, 0.32f, 0.36f};
    l->Settings.HemisphereSky = {0.22f, 0.24f, 0.28f};
    l->Settings.HemisphereGround = {0.08f, 0.07f, 0.06f};
    return l;
}

Camera* ShowcaseModels::AddCamera(GameObject& eye, const Color& ground) {
    Camera* cam = eye.AddComponent<Camera>();
    cam->FieldOfView = 25.f;
    cam->NearClip = 1.f;
    cam->FarClip = 30.f;
    cam->ClearMode = CameraClear::SolidColor;
    cam->BackgroundColor = Color{ground.r, ground.g, ground.b, 0.f};
    cam->Lighting = Lighting();
    return cam;
}

// Relies on pools being built in id order: with 3 built, ids 0 to 2 are ready. A negative id or a
// missing manager counts as not ready.
bool ShowcaseModels::Ready(int poolId) {
    const PoolManagerZuro* pools = PoolManagerZuro::Ins;
    return pools && poolId >= 0 && poolId < pools->BuiltPools();
}

PoolableObjectControllerZuro* ShowcaseModels::TakeSkin(World& world, const SkinDataZuro& skin, Transform& parent) {
    // A true answer also means the pool manager exists, which is why Ins is used unchecked on the
    // next line.
    if (!Ready(skin.PoolObjectId)) return nullptr;
    auto* model = PoolManagerZuro::Ins->GetPoolObject<CharacterModelControllerZuro>(skin.PoolObjectId);
    if (!model) return nullptr;
    Place(*model, parent, skin.Scale);
    ModelDresser::Dress(*model, skin, MaterialTable::Of(world));
    return model;
}

PoolableObjectControllerZuro* ShowcaseModels::TakeBox(World& world, const BoxDataZuro& box, Transform& parent) {
    if (!Ready(box.PoolObjectId)) return nullptr;
    auto* model = PoolManagerZuro::Ins->GetPoolObject<BoxModelControllerZuro>(box.PoolObjectId);
    if (!model) return nullptr;
    Place(*model, parent, GameplayConstantZuro::BoxScale);
    ModelDresser::Dress(*model, box, MaterialTable::Of(world), MeshLibrary::Standard());
    model->TurnOnOff(true);
    return model;
}

// Does nothing for a box or for a character without an animator, so it can be called on either
// kind of model.
void ShowcaseModels::Pose(PoolableObjectControllerZuro& model) {
    if (auto* character = dynamic_cast<CharacterModelControllerZuro*>(&model))
        if (Animator* animator = character->GetAnimator()) animator->Advance(0.4f);
}

// When it returns false, `min` and `max` have not been written and must not be read.
bool ShowcaseModels::DrawnBounds(const GameObject& root, Vector3& min, Vector3& max) {
    bool any = false;
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || !r->GetMesh() || r->GetMesh()->VertexCount() == 0) continue;
        const Bounds& b = r->GetMesh()->GetBounds();
        const Matrix4 m = r->GetTransform().LocalToWorldMatrix();
        // Each bit of `corner` picks Min or Max on one axis: 5 is binary 101, so Max.x, Min.y,
        // Max.z. All eight are transformed because after a rotation any of them may be the
        // outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? b.Max.x : b.Min.x, corner & 2 ? b.Max.y : b.Min.y,
                                corner & 4 ? b.Max.z : b.Min.z};
            const Vector3 p = Vector3(m * Vector4(local, 1.f));
            // The first corner sets both limits, so the caller need not initialise them.
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    }
    return any;
}

void ShowcaseModels::SamplePools(ScreenSampleStage& stage) {
    if (!PoolManagerZuro::Ins) StandardPools::Create(stage.GetWorld());
    // At most 120 steps of 1/60 second, so pools that never finish cost 2 simulated seconds
    // instead of an endless loop.
    for (int i = 0; i < 120 && PoolManagerZuro::Ins && !PoolManagerZuro::Ins->IsSetupDone(); ++i)
        stage.Advance(1.0 / 60);
}

}  // namespace hideout
