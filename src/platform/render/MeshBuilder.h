#pragma once
// Procedural meshes for low-poly props. Every shape is centred on the origin (its bounds are
// symmetric), is wound clockwise seen from outside (see Mesh.h) and has unit normals and uvs.
// Smooth shading shares vertices along curved surfaces; flat shading gives every triangle its
// own three vertices and its face normal (the faceted look). Sizes are metres.
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"

namespace hideout {

enum class Shading { Smooth, Flat };

// One input of Merge: a mesh and where it goes.
struct MeshPart {
    const Mesh* Source = nullptr;
    Matrix4 Transform{1.f};
};

class MeshBuilder {
public:
    // 24 vertices (4 a face) and 36 indices; always flat.
    static std::shared_ptr<Mesh> Box(const Vector3& size);
    static std::shared_ptr<Mesh> Cube(float size = 1.f) { return Box(Vector3{size}); }
    // Latitude-longitude sphere: (rings + 1) * (segments + 1) vertices. segments >= 3, rings >= 2.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                                        Shading shading = Shading::Smooth);
    // Subdivided icosahedron: 10 * 4^n + 2 vertices, 20 * 4^n triangles; n in [0, 5].
    static std::shared_ptr<Mesh> IcoSphere(float radius = 0.5f, int subdivisions = 1,
                                           Shading shading = Shading::Smooth);
    // Axis along Y, from -height / 2 to +height / 2, with flat caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24,
                                          Shading shading = Shading::Smooth);
    // Base at -height / 2, apex at +height / 2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 24,
                                      Shading shading = Shading::Smooth);
    // Total height including both round caps (raised to 2 * radius when shorter); capRings >= 1.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int capRings = 8,
                                         Shading shading = Shading::Smooth);
    // Ground-like plane in XZ facing +Y, split into cellsX * cellsZ quads.
    static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int cellsX = 1, int cellsZ = 1);
    // Upright quad in XY facing -Z, i.e. towards a camera in front of it looking along +Z.
    static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);
    // Ring around the Y axis: `radius` to the tube's centre, `tubeRadius` of the tube.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tubeRadius = 0.2f, int segments = 24, int sides = 12,
                                       Shading shading = Shading::Smooth);

    // Every triangle gets its own vertices and its face normal; colours and uvs are kept.
    static std::shared_ptr<Mesh> ToFlat(const Mesh& mesh);
    // One mesh out of several, each moved by its transform. Normals follow the inverse
    // transpose; a mirroring transform (negative determinant) has its triangles re-wound so
    // faces stay outward. Colours and uvs are kept (white / (0, 0) where a part has none).
    static std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts);
};

}  // namespace hideout
