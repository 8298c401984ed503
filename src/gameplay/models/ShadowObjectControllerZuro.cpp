/*
 * Puts a mesh and a texture on a renderer and fades the alpha of its material to zero with a
 * linear tween. SetParts has to come before Setup, which otherwise logs an error and changes
 * nothing.
 */
#include "gameplay/models/ShadowObjectControllerZuro.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

// bakeMesh is left out of the initialisers and so starts null; if it were shared, baking into one
// instance would change the shape shown by the other.
ShadowObjectControllerZuro::ShadowObjectControllerZuro(const ShadowObjectControllerZuro& other)
    : AutoRecycleObjectZuro(other), mesh(other.mesh), render(other.render) {}

void ShadowObjectControllerZuro::SetParts(MeshRenderer* meshHolder, MeshRenderer* renderer) {
    mesh = meshHolder;
    render = renderer;
}

const std::shared_ptr<Mesh>& ShadowObjectControllerZuro::BakeTarget() {
    if (!bakeMesh) {
        bakeMesh = std::make_shared<Mesh>();
        bakeMesh->SetName("Afterimage");
    }
    return bakeMesh;
}

void ShadowObjectControllerZuro::Setup(std::shared_ptr<Mesh> shape, std::shared_ptr<Texture> texture) {
    if (!mesh || !render) {
        Log::Error("ShadowObjectControllerZuro '" + GetGameObject().Name() + "': no mesh holder or renderer");
        return;
    }
    mesh->SetMesh(std::move(shape));
    Material& look = render->GetMaterial();
    look.SetTexture(Material::BaseMap, texture);
    look.SetTexture(Material::EmissionMap, texture);

    // Fade from the template's opacity: the shared material keeps it, the own copy is faded.
    const float opacity = render->SharedMaterial() ? render->SharedMaterial()->BaseColor.a : 1.f;
    // An earlier fade may have left this copy at 0. Resetting it before the tween starts makes a
    // template with alpha 0.6 fade from 0.6 on each use.
    look.BaseColor.a = opacity;
    // The tween's functions hold a handle, so if the renderer goes away mid-fade the getter gives
    // 0 and the setter does nothing.
    Handle<MeshRenderer> target = render;
    TweenManager::Of(GetWorld())
        .To([target] { return target ? target->GetMaterial().BaseColor.a : 0.f; },
            [target](float a) {
                if (target) target->GetMaterial().BaseColor.a = a;
            },
            0.f, RecycleTime())
        .SetEase(Ease::Linear)
        .SetTarget(*render);
}

}  // namespace hideout
