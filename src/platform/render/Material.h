#pragma once
// How a mesh surface looks: a base colour (with alpha), an optional base texture, an emission
// colour and texture, lit or unlit. Shared between renderers through std::shared_ptr;
// MeshRenderer::GetMaterial() makes a per-renderer copy so one prop can change colour without
// touching the others.
//
// Textures can also be reached by the names content uses: "_BaseMap" (alias "_MainTex") is
// MainTexture, "_EmissionMap" is EmissionTexture. Other names are refused with an error line,
// since no shader would read them.
//
// Draw grouping looks at the "state" fields (textures, emission colour, Lit, blending,
// DoubleSided, Additive, OnTop): renderers whose materials differ only in BaseColor are still
// drawn in one instanced call, the colour going per instance.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Texture.h"

namespace hideout {

class Material {
public:
    static constexpr std::string_view BaseMap = "_BaseMap";
    static constexpr std::string_view EmissionMap = "_EmissionMap";

    Material() = default;
    explicit Material(const Color& baseColor, bool lit = true) : BaseColor(baseColor), Lit(lit) {}
    static std::shared_ptr<Material> Create(const Color& baseColor, bool lit = true) {
        return std::make_shared<Material>(baseColor, lit);
    }

    std::string Name;
    // Multiplies the vertex colours and the texture.
    Color BaseColor = Color::White();
    std::shared_ptr<Texture> MainTexture;
    // Light the surface gives off itself: EmissionColor (rgb; 0 is none) times EmissionTexture
    // (white when null), added after lighting and before fog. Not faded by BaseColor's alpha.
    Color EmissionColor = Color::Black();
    std::shared_ptr<Texture> EmissionTexture;
    // Directional light, ambient and hemisphere terms; unlit shows the colour as it is (fog still applies).
    bool Lit = true;
    // Forces alpha blending even at alpha 1 (textures with transparent texels).
    bool Transparent = false;
    // Draws the back faces too (leaves, flags, signs).
    bool DoubleSided = false;
    // Adds its colour (times alpha) onto what is behind: glows, sparks. Implies blending.
    bool Additive = false;
    // Drawn after the rest of the 3D scene without the depth test (names over heads). Implies blending.
    bool OnTop = false;

    // Blended materials are drawn after the opaque ones, far to near, without writing depth.
    bool IsBlended() const { return Transparent || Additive || OnTop || BaseColor.a < 1.f; }
    bool HasEmission() const { return EmissionColor.r > 0 || EmissionColor.g > 0 || EmissionColor.b > 0; }

    // By content name; false (and an error line) for a name no shader reads.
    bool SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        std::shared_ptr<Texture>* slot = Slot(name);
        if (!slot) return false;
        *slot = std::move(texture);
        return true;
    }
    // Null when the slot is empty or the name is unknown (the latter with an error line).
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        const std::shared_ptr<Texture>* slot = const_cast<Material*>(this)->Slot(name);
        return slot ? *slot : nullptr;
    }

private:
    std::shared_ptr<Texture>* Slot(std::string_view name) {
        if (name == BaseMap || name == "_MainTex") return &MainTexture;
        if (name == EmissionMap) return &EmissionTexture;
        Log::Error("Material '" + Name + "': no texture slot named '" + std::string(name) + "'");
        return nullptr;
    }
};

}  // namespace hideout
