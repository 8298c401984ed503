/*
 * Collects map geometry into flat vertex and index arrays, one set for surfaces and one for
 * obstacles, plus a list of off-mesh links. Input is checked before anything is appended, so a
 * refused call changes nothing. Each addition shifts its indices past the vertices already stored,
 * then Grow widens the shared bounds. Hash reads the arrays in stored order, so the same pieces
 * added in another order give a different value.
 */
#include "platform/nav/NavGeometry.h"

#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace hideout {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Continues from the value in h, so calls chain and their order matters. It works on raw bytes:
// 0.0 and -0.0 hash differently.
void HashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= kFnvPrime;
    }
}

template <class T>
void HashVector(uint64_t& h, const std::vector<T>& v) {
    // The length goes in first so that elements cannot shift between neighbouring vectors
    // unnoticed: {1}, {2} and {1, 2}, {} differ.
    const uint64_t n = v.size();
    HashBytes(h, &n, sizeof n);
    if (!v.empty()) HashBytes(h, v.data(), v.size() * sizeof(T));
}

bool ValidArea(int area) { return area >= 0 && area < NavArea::Count && area != NavArea::NotWalkable; }

// An empty index list passes. Negative values are rejected before the cast, which would turn them
// into huge ones.
bool ValidIndices(std::span<const Vector3> vertices, std::span<const int> indices) {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace

void NavGeometry::AddSurface(std::span<const Vector3> vertices, std::span<const int> indices, int area) {
    if (!ValidArea(area)) {
        Log::Error("NavGeometry: surface area " + std::to_string(area) + " is not a walkable area id");
        return;
    }
    if (!ValidIndices(vertices, indices)) {
        Log::Error("NavGeometry: surface indices are not whole triangles of the given vertices");
        return;
    }
    const size_t from = surfaceVertices.size();
    // Three floats make a vertex: with 12 floats stored, base is 4 and the caller's index 2
    // becomes 6.
    const int base = static_cast<int>(from / 3);
    for (const Vector3& v : vertices) surfaceVertices.insert(surfaceVertices.end(), {v.x, v.y, v.z});
    for (int i : indices) surfaceIndices.push_back(base + i);
    // One area per triangle keeps this array in step with the indices.
    surfaceAreas.insert(surfaceAreas.end(), indices.size() / 3, static_cast<uint8_t>(area));
    Grow(surfaceVertices, from);
}

void NavGeometry::AddFloor(float minX, float minZ, float maxX, float maxZ, float y, int area) {
    const Vector3 v[4] = {{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}};
    // With min below max on both axes, this order makes both triangles face up.
    const int idx[6] = {0, 2, 1, 0, 3, 2};
    AddSurface(v, idx, area);
}

// The box is built in local arrays, where its indices start at 0, and AddSurface then checks the
// area and shifts them. All ten triangles, sides included, carry the area.
void NavGeometry::AddSurfaceBox(const Vector3& center, const Vector3& size, float yawDegrees, int area) {
    std::vector<float> v;
    std::vector<int> idx;
    AppendBox(v, idx, center, size, yawDegrees, false);
    std::vector<Vector3> verts;
    for (size_t i = 0; i < v.size(); i += 3) verts.emplace_back(v[i], v[i + 1], v[i + 2]);
    AddSurface(verts, idx, area);
}

void NavGeometry::AddObstacle(std::span<const Vector3> vertices, std::span<const int> indices) {
    if (!ValidIndices(vertices, indices)) {
        Log::Error("NavGeometry: obstacle indices are not whole triangles of the given vertices");
        return;
    }
    const size_t from = obstacleVertices.size();
    const int base = static_cast<int>(from / 3);
    for (const Vector3& v : vertices) obstacleVertices.insert(obstacleVertices.end(), {v.x, v.y, v.z});
    for (int i : indices) obstacleIndices.push_back(base + i);
    Grow(obstacleVertices, from);
}

// AppendBox already offsets its indices by the stored vertices, so this writes straight into the
// obstacle arrays. The old size must be taken first for Grow.
void NavGeometry::AddObstacleBox(const Vector3& center, const Vector3& size, float yawDegrees) {
    const size_t from = obstacleVertices.size();
    AppendBox(obstacleVertices, obstacleIndices, center, size, yawDegrees, true);
    Grow(obstacleVertices, from);
}

void NavGeometry::AddOffMeshLink(const NavOffMeshLink& link) {
    // The area becomes a bit position when the mesh is built, hence the range check. Link ends do
    // not widen the bounds.
    if (link.Area < 0 || link.Area >= NavArea::Count || link.Radius <= 0.f) {
        Log::Error("NavGeometry: off-mesh link needs an area id in [0, 15) and a positive radius");
        return;
    }
    links.push_back(link);
}

void NavGeometry::AppendBox(std::vector<float>& vertices, std::vector<int>& indices, const Vector3& center,
                            const Vector3& size, float yawDegrees, bool underside) {
    const Quaternion q = math::AngleAxis(yawDegrees, math::Up);
    const Vector3 h = size * 0.5f;
    const int base = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the corner number choose +x, +y and +z: corner 5 is +x, -y, +z. The
        // face table relies on this numbering.
        const Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const Vector3 p = center + q * corner;
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    }
    // Two triangles per face: -x, +x, -y, +y, -z, +z.
    static constexpr int kFaces[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4},
                                          {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (int f = 0; f < 12; ++f) {
        // Triangles 4 and 5 form the -y face.
        if (!underside && (f == 4 || f == 5)) continue;
        for (int k : kFaces[f]) indices.push_back(base + k);
    }
}

// Visits just the vertices added since `from`. The bounds start inverted, so the first vertex sets
// both, and they stay inverted while there is none.
void NavGeometry::Grow(const std::vector<float>& vertices, size_t from) {
    for (size_t i = from; i + 2 < vertices.size(); i += 3) {
        const Vector3 p{vertices[i], vertices[i + 1], vertices[i + 2]};
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

uint64_t NavGeometry::Hash() const {
    uint64_t h = kFnvOffset;
    HashVector(h, surfaceVertices);
    HashVector(h, surfaceIndices);
    HashVector(h, surfaceAreas);
    HashVector(h, obstacleVertices);
    HashVector(h, obstacleIndices);
    for (const NavOffMeshLink& l : links) {
        // Fields are copied out one by one so that padding inside the link struct cannot affect
        // the hash.
        const float f[7] = {l.Start.x, l.Start.y, l.Start.z, l.End.x, l.End.y, l.End.z, l.Radius};
        HashBytes(h, f, sizeof f);
        const int32_t a[2] = {l.Bidirectional ? 1 : 0, l.Area};
        HashBytes(h, a, sizeof a);
    }
    return h;
}

}  // namespace hideout
