/*
 * Shows a sphere at the object while a per-world switch is on; LateUpdate builds it on first need
 * and afterwards just toggles and scales it.
 */
#include "gameplay/common/DrawGizmosZuro.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

namespace {
// The sphere mesh is shared by the world's gizmos; its radius of 0.5 makes a local scale of size
// equal the diameter.
struct GizmoView : WorldService {
    explicit GizmoView(World&) {}
    bool Shown = false;
    std::shared_ptr<Mesh> Sphere = MeshBuilder::Sphere(0.5f, 12, 8);
};
}  // namespace

bool DrawGizmosZuro::IsShown(World& world) {
    const GizmoView* view = world.FindService<GizmoView>();
    return view && view->Shown;
}

void DrawGizmosZuro::SetShown(World& world, bool on) { world.Service<GizmoView>().Shown = on; }

// Asks the renderer, not the switch, so the answer changes after the next LateUpdate.
bool DrawGizmosZuro::IsDrawn() const {
    const MeshRenderer* r = sphere.Get();
    return r && r->Enabled() && r->GetGameObject().ActiveInHierarchy();
}

void DrawGizmosZuro::LateUpdate() {
    const bool shown = IsShown(GetWorld());
    if (shown && !sphere) {
        GameObject* go = GetWorld().CreateGameObject("Gizmo", &GetTransform());
        // The colour is read here once, while size is applied again in each LateUpdate.
        auto material = Material::Create(gizmosColor, false);
        sphere = go->AddComponent<MeshRenderer>(GetWorld().Service<GizmoView>().Sphere, material);
    }
    if (MeshRenderer* r = sphere.Get()) {
        r->GetTransform().SetLocalScale(Vector3{size});
        r->SetEnabled(shown);
    }
}

}  // namespace hideout
