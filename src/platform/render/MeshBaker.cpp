/*
 * Merges the drawn parts of a transform tree into one mesh. Bake has Gather fill `parts`, adds up
 * their sizes, then rewrites the output's arrays inside a single Edit call. The list is a member
 * only to keep its capacity between calls: its raw pointers are refilled by the next Bake and must
 * not be relied on in between.
 */
#include "platform/render/MeshBaker.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

void MeshBaker::Gather(const Transform& t) {
    const GameObject& go = t.GetGameObject();
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!go.ActiveInHierarchy()) return;
    for (const auto& c : go.Components()) {
        const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
        if (r && r->IsActiveAndEnabled() && r->GetMesh() && r->GetMesh()->IsValid()) parts.push_back(r);
    }
    for (const Transform* child : t.Children()) Gather(*child);
}

int MeshBaker::Bake(const Transform& root, Mesh& out, BakeSpace space, BakeArrays arrays) {
    parts.clear();
    Gather(root);
    // Undoes the root's own pose: with an unrotated, unscaled root at x = 10, a part's vertex at x
    // = 12 is baked at x = 2.
    const Matrix4 toRoot = space == BakeSpace::RootLocal ? root.WorldToLocalMatrix() : Matrix4(1.f);
    size_t vertexCount = 0, indexCount = 0;
    for (const MeshRenderer* r : parts) {
        vertexCount += r->GetMesh()->VertexCount();
        indexCount += r->GetMesh()->IndexCount();
    }
    out.Edit([&](MeshArrays& a) {
        // clear() keeps the capacity, which is what lets a reused mesh avoid new allocations.
        a.Positions.clear();
        a.Normals.clear();
        a.Colors.clear();
        a.Uvs.clear();
        a.Indices.clear();
        // Exactly the pose's size when the arrays must grow (growing by doubling would leave up
        // to half of them unused, and afterimages are many).
        a.Positions.reserve(vertexCount);
        if (arrays.Normals) a.Normals.reserve(vertexCount);
        a.Colors.reserve(vertexCount);
        if (arrays.Uvs) a.Uvs.reserve(vertexCount);
        a.Indices.reserve(indexCount);
        // Arrays left out give their memory back (the mesh may have baked a textured model before).
        if (!arrays.Normals) a.Normals.shrink_to_fit();
        if (!arrays.Uvs) a.Uvs.shrink_to_fit();
        for (const MeshRenderer* r : parts) {
            const Mesh& m = *r->GetMesh();
            const Material* mat = r->DrawnMaterial();
            const Color tint = mat ? mat->BaseColor : Color::White();
            const Matrix4 model = toRoot * r->GetTransform().LocalToWorldMatrix();
            // Under a scale of (2, 1, 1) the normal (1, 1, 0) must become (0.5, 1, 0) before
            // normalising; the model matrix itself would tilt it the wrong way.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
            // Taken before this part's vertices go in: after a first part of 24 vertices, index 0
            // of the second becomes 24.
            const auto base = static_cast<uint32_t>(a.Positions.size());
            const size_t n = m.VertexCount();
            for (size_t i = 0; i < n; ++i) {
                a.Positions.push_back(Vector3(model * Vector4(m.Positions()[i], 1.f)));
                if (arrays.Normals) {
                    const Vector3 normal = m.Normals().empty() ? math::Up : m.Normals()[i];
                    a.Normals.push_back(math::Normalized(normalMatrix * normal));
                }
                const Color c = m.Colors().empty() ? Color::White() : m.Colors()[i];
                a.Colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
                if (arrays.Uvs) a.Uvs.push_back(m.Uvs().empty() ? Vector2{0.f} : m.Uvs()[i]);
            }
            const auto& idx = m.Indices();
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                a.Indices.push_back(base + idx[t]);
                a.Indices.push_back(base + (mirrored ? idx[t + 2] : idx[t + 1]));
                a.Indices.push_back(base + (mirrored ? idx[t + 1] : idx[t + 2]));
            }
        }
    });
    return static_cast<int>(parts.size());
}

}  // namespace hideout
