/*
 * Stores vertex and index arrays together with an id and a version that tell caches when to
 * refresh. Changes to the arrays end in Touch, which raises the version; that also makes IsValid
 * check again. Assignment replaces the contents but keeps the target's id, while construction
 * always takes a new one.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace hideout {

namespace {
// Atomic, so meshes constructed on different threads still get distinct ids.
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id(nextMeshId++) {}

Mesh::Mesh(const Mesh& o)
    : id(nextMeshId++),
      name(o.name),
      positions(o.positions),
      normals(o.normals),
      colors(o.colors),
      uvs(o.uvs),
      indices(o.indices),
      bounds(o.bounds) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    colors = o.colors;
    uvs = o.uvs;
    indices = o.indices;
    bounds = o.bounds;
    Touch();
    return *this;
}

// The moved-from mesh keeps its identity (now empty); the new one gets a fresh one, so two
// live meshes never share an id.
Mesh::Mesh(Mesh&& o) noexcept
    : id(nextMeshId++),
      name(std::move(o.name)),
      positions(std::move(o.positions)),
      normals(std::move(o.normals)),
      colors(std::move(o.colors)),
      uvs(std::move(o.uvs)),
      indices(std::move(o.indices)),
      bounds(o.bounds) {
    // Moving copies the plain bounds, so Clear is needed to reset them, and it raises the source's
    // version so its old contents are not taken as current.
    o.Clear();
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this == &o) return *this;
    name = std::move(o.name);
    positions = std::move(o.positions);
    normals = std::move(o.normals);
    colors = std::move(o.colors);
    uvs = std::move(o.uvs);
    indices = std::move(o.indices);
    bounds = o.bounds;
    Touch();
    o.Clear();
    return *this;
}

void Mesh::SetPositions(std::vector<Vector3> p) {
    positions = std::move(p);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals = std::move(n);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors = std::move(c);
    Touch();
}

void Mesh::SetUvs(std::vector<Vector2> uv) {
    uvs = std::move(uv);
    Touch();
}

void Mesh::SetIndices(std::vector<uint32_t> i) {
    indices = std::move(i);
    Touch();
}

void Mesh::SetColor(const Color& c) {
    // Sized by the current positions, so set those first; if the vertex count changes later,
    // IsValid reports the mismatch.
    colors.assign(positions.size(), c);
    Touch();
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    bounds = {};
    Touch();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex rather than zero, so a mesh far from the origin does not get a box
    // stretched to include it.
    bounds.Min = bounds.Max = positions.front();
    for (const Vector3& p : positions) {
        bounds.Min = glm::min(bounds.Min, p);
        bounds.Max = glm::max(bounds.Max, p);
    }
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(positions.size(), Vector3{0});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Triangles with an out-of-range index are skipped, and the loop bound drops an incomplete
        // last triple, so this is usable on a mesh that IsValid would reject.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: longer for bigger triangles, which weights the average by area.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) {
        v = math::Normalized(v);
        // Vertices that no triangle uses, or whose faces cancel out, have no direction of their
        // own and point up.
        if (math::SqrMagnitude(v) == 0) v = math::Up;
    }
    normals = std::move(n);
    Touch();
}

bool Mesh::IsValid(std::string* why) const {
    // checkedVersion starts at 0 and version at 1, so the first call always checks. Later calls
    // reuse the stored problem until the version moves.
    if (checkedVersion != version) {
        checkedVersion = version;
        problem.clear();
        const size_t n = positions.size();
        if (!normals.empty() && normals.size() != n)
            problem = "normal count differs from vertex count";
        else if (!colors.empty() && colors.size() != n)
            problem = "colour count differs from vertex count";
        else if (!uvs.empty() && uvs.size() != n)
            problem = "uv count differs from vertex count";
        else if (indices.size() % 3 != 0)
            problem = "index count is not a multiple of 3";
        else if (std::any_of(indices.begin(), indices.end(), [n](uint32_t i) { return i >= n; }))
            problem = "an index is out of range";
    }
    if (why) *why = problem;
    return problem.empty();
}

}  // namespace hideout
