/*
 * Shows one static mesh at BoxScale and can leave an afterimage of it. SetParts has to come first,
 * then Setup, which leaves the renderer off, then TurnOnOff(true). CreateShadow hands the mesh and
 * the drawn texture to a pooled object and places that where the box is.
 */
#include "gameplay/models/BoxModelControllerZuro.h"

#include "data/GameplayConstantZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/ShadowObjectControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hideout {

void BoxModelControllerZuro::SetParts(MeshRenderer* renderer, MeshRenderer* meshHolder) {
    render = renderer;
    meshFilter = meshHolder;
}

void BoxModelControllerZuro::Setup(std::shared_ptr<Mesh> mesh, const std::vector<std::shared_ptr<Material>>& mats) {
    if (!render || !meshFilter) {
        Log::Error("BoxModelControllerZuro '" + GetGameObject().Name() + "': no renderer or mesh holder");
        return;
    }
    // With no materials, or a null first one, the renderer keeps the material it already had.
    if (!mats.empty() && mats.front()) render->SetSharedMaterial(mats.front());
    meshFilter->SetMesh(std::move(mesh));
    GetTransform().SetLocalScale(Vector3{GameplayConstantZuro::BoxScale});
    render->SetEnabled(false);
}

void BoxModelControllerZuro::TurnOnOff(bool isOn) {
    if (render) render->SetEnabled(isOn);
}

void BoxModelControllerZuro::CreateShadow() {
    if (!meshFilter || !meshFilter->GetMesh()) {
        Log::Error("BoxModelControllerZuro '" + GetGameObject().Name() + "': CreateShadow without a mesh");
        return;
    }
    // The model's own pool manager comes before the global one.
    PoolManagerZuro* manager = Pool() ? Pool() : PoolManagerZuro::Ins;
    if (!manager) {
        Log::Error("BoxModelControllerZuro: CreateShadow without a pool manager");
        return;
    }
    auto* shadow = manager->GetPoolObject<ShadowObjectControllerZuro>(PoolTable::AfterimagePool);
    if (!shadow) return;
    const Material* look = render ? render->DrawnMaterial() : nullptr;
    // The mesh is shared with the afterimage rather than baked, since a box has no pose; a null
    // texture is passed on as it is.
    shadow->Setup(meshFilter->GetMesh(), look ? look->GetTexture(Material::BaseMap) : nullptr);
    Transform& t = shadow->GetTransform();
    t.SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    // The world scale includes any scaling by the box's parents, which its local scale would miss.
    t.SetLocalScale(GetTransform().LossyScale());
}

}  // namespace hideout
