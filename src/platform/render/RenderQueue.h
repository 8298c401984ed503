#pragma once
// Turns the enabled mesh renderers and the frame's dynamic geometry (effects, trails, labels)
// into draw batches for one camera, independent of the backend:
//  - renderers outside the camera's layers or view frustum (bounding sphere test) are dropped;
//  - opaque ones are grouped by mesh and material state (textures, emission, lit, double-sided)
//    plus mirroring (negative scale flips the winding), one instanced draw a group;
//  - blended ones follow, sorted far to near; neighbours with the same key still share a draw;
//  - materials drawn on top (no depth test) come last, far to near among themselves.
// Each instance carries its model matrix and its material's base colour (times a tint).
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

class Material;
class Mesh;
class MeshRenderer;

// Per-instance data, laid out as the GPU reads it (80 bytes).
struct InstanceData {
    Matrix4 Model{1.f};
    Vector4 Tint{1.f};
};

struct DrawBatch {
    const Mesh* MeshData = nullptr;
    // Any material of the group: its state fields are the group's (BaseColor goes per instance).
    const Material* MaterialData = nullptr;
    bool Blended = false;
    // Negative determinant: the front faces wind the other way on screen.
    bool Mirrored = false;
    uint32_t FirstInstance = 0;
    uint32_t InstanceCount = 0;
};

// How a submitted item is culled and sorted.
struct SubmitOptions {
    // Metres farther in the far-to-near order of blended items (a bubble behind its own text).
    float SortOffset = 0.f;
    // When >= 0, the camera distance used for sorting instead of the item's own: the particles of
    // one effect share their emitter's distance and keep the order they were submitted in.
    float SortDistance = -1.f;
    // Test the mesh bounds against the frustum.
    bool Cull = true;
};

class RenderQueue {
public:
    void Clear();
    // Begin + AddRenderers + Finish. `viewProjection` is the GL clip transform of the camera;
    // `cullingMask` its layer bits.
    void Build(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProjection,
               const Vector3& cameraPosition, int cullingMask);

    // A frame in steps: Begin, any number of AddRenderers / Submit, then Finish.
    void Begin(const Matrix4& viewProjection, const Vector3& cameraPosition, int cullingMask);
    void AddRenderers(const std::vector<MeshRenderer*>& renderers);
    // Geometry for this frame only. The material and mesh must live until the frame is drawn.
    // The tint multiplies the material's base colour. False when it was not queued (layer,
    // frustum, broken or empty mesh).
    bool Submit(const Mesh& mesh, const Material& material, const Matrix4& model, const Color& tint, int layer,
                const SubmitOptions& options = {});
    void Finish();

    // Opaque batches first, then blended ones far to near, then those drawn on top.
    const std::vector<DrawBatch>& Batches() const { return batches; }
    const std::vector<InstanceData>& Instances() const { return instances; }
    // Items that made it into a batch / that were dropped by the frustum test.
    int DrawnObjects() const { return static_cast<int>(instances.size()); }
    int CulledObjects() const { return culled; }
    int Triangles() const { return triangles; }

private:
    struct Item {
        const Mesh* MeshData;
        const Material* MaterialData;
        uint64_t MeshId;
        uint64_t TextureId;
        uint64_t EmissionTextureId;
        uint32_t EmissionKey;  // emission colour, 8 bits a channel
        uint32_t Flags;        // blended, lit, double-sided, mirrored, additive, on top
        float Distance2;
        uint32_t Order;
        InstanceData Instance;
    };
    bool SameGroup(const Item& a, const Item& b) const;
    bool Queue(const Mesh& mesh, const Material& mat, const Matrix4& model, const Color& tint, const char* owner,
               const SubmitOptions& options);

    std::vector<Item> items;
    std::vector<uint32_t> drawOrder;  // items in drawing order
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    std::unordered_set<uint64_t> reportedInvalid;  // one error line per broken mesh
    Vector4 planes[6];
    Vector3 eye{0.f};
    int mask = 0;
    uint32_t nextOrder = 0;
    int culled = 0;
    int triangles = 0;
};

}  // namespace hideout
