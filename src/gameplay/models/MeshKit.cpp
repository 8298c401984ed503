/*
 * Collects painted, placed primitives and merges them into one mesh. The shape shortcuts all go
 * through the first Add, which colours the shape and stores it with its matrix; the second Add
 * copies another kit's entries under a group matrix. Build leaves the list untouched, so a kit can
 * be extended and built again.
 */
#include "gameplay/models/MeshKit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hideout {

// A point is scaled first, then turned, then moved. With scale 2 and position 1, a point at y =
// 0.5 lands at 0.5 * 2 + 1 = 2.
Matrix4 MeshKit::Place(const Vector3& position, const Vector3& euler, const Vector3& scale) {
    Matrix4 m = glm::translate(Matrix4(1.f), position);
    m = m * glm::mat4_cast(math::Euler(euler));
    return glm::scale(m, scale);
}

// Paints the given mesh itself, not a copy, so a mesh passed twice ends up with the last colour in
// both parts. A null shape adds nothing.
MeshKit& MeshKit::Add(std::shared_ptr<Mesh> shape, const Color& color, const Vector3& position, const Vector3& euler,
                      const Vector3& scale) {
    if (!shape) return *this;
    shape->SetColor(color);
    parts.push_back({std::move(shape), Place(position, euler, scale)});
    return *this;
}

MeshKit& MeshKit::Add(const MeshKit& other, const Vector3& position, const Vector3& euler, const Vector3& scale) {
    const Matrix4 group = Place(position, euler, scale);
    // The group matrix goes on the left so that it acts after the part's own placement. Shapes are
    // shared between the kits, not duplicated.
    for (const Part& p : other.parts) parts.push_back({p.Shape, group * p.Transform});
    return *this;
}

MeshKit& MeshKit::Box(const Vector3& size, const Color& color, const Vector3& position, const Vector3& euler) {
    return Add(MeshBuilder::Box(size), color, position, euler);
}

MeshKit& MeshKit::Cylinder(float radius, float height, int segments, const Color& color, const Vector3& position,
                           const Vector3& euler, const Vector3& scale) {
    return Add(MeshBuilder::Cylinder(radius, height, segments, Shading::Flat), color, position, euler, scale);
}

MeshKit& MeshKit::Cone(float radius, float height, int segments, const Color& color, const Vector3& position,
                       const Vector3& euler, const Vector3& scale) {
    return Add(MeshBuilder::Cone(radius, height, segments, Shading::Flat), color, position, euler, scale);
}

MeshKit& MeshKit::Ball(float radius, const Color& color, const Vector3& position, const Vector3& scale,
                       int subdivisions) {
    return Add(MeshBuilder::IcoSphere(radius, subdivisions, Shading::Flat), color, position, Vector3{0.f}, scale);
}

// Scale comes before euler here, the reverse of Add, Cone and Capsule. Both are Vector3, so
// swapped arguments still compile.
MeshKit& MeshKit::SmoothBall(float radius, const Color& color, const Vector3& position, const Vector3& scale,
                             const Vector3& euler) {
    return Add(MeshBuilder::Sphere(radius, 16, 10, Shading::Smooth), color, position, euler, scale);
}

MeshKit& MeshKit::Capsule(float radius, float height, const Color& color, const Vector3& position, const Vector3& euler,
                          const Vector3& scale) {
    return Add(MeshBuilder::Capsule(radius, height, 12, 4, Shading::Smooth), color, position, euler, scale);
}

MeshKit& MeshKit::Torus(float radius, float tube, const Color& color, const Vector3& position, const Vector3& euler,
                        const Vector3& scale, int segments) {
    return Add(MeshBuilder::Torus(radius, tube, segments, 8, Shading::Flat), color, position, euler, scale);
}

std::shared_ptr<Mesh> MeshKit::Build(const std::string& name) const {
    std::vector<MeshPart> merge;
    merge.reserve(parts.size());
    // The merge list holds bare pointers; `parts` keeps the shapes alive until Merge is done.
    for (const Part& p : parts) merge.push_back({p.Shape.get(), p.Transform});
    auto mesh = MeshBuilder::Merge(merge);
    if (!name.empty()) mesh->SetName(name);
    return mesh;
}

}  // namespace hideout
