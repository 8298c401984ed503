#pragma once
// A textured quad at its object that faces the camera: emoji reactions, markers, sprites.
// Size is in metres (times the object's scale), Pivot is the point of the quad that sits on the
// object (0, 0 bottom-left, 0.5, 0.5 the centre). Drawn on top of everything when OnTop (no
// depth test), and faded out between FadeStart and FadeEnd metres from the camera when
// FadeEnd > FadeStart.
#include <memory>

#include "platform/render/DynamicRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderView.h"

namespace hideout {

class Billboard : public DynamicRenderer {
public:
    Billboard() = default;
    explicit Billboard(std::shared_ptr<Texture> sprite, Vector2 size = {1.f, 1.f})
        : Sprite(std::move(sprite)), Size(size) {}
    Billboard(const Billboard& other) = default;

    std::shared_ptr<Texture> Sprite;  // white when null
    Color Tint = Color::White();
    Vector2 Size{1.f, 1.f};
    Vector2 Pivot{0.5f, 0.5f};
    BillboardFacing Facing = BillboardFacing::ViewAligned;
    bool OnTop = false;
    bool Additive = false;
    float FadeStart = 0.f;
    float FadeEnd = 0.f;

    // The quad's model matrix for a view (unit quad centred on the origin, as MeshBuilder::Quad).
    Matrix4 ModelFor(const RenderView& view) const;
    // Alpha factor at a distance from the camera: 1 up to FadeStart, 0 from FadeEnd.
    float FadeAt(float distance) const;

    void Collect(const RenderView& view, RenderQueue& queue) override;

private:
    Material material;
};

}  // namespace hideout
