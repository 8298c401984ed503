#pragma once
// How a mesh surface looks: a base colour (with alpha), an optional texture, lit or unlit.
// Shared between renderers through std::shared_ptr; MeshRenderer::GetMaterial() makes a
// per-renderer copy so one prop can change colour without touching the others.
//
// Draw grouping only looks at the "state" fields (texture, Lit, blending, DoubleSided): renderers
// whose materials differ only in BaseColor are still drawn in one instanced call, the colour
// going per instance.
#include <memory>
#include <string>

#include "platform/core/MathTypes.h"
#include "platform/render/Texture.h"

namespace hideout {

class Material {
public:
    Material() = default;
    explicit Material(const Color& baseColor, bool lit = true) : BaseColor(baseColor), Lit(lit) {}
    static std::shared_ptr<Material> Create(const Color& baseColor, bool lit = true) {
        return std::make_shared<Material>(baseColor, lit);
    }

    std::string Name;
    // Multiplies the vertex colours and the texture.
    Color BaseColor = Color::White();
    std::shared_ptr<Texture> MainTexture;
    // Directional light, ambient and hemisphere terms; unlit shows the colour as it is (fog still applies).
    bool Lit = true;
    // Forces alpha blending even at alpha 1 (textures with transparent texels).
    bool Transparent = false;
    // Draws the back faces too (leaves, flags, signs).
    bool DoubleSided = false;

    // Blended materials are drawn after the opaque ones, far to near, without writing depth.
    bool IsBlended() const { return Transparent || BaseColor.a < 1.f; }
};

}  // namespace hideout
