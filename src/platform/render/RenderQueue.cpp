/*
 * Collects the drawable items of one camera, sorts them and packs them into instanced batches.
 * Begin resets the lists and stores the frustum planes, eye and layer mask; AddRenderers and
 * Submit both go through Queue, which tests an item against that state and records its sort key.
 * Finish then orders the items and cuts a new batch wherever the key changes. The results hold raw
 * mesh and material pointers, so both must outlive the drawing of the batches.
 */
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

constexpr uint32_t kBlended = 1, kLit = 2, kDoubleSided = 4, kMirrored = 8, kAdditive = 16, kOnTop = 32;

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Packs the colour so that it compares as one integer: (1, 0.5, 0) becomes 0xFF8000. Materials
// without emission share 0, whatever colour they store.
uint32_t EmissionKey(const Material& m) {
    if (!m.HasEmission()) return 0;
    return Byte(m.EmissionColor.r) << 16 | Byte(m.EmissionColor.g) << 8 | Byte(m.EmissionColor.b);
}

// 0 opaque, 1 blended, 2 on top: the order the groups are drawn in.
int Rank(uint32_t flags) { return flags & kOnTop ? 2 : (flags & kBlended ? 1 : 0); }

}  // namespace

// reportedInvalid is left alone on purpose: emptying it here would log a broken mesh again every
// frame.
void RenderQueue::Clear() {
    items.clear();
    batches.clear();
    instances.clear();
    culled = 0;
    triangles = 0;
    nextOrder = 0;
}

// Compares the same fields as the sort in Finish. A new piece of draw state has to go into both,
// or items that differ in it end up in one batch.
bool RenderQueue::SameGroup(const Item& a, const Item& b) const {
    return a.MeshId == b.MeshId && a.TextureId == b.TextureId && a.Flags == b.Flags &&
           a.EmissionTextureId == b.EmissionTextureId && a.EmissionKey == b.EmissionKey;
}

void RenderQueue::Build(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProjection,
                        const Vector3& cameraPosition, int cullingMask) {
    Begin(viewProjection, cameraPosition, cullingMask);
    AddRenderers(renderers);
    Finish();
}

void RenderQueue::Begin(const Matrix4& m, const Vector3& cameraPosition, int cullingMask) {
    Clear();
    // The six clip planes of a GL view-projection matrix, normalised, pointing inwards.
    const Vector4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    // glm indexes by column first, so these are the matrix rows. A point is inside when -w <= x <=
    // w, and likewise for y and z, which makes row 3 plus or minus another row a plane that is
    // positive inside.
    const Vector4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vector4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vector4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const std::array<Vector4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (size_t i = 0; i < 6; ++i) {
        const float len = glm::length(Vector3(p[i]));
        // With a unit normal the plane equation gives a distance in world units, which Queue
        // compares with a radius. A plane without a normal is kept as it is, to avoid dividing by
        // zero.
        planes[i] = len > 0 ? p[i] / len : p[i];
    }
    eye = cameraPosition;
    mask = cullingMask;
}

void RenderQueue::AddRenderers(const std::vector<MeshRenderer*>& renderers) {
    items.reserve(items.size() + renderers.size());
    for (MeshRenderer* r : renderers) {
        const Mesh* mesh = r->GetMesh().get();
        const Material* mat = r->DrawnMaterial();
        if (!mesh || !mat) continue;
        const GameObject& go = r->GetGameObject();
        if (!LayerMask::Contains(mask, go.Layer())) continue;
        Queue(*mesh, *mat, go.transform.LocalToWorldMatrix(), Color::White(), go.Name().c_str(), SubmitOptions{});
    }
}

bool RenderQueue::Submit(const Mesh& mesh, const Material& material, const Matrix4& model, const Color& tint, int layer,
                         const SubmitOptions& options) {
    if (!LayerMask::Contains(mask, layer)) return false;
    return Queue(mesh, material, model, tint, "dynamic geometry", options);
}

bool RenderQueue::Queue(const Mesh& mesh, const Material& mat, const Matrix4& model, const Color& tint,
                        const char* owner, const SubmitOptions& options) {
    if (mesh.IndexCount() == 0) return false;
    if (!mesh.IsValid()) {
        std::string why;
        mesh.IsValid(&why);
        // insert reports true only for a new key, so the line is logged once. The version is part
        // of the key: a mesh that is still broken in a later version gets its own line.
        if (reportedInvalid.insert(mesh.Id() * 1000003u + mesh.Version()).second)
            Log::Error(std::string("Renderer of '") + owner + "': mesh '" + mesh.Name() + "' not drawn: " + why);
        return false;
    }
    const Bounds& b = mesh.GetBounds();
    const Vector3 centre = Vector3(model * Vector4(b.Center(), 1.f));
    if (options.Cull) {
        const float scale =
            std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        // The largest axis scale keeps the sphere big enough under uneven scaling: extents (1, 2,
        // 2) have length 3, and a scale of (2, 1, 1) makes the radius 6.
        const float radius = glm::length(b.Extents()) * scale;
        // Dropped only when the sphere lies wholly behind one plane. An item near a frustum corner
        // may pass without being visible, which costs a draw but loses nothing.
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) {
                ++culled;
                return false;
            }
    }
    uint32_t flags = 0;
    if (mat.IsBlended()) flags |= kBlended;
    if (mat.Lit) flags |= kLit;
    if (mat.DoubleSided) flags |= kDoubleSided;
    if (mat.Additive) flags |= kAdditive;
    if (mat.OnTop) flags |= kOnTop;
    // Negative when an odd number of axes is flipped: scale (-1, 1, 1) counts as mirrored, (-1,
    // -1, 1) does not, since two flips restore the winding.
    if (glm::determinant(glm::mat3(model)) < 0) flags |= kMirrored;
    const Color& c = mat.BaseColor;
    float distance2 =
        options.SortDistance >= 0.f ? options.SortDistance * options.SortDistance : math::SqrMagnitude(centre - eye);
    if (options.SortOffset != 0.f) {
        // The offset is in plain distance, so the square is undone first: 9 with offset 1 becomes
        // 16. Clamping at 0 stops a large negative offset from squaring back into a far distance.
        const float d = std::max(0.f, std::sqrt(distance2) + options.SortOffset);
        distance2 = d * d;
    }
    items.push_back({&mesh,
                     &mat,
                     mesh.Id(),
                     mat.MainTexture ? mat.MainTexture->Id() : 0,
                     mat.EmissionTexture && mat.HasEmission() ? mat.EmissionTexture->Id() : 0,
                     EmissionKey(mat),
                     flags,
                     distance2,
                     nextOrder++,
                     {model, Vector4{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}}});
    return true;
}

// Call once after each Begin: batches and instances are appended here, and only Clear empties
// them.
void RenderQueue::Finish() {
    // Sort indices, not the items themselves: an item is over a hundred bytes.
    drawOrder.resize(items.size());
    for (uint32_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = i;
    std::sort(drawOrder.begin(), drawOrder.end(), [this](uint32_t ia, uint32_t ib) {
        const Item& a = items[ia];
        const Item& b = items[ib];
        const int ra = Rank(a.Flags), rb = Rank(b.Flags);
        if (ra != rb) return ra < rb;                                                // opaque, blended, on top
        // Only blended and on-top items put distance before the grouping keys, because what they
        // cover must already be drawn.
        if (ra > 0 && a.Distance2 != b.Distance2) return a.Distance2 > b.Distance2;  // far to near
        if (a.MeshId != b.MeshId) return a.MeshId < b.MeshId;
        if (a.TextureId != b.TextureId) return a.TextureId < b.TextureId;
        if (a.Flags != b.Flags) return a.Flags < b.Flags;
        if (a.EmissionTextureId != b.EmissionTextureId) return a.EmissionTextureId < b.EmissionTextureId;
        if (a.EmissionKey != b.EmissionKey) return a.EmissionKey < b.EmissionKey;
        // std::sort is not stable; the submission number settles ties, so items with equal keys
        // keep their order from frame to frame.
        return a.Order < b.Order;
    });

    instances.reserve(items.size());
    const Item* previous = nullptr;
    for (uint32_t index : drawOrder) {
        const Item& it = items[index];
        // Only neighbours are merged. Blended items with keys A, A, B, A give three batches, since
        // joining the last A to the first two would break the depth order.
        if (!previous || !SameGroup(*previous, it)) {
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
        previous = &it;
    }
}

}  // namespace hideout
