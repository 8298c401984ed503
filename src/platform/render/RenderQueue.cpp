#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

namespace {

constexpr uint32_t kBlended = 1, kLit = 2, kDoubleSided = 4, kMirrored = 8;

// The six clip planes of a GL view-projection matrix, normalised, pointing inwards.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    const Vector4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vector4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vector4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vector4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<Vector4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : planes) {
        const float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
    return planes;
}

}  // namespace

void RenderQueue::Clear() {
    items.clear();
    batches.clear();
    instances.clear();
    culled = 0;
    triangles = 0;
}

bool RenderQueue::SameGroup(const Item& a, const Item& b) const {
    return a.MeshId == b.MeshId && a.TextureId == b.TextureId && a.Flags == b.Flags;
}

void RenderQueue::Build(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProjection,
                        const Vector3& cameraPosition, int cullingMask) {
    Clear();
    const auto planes = FrustumPlanes(viewProjection);
    items.reserve(renderers.size());
    uint32_t order = 0;
    for (MeshRenderer* r : renderers) {
        const Mesh* mesh = r->GetMesh().get();
        const Material* mat = r->DrawnMaterial();
        if (!mesh || !mat || mesh->IndexCount() == 0) continue;
        const GameObject& go = r->GetGameObject();
        if (!LayerMask::Contains(cullingMask, go.Layer())) continue;
        std::string why;
        if (!mesh->IsValid(&why)) {
            if (reportedInvalid.insert(mesh->Id() * 1000003u + mesh->Version()).second)
                Log::Error("MeshRenderer on '" + go.Name() + "': mesh '" + mesh->Name() + "' not drawn: " + why);
            continue;
        }
        const Matrix4 model = go.transform.LocalToWorldMatrix();
        const Bounds& b = mesh->GetBounds();
        const Vector3 centre = Vector3(model * Vector4(b.Center(), 1.f));
        const float scale =
            std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        const float radius = glm::length(b.Extents()) * scale;
        bool inside = true;
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) {
                inside = false;
                break;
            }
        if (!inside) {
            ++culled;
            continue;
        }
        uint32_t flags = 0;
        if (mat->IsBlended()) flags |= kBlended;
        if (mat->Lit) flags |= kLit;
        if (mat->DoubleSided) flags |= kDoubleSided;
        if (glm::determinant(glm::mat3(model)) < 0) flags |= kMirrored;
        const Color& c = mat->BaseColor;
        items.push_back({mesh,
                         mat,
                         mesh->Id(),
                         mat->MainTexture ? mat->MainTexture->Id() : 0,
                         flags,
                         math::SqrMagnitude(centre - cameraPosition),
                         order++,
                         {model, Vector4{c.r, c.g, c.b, c.a}}});
    }

    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const bool ab = a.Flags & kBlended, bb = b.Flags & kBlended;
        if (ab != bb) return bb;                                                 // opaque first
        if (ab && a.Distance2 != b.Distance2) return a.Distance2 > b.Distance2;  // far to near
        if (a.MeshId != b.MeshId) return a.MeshId < b.MeshId;
        if (a.TextureId != b.TextureId) return a.TextureId < b.TextureId;
        if (a.Flags != b.Flags) return a.Flags < b.Flags;
        return a.Order < b.Order;
    });

    instances.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (batches.empty() || !SameGroup(items[i - 1], it)) {
            DrawBatch batch;
            batch.MeshData = it.MeshData;
            batch.MaterialData = it.MaterialData;
            batch.Blended = it.Flags & kBlended;
            batch.Mirrored = it.Flags & kMirrored;
            batch.FirstInstance = static_cast<uint32_t>(instances.size());
            batches.push_back(batch);
        }
        ++batches.back().InstanceCount;
        instances.push_back(it.Instance);
        triangles += static_cast<int>(it.MeshData->TriangleCount());
    }
}

}  // namespace hideout
