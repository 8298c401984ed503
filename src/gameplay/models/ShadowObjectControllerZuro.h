#pragma once
// An afterimage: a short-lived copy of a model's shape left behind where the model was (pool
// 27). The taker gives it a mesh and a texture with Setup, places it, and forgets it; it fades
// out over its recycle time and returns itself (AutoRecycleObjectZuro).
//
// Each instance owns one mesh that character afterimages are baked into (BakeTarget), rewritten
// in place every time the instance is used again, so a match full of afterimages allocates
// nothing once the pool has warmed up. A box afterimage shows the box's own shared mesh instead.
#include <memory>

#include "gameplay/models/AutoRecycleObjectZuro.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace hideout {

class ShadowObjectControllerZuro : public AutoRecycleObjectZuro {
public:
    ShadowObjectControllerZuro() = default;
    // The copy shares no mesh with the original: it makes its own on first use.
    ShadowObjectControllerZuro(const ShadowObjectControllerZuro& other);

    // The mesh holder and the renderer (one MeshRenderer here holds both).
    void SetParts(MeshRenderer* meshHolder, MeshRenderer* renderer);
    MeshRenderer* MeshHolder() const { return mesh.Get(); }
    MeshRenderer* Render() const { return render.Get(); }

    // This instance's own mesh for baked poses; the same object on every call.
    const std::shared_ptr<Mesh>& BakeTarget();

    // Shows `shape` with `texture` as "_BaseMap" and "_EmissionMap" of the renderer's own
    // material, and starts the fade from the template's opacity to nothing over the recycle time.
    void Setup(std::shared_ptr<Mesh> shape, std::shared_ptr<Texture> texture);

private:
    Handle<MeshRenderer> mesh;
    Handle<MeshRenderer> render;
    std::shared_ptr<Mesh> bakeMesh;
};

}  // namespace hideout
