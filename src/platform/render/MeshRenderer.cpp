/*
 * Handles a renderer's choice between shared and own material, and ties its registration with the
 * world's RenderSystem to being enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

// registryIndex is not copied: the clone starts at -1 instead of taking over the original's value.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      mesh(o.mesh),
      sharedMaterial(o.sharedMaterial),
      ownMaterial(o.ownMaterial ? std::make_unique<Material>(*o.ownMaterial) : nullptr) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    ownMaterial.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!ownMaterial)
        ownMaterial = sharedMaterial ? std::make_unique<Material>(*sharedMaterial) : std::make_unique<Material>();
    return *ownMaterial;
}

void MeshRenderer::OnEnable() { GetWorld().Service<RenderSystem>().Add(*this); }
void MeshRenderer::OnDisable() { GetWorld().Service<RenderSystem>().Remove(*this); }

}  // namespace hideout
