#pragma once
// Draws a shared mesh with a material at its object's transform. Drawn while the component is
// enabled (its visibility switch) and its object is active in the hierarchy.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hideout {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), sharedMaterial(std::move(material)) {}
    // A clone shares the mesh and the shared material but gets its own copy of a per-renderer material.
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

    const std::shared_ptr<Material>& SharedMaterial() const { return sharedMaterial; }
    // Also drops a per-renderer copy, so the new shared material shows.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: copied from the shared one on first call (a white default
    // when there is none); edits to it change this renderer only.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownMaterial != nullptr; }
    // What is drawn: the own copy if any, else the shared material (null: not drawn).
    const Material* DrawnMaterial() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    std::unique_ptr<Material> ownMaterial;
    int registryIndex = -1;
};

}  // namespace hideout
