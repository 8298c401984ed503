#pragma once
// Triangle mesh data: positions, normals, vertex colours, texture coordinates and indices.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to, computed in
// our left-handed world coordinates; seen from that side its corners run clockwise. Every
// builder in MeshBuilder follows this rule and the renderer culls the other side.
//
// Normals, colours and uvs are optional: empty means (0, 1, 0), white and (0, 0). A mesh is
// uploaded to the GPU on first draw and again after any change (the version moves).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

// Axis-aligned box in the mesh's own space.
struct Bounds {
    Vector3 Min{0};
    Vector3 Max{0};
    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    Vector3 Extents() const { return (Max - Min) * 0.5f; }
};

// The arrays of a mesh, for changing them in place (Mesh::Edit).
struct MeshArrays {
    std::vector<Vector3>& Positions;
    std::vector<Vector3>& Normals;
    std::vector<Color>& Colors;
    std::vector<Vector2>& Uvs;
    std::vector<uint32_t>& Indices;
};

class Mesh {
public:
    Mesh();
    // Copies get their own identity (and so their own GPU buffers).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }

    const std::vector<Vector3>& Positions() const { return positions; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<Vector2>& Uvs() const { return uvs; }
    const std::vector<uint32_t>& Indices() const { return indices; }

    // Also recomputes the bounds.
    void SetPositions(std::vector<Vector3> p);
    void SetNormals(std::vector<Vector3> n);
    void SetColors(std::vector<Color> c);
    void SetUvs(std::vector<Vector2> uv);
    void SetIndices(std::vector<uint32_t> i);
    // Every vertex the same colour.
    void SetColor(const Color& c);
    // Rewrites the arrays in place, keeping their capacity, so a mesh rebuilt every frame (trails,
    // baked poses) stops allocating once it has grown. Bumps the version and recomputes the
    // bounds once, after `fn(MeshArrays&)` returns.
    template <class Fn>
    void Edit(Fn&& fn) {
        MeshArrays arrays{positions, normals, colors, uvs, indices};
        fn(arrays);
        RecalculateBounds();
        Touch();
    }
    void Clear();

    size_t VertexCount() const { return positions.size(); }
    size_t IndexCount() const { return indices.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    // Area-weighted normals averaged over shared vertices (split vertices stay sharp).
    void RecalculateNormals();
    const Bounds& GetBounds() const { return bounds; }

    // The arrays agree: optional arrays empty or one entry a vertex, index count a multiple of 3,
    // every index in range. `why` gets the first problem. Cached until the next change.
    bool IsValid(std::string* why = nullptr) const;

    // Unique for the process, never reused: the GL cache keys on it.
    uint64_t Id() const { return id; }
    // Moves on every change.
    uint64_t Version() const { return version; }

private:
    void Touch() { ++version; }
    void RecalculateBounds();

    uint64_t id;
    uint64_t version = 1;
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    Bounds bounds;
    mutable uint64_t checkedVersion = 0;
    mutable std::string problem;
};

}  // namespace hideout
