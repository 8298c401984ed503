#pragma once
// Composes one low-poly mesh out of coloured MeshBuilder primitives: each part is painted with a
// vertex colour and placed (position, Euler degrees, scale), and Build merges them. The models'
// materials multiply those colours, so a part painted white takes a skin's colour and a dark
// part stays dark.
//
//   MeshKit kit;
//   kit.Box({1, 0.2f, 1}, wood, {0, 0.1f, 0});
//   kit.Cylinder(0.05f, 0.6f, 6, brass, {0.4f, 0.5f, 0.4f});
//   auto mesh = kit.Build("mesh_prop_side_table");
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace hideout {

// A colour darkened (k < 1) or lightened (k > 1, clamped), alpha kept.
inline Color Shade(const Color& c, float k) {
    auto f = [k](float v) { return v * k > 1.f ? 1.f : v * k; };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

class MeshKit {
public:
    // Any mesh, painted and placed.
    MeshKit& Add(std::shared_ptr<Mesh> shape, const Color& color, const Vector3& position,
                 const Vector3& euler = Vector3{0.f}, const Vector3& scale = Vector3{1.f});
    // Another kit's parts, moved as a group.
    MeshKit& Add(const MeshKit& other, const Vector3& position, const Vector3& euler = Vector3{0.f},
                 const Vector3& scale = Vector3{1.f});

    // Shortcuts (flat shaded: the faceted look).
    MeshKit& Box(const Vector3& size, const Color& color, const Vector3& position, const Vector3& euler = Vector3{0.f});
    MeshKit& Cylinder(float radius, float height, int segments, const Color& color, const Vector3& position,
                      const Vector3& euler = Vector3{0.f}, const Vector3& scale = Vector3{1.f});
    MeshKit& Cone(float radius, float height, int segments, const Color& color, const Vector3& position,
                  const Vector3& euler = Vector3{0.f}, const Vector3& scale = Vector3{1.f});
    // Low-poly ball (icosphere, one subdivision unless told).
    MeshKit& Ball(float radius, const Color& color, const Vector3& position, const Vector3& scale = Vector3{1.f},
                  int subdivisions = 1);
    // Smooth ball for glossy parts (visors, eyes, glass).
    MeshKit& SmoothBall(float radius, const Color& color, const Vector3& position, const Vector3& scale = Vector3{1.f},
                        const Vector3& euler = Vector3{0.f});
    MeshKit& Capsule(float radius, float height, const Color& color, const Vector3& position,
                     const Vector3& euler = Vector3{0.f}, const Vector3& scale = Vector3{1.f});
    MeshKit& Torus(float radius, float tube, const Color& color, const Vector3& position,
                   const Vector3& euler = Vector3{0.f}, const Vector3& scale = Vector3{1.f}, int segments = 16);

    bool Empty() const { return parts.empty(); }
    std::shared_ptr<Mesh> Build(const std::string& name = "") const;

    // Translation, then rotation (Euler degrees, the engine's order), then scale.
    static Matrix4 Place(const Vector3& position, const Vector3& euler, const Vector3& scale);

private:
    struct Part {
        std::shared_ptr<Mesh> Shape;
        Matrix4 Transform;
    };
    std::vector<Part> parts;
};

}  // namespace hideout
