/*
 * Gives the render queue one transparent quad for each Collect call, unless the tint's faded alpha
 * or the size leaves nothing to draw. The material is refilled from the public fields every time,
 * so changes to them show at the next Collect.
 */
#include "platform/render/Billboard.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderQueue.h"

namespace hideout {

namespace {
const Mesh& UnitQuad() {
    static const std::shared_ptr<Mesh> quad = MeshBuilder::Quad(1.f, 1.f);
    return *quad;
}
}  // namespace

// The matrix columns are already scaled: with Pivot (0.5, 0) the shift is half of m[1], which puts
// the bottom edge's middle on the object.
Matrix4 Billboard::ModelFor(const RenderView& view) const {
    const Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    const Vector3 scale{Size.x * s.x, Size.y * s.y, 1.f};
    Matrix4 m = view.Facing(t.Position(), scale, Facing);
    // The pivot sits on the object: move the quad's centre away from it.
    m[3] += m[0] * (0.5f - Pivot.x) + m[1] * (0.5f - Pivot.y);
    return m;
}

float Billboard::FadeAt(float d) const {
    // Also keeps the division below from a zero range.
    if (FadeEnd <= FadeStart) return 1.f;
    return 1.f - std::clamp((d - FadeStart) / (FadeEnd - FadeStart), 0.f, 1.f);
}

void Billboard::Collect(const RenderView& view, RenderQueue& queue) {
    Color c = Tint;
    c.a *= FadeAt(view.DistanceTo(GetTransform().Position()));
    if (c.a <= 0.002f || Size.x <= 0 || Size.y <= 0) return;
    material.MainTexture = Sprite;
    material.Lit = false;
    material.DoubleSided = true;
    material.Transparent = true;
    material.Additive = Additive;
    material.OnTop = OnTop;
    queue.Submit(UnitQuad(), material, ModelFor(view), c, GetGameObject().Layer());
}

}  // namespace hideout
