#pragma once
// Turns the enabled mesh renderers into draw batches for one camera, independent of the backend:
//  - renderers outside the camera's layers or view frustum (bounding sphere test) are dropped;
//  - opaque ones are grouped by mesh and material state (texture, lit, double-sided) plus
//    mirroring (negative scale flips the winding), one instanced draw a group;
//  - blended ones follow, sorted far to near; neighbours with the same key still share a draw.
// Each instance carries its model matrix and its material's base colour.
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

class RenderQueue {
public:
    void Clear();
    // `viewProjection` is the GL clip transform of the camera; `cullingMask` its layer bits.
    void Build(const std::vector<MeshRenderer*>& renderers, const Matrix4& viewProjection,
               const Vector3& cameraPosition, int cullingMask);

    // Opaque batches first, then blended ones far to near.
    const std::vector<DrawBatch>& Batches() const { return batches; }
    const std::vector<InstanceData>& Instances() const { return instances; }
    // Renderers that made it into a batch / that were dropped by the frustum test.
    int DrawnObjects() const { return static_cast<int>(instances.size()); }
    int CulledObjects() const { return culled; }
    int Triangles() const { return triangles; }

private:
    struct Item {
        const Mesh* MeshData;
        const Material* MaterialData;
        uint64_t MeshId;
        uint64_t TextureId;
        uint32_t Flags;  // blended, lit, double-sided, mirrored
        float Distance2;
        uint32_t Order;
        InstanceData Instance;
    };
    bool SameGroup(const Item& a, const Item& b) const;

    std::vector<Item> items;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    std::unordered_set<uint64_t> reportedInvalid;  // one error line per broken mesh
    int culled = 0;
    int triangles = 0;
};

}  // namespace hideout
