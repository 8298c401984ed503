/*
 * Generates primitive shapes and reworks finished meshes. A shape function clamps any counts it
 * takes, adds vertices to a local Builder, joins them by index and calls Finish, which moves the
 * arrays into a new Mesh and sends it through ToFlat when flat shading is asked for. Winding is
 * settled in Builder::Triangle from the corner normals, so vertices must be added before the
 * triangles that use them. ToFlat and Merge do without the Builder and take the winding from their
 * source meshes.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace hideout {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;

// Collects vertices and triangles; each triangle is turned to face where its vertex normals
// point, so the shapes below only have to get their normals right.
struct Builder {
    // Parallel arrays: entry i of P, N and Uv describes the same vertex, and Idx refers to it by
    // i.
    std::vector<Vector3> P, N;
    std::vector<Vector2> Uv;
    std::vector<uint32_t> Idx;

    // Returns the new vertex's index. Numbers are handed out consecutively, and the shapes compute
    // their indices from that instead of storing them.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        P.push_back(p);
        N.push_back(n);
        Uv.push_back(uv);
        return static_cast<uint32_t>(P.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // Only the sign of the dot product matters, so neither vector is normalised. For corners
        // (0,0,0), (1,0,0), (0,0,1) the cross product is (0,-1,0); with normals pointing up the
        // dot is -3, and b and c are swapped. A triangle without area gives 0 and keeps its order.
        const Vector3 face = glm::cross(P[b] - P[a], P[c] - P[a]);
        if (glm::dot(face, N[a] + N[b] + N[c]) < 0) std::swap(b, c);
        Idx.insert(Idx.end(), {a, b, c});
    }
    // Corners in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Split along the a-c diagonal. Corners given crosswise instead of around the edge would
        // make the two triangles overlap.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name, Shading shading) {
        auto m = std::make_shared<Mesh>();
        // The arrays are moved out, so a Builder makes one mesh and is then spent.
        m->SetPositions(std::move(P));
        m->SetNormals(std::move(N));
        m->SetUvs(std::move(Uv));
        m->SetIndices(std::move(Idx));
        // The name is set after this step because ToFlat returns a new mesh that takes its name
        // from the source, which has not been named yet.
        if (shading == Shading::Flat) m = MeshBuilder::ToFlat(*m);
        m->SetName(name);
        return m;
    }
};

// Unit circle in XZ: angle 0 is +X, a quarter turn is +Z. Having length 1, the result also serves
// as an outward normal.
Vector3 OnCircle(float angle) { return {std::cos(angle), 0.f, std::sin(angle)}; }

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size) {
    Builder b;
    // Half extents; the absolute value makes a negative size build the same box as a positive one.
    const Vector3 h = glm::abs(size) * 0.5f;
    // Each face: its normal and two in-plane axes.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        // The products are per component, so each picks the half extent of its own axis. For size
        // (2, 4, 6), h is (1, 2, 3) and the +X face gets c = (1, 0, 0), du = (0, 0, 3), dv = (0,
        // 2, 0).
        const Vector3 c = n * h, du = u * h, dv = v * h;
        const uint32_t i0 = b.Vertex(c - du - dv, n, {0, 1});
        const uint32_t i1 = b.Vertex(c + du - dv, n, {1, 1});
        const uint32_t i2 = b.Vertex(c + du + dv, n, {1, 0});
        const uint32_t i3 = b.Vertex(c - du + dv, n, {0, 0});
        b.Quad(i0, i1, i2, i3);
    }
    // Smooth only skips ToFlat here: each face already has four vertices of its own carrying the
    // face normal.
    return b.Finish("Box", Shading::Smooth);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings, Shading shading) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Builder b;
    // One column more than there are segments: the first and last lie at the same place but have u
    // = 0 and u = 1. With a shared column the last strip would run the whole texture backwards.
    const int cols = segments + 1;
    for (int r = 0; r <= rings; ++r) {
        // Rows run from the +Y pole (theta 0) to the -Y pole (theta pi).
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            b.Vertex(n * radius, n,
                     {static_cast<float>(s) / static_cast<float>(segments),
                      static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    // Vertices were added row by row, so with 25 columns at(1, 2) is 27.
    auto at = [cols](int r, int s) { return static_cast<uint32_t>(r * cols + s); };
    // With at least two rings the first and last strips are different ones. The defaults (24
    // segments, 16 rings) give 2 * 24 triangles at the poles and 14 * 48 between them, 720 in all.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The rows at the poles collapse to a point: one triangle there instead of two.
            if (r == 0)
                b.Triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
            else if (r == rings - 1)
                b.Triangle(at(r, s), at(r, s + 1), at(r + 1, s));
            else
                b.Quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
        }
    return b.Finish("Sphere", shading);
}

std::shared_ptr<Mesh> MeshBuilder::IcoSphere(float radius, int subdivisions, Shading shading) {
    subdivisions = std::clamp(subdivisions, 0, 5);
    // The golden ratio, about 1.618: with it the twelve points below are the corners of a regular
    // icosahedron.
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    // From here on each entry of v is a unit direction, used both as the normal and, times the
    // radius, as the position.
    for (Vector3& p : v) p = glm::normalize(p);
    std::vector<uint32_t> tri = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                 4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                 6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int level = 0; level < subdivisions; ++level) {
        // Remembers the edges already split at this level, so two triangles sharing an edge also
        // share its midpoint; otherwise vertices would be duplicated. It starts empty at each
        // level because the next one has new, shorter edges.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t c) {
            // Sorted, since neighbouring triangles may name an edge in opposite directions: (11,
            // 5) and (5, 11) both look up (5, 11). minmax returns references to a and c, which
            // outlive the key; the map stores its own values.
            const auto key = std::minmax(a, c);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            // Normalising pushes the midpoint out to the sphere. Left on the chord, it would only
            // divide the flat faces.
            v.push_back(glm::normalize(v[a] + v[c]));
            const auto index = static_cast<uint32_t>(v.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<uint32_t> next;
        next.reserve(tri.size() * 4);
        for (size_t i = 0; i < tri.size(); i += 3) {
            const uint32_t a = tri[i], c = tri[i + 1], d = tri[i + 2];
            const uint32_t ac = mid(a, c), cd = mid(c, d), da = mid(d, a);
            // Three corner triangles and the middle one, each in the parent's direction. One level
            // turns 20 triangles into 80 and adds one vertex for each of the 30 edges, 12 to 42.
            next.insert(next.end(), {a, ac, da, c, cd, ac, d, da, cd, ac, cd, da});
        }
        tri.swap(next);
    }
    Builder b;
    // u is the angle around Y, v the angle down from the +Y pole. The clamp keeps a y that
    // rounding has carried just past 1 from making acos return NaN.
    for (const Vector3& n : v)
        b.Vertex(n * radius, n, {0.5f + std::atan2(n.z, n.x) / kTwoPi, std::acos(std::clamp(n.y, -1.f, 1.f)) / kPi});
    for (size_t i = 0; i < tri.size(); i += 3) b.Triangle(tri[i], tri[i + 1], tri[i + 2]);
    return b.Finish("IcoSphere", shading);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, Shading shading) {
    segments = std::max(3, segments);
    Builder b;
    const float hy = height * 0.5f;
    const auto fs = static_cast<float>(segments);
    // Runs to s == segments inclusive, so the seam has two columns at one place, with u = 0 and u
    // = 1.
    for (int s = 0; s <= segments; ++s) {
        const Vector3 n = OnCircle(kTwoPi * static_cast<float>(s) / fs);
        b.Vertex(n * radius + Vector3{0, -hy, 0}, n, {static_cast<float>(s) / fs, 1});
        b.Vertex(n * radius + Vector3{0, hy, 0}, n, {static_cast<float>(s) / fs, 0});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices alternate bottom, top: column s has its bottom at 2s and its top at 2s + 1, and
        // the next column follows at + 2 and + 3.
        const auto i = static_cast<uint32_t>(2 * s);
        b.Quad(i, i + 2, i + 3, i + 1);
    }
    // The caps need their own rim vertices: the side's normals point outward, and sharing them
    // would shade the flat ends as if they were rounded.
    for (float side : {-1.f, 1.f}) {
        const Vector3 n{0, side, 0};
        const uint32_t centre = b.Vertex({0, side * hy, 0}, n, {0.5f, 0.5f});
        const uint32_t first = centre + 1;
        // No doubled column here, since the cap's uvs come from the position and have no seam. The
        // modulo below closes the fan: with 24 segments the last triangle joins rim vertices 23
        // and 0.
        for (int s = 0; s < segments; ++s) {
            const Vector3 c = OnCircle(kTwoPi * static_cast<float>(s) / fs);
            b.Vertex(c * radius + Vector3{0, side * hy, 0}, n, {0.5f + c.x * 0.5f, 0.5f - c.z * 0.5f});
        }
        for (int s = 0; s < segments; ++s)
            b.Triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>((s + 1) % segments));
    }
    return b.Finish("Cylinder", shading);
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments, Shading shading) {
    segments = std::max(3, segments);
    Builder b;
    const float hy = height * 0.5f;
    const auto fs = static_cast<float>(segments);
    // The slanted side's normal at angle a: (h cos a, r, h sin a), normalised.
    auto slant = [&](float a) { return glm::normalize(Vector3{height * std::cos(a), radius, height * std::sin(a)}); };
    const auto apexFirst = static_cast<uint32_t>(b.P.size());
    // One apex vertex per segment, because a single one could hold only one normal. Each takes the
    // slant at the middle of its segment: with 4 segments the first points to 45 degrees.
    for (int s = 0; s < segments; ++s) {
        const float a = kTwoPi * (static_cast<float>(s) + 0.5f) / fs;
        b.Vertex({0, hy, 0}, slant(a), {(static_cast<float>(s) + 0.5f) / fs, 0});
    }
    const auto rimFirst = static_cast<uint32_t>(b.P.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = kTwoPi * static_cast<float>(s) / fs;
        // The slant normal is at right angles to the line from rim to apex. With radius 3 and
        // height 4 it is (0.8, 0.6, 0) at angle 0. Neighbouring segments share these rim vertices,
        // which rounds the shading.
        b.Vertex(OnCircle(a) * radius + Vector3{0, -hy, 0}, slant(a), {static_cast<float>(s) / fs, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const auto us = static_cast<uint32_t>(s);
        b.Triangle(apexFirst + us, rimFirst + us, rimFirst + us + 1);
    }
    const Vector3 down{0, -1, 0};
    // The base has its own centre and rim facing down, keeping the edge between side and base
    // sharp.
    const uint32_t centre = b.Vertex({0, -hy, 0}, down, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
        const Vector3 c = OnCircle(kTwoPi * static_cast<float>(s) / fs);
        b.Vertex(c * radius + Vector3{0, -hy, 0}, down, {0.5f + c.x * 0.5f, 0.5f - c.z * 0.5f});
    }
    for (int s = 0; s < segments; ++s)
        b.Triangle(centre, centre + 1 + static_cast<uint32_t>(s),
                   centre + 1 + static_cast<uint32_t>((s + 1) % segments));
    return b.Finish("Cone", shading);
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int capRings, Shading shading) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // Keeps `half` from going negative, which would push the two caps into each other.
    height = std::max(height, 2.f * radius);
    const float half = height * 0.5f - radius;  // half length of the straight middle
    // With no straight middle the two equator rows would coincide: keep one (a sphere).
    const bool straight = half > 1e-6f;
    Builder b;
    const int cols = segments + 1;
    // Each cap has capRings + 1 rows counting its equator. With 8 rings that makes 18 rows, or 17
    // when the caps share one equator.
    const int rows = 2 * capRings + (straight ? 2 : 1);
    for (int row = 0; row < rows; ++row) {
        // Top cap rows go from the pole to the equator, bottom cap rows from the equator down.
        const bool top = row <= capRings;
        // With capRings = 2 and a straight middle, rows 0 to 2 get k = 0, 1, 2 and angles 0, 45,
        // 90. Row 3 gets k = 0 and 90 degrees again, but moved down by `half`, so the strip
        // between rows 2 and 3 is the cylinder wall. Without a middle, row 3 gets k = 1 and goes
        // straight on to 135.
        const int k = top ? row : row - capRings - (straight ? 1 : 0);
        const float theta =
            kPi * 0.5f * static_cast<float>(k) / static_cast<float>(capRings) + (top ? 0.f : kPi * 0.5f);
        const float offset = top ? half : -half;
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            const Vector3 p = n * radius + Vector3{0, offset, 0};
            // v follows the height, not the ring number: 0 at the top pole and 1 at the bottom
            // one, however the rings are spread.
            b.Vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), (height * 0.5f - p.y) / height});
        }
    }
    auto at = [cols](int r, int s) { return static_cast<uint32_t>(r * cols + s); };
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // There are at least 3 rows, so the strips at the two poles are never the same one.
            if (r == 0)
                b.Triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
            else if (r == rows - 2)
                b.Triangle(at(r, s), at(r, s + 1), at(r + 1, s));
            else
                b.Quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
        }
    return b.Finish("Capsule", shading);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    Builder b;
    const Vector3 up{0, 1, 0};
    // Both loops include the far edge: two cells over a width of 10 need vertices at x = -5, 0 and
    // 5.
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cellsX);
            const float w = static_cast<float>(z) / static_cast<float>(cellsZ);
            // The far edge (+Z) is the top of the texture.
            b.Vertex({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, up, {u, 1.f - w});
        }
    const int cols = cellsX + 1;
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            // The cell's corner with the lowest x and z. In a 2 by 2 plane a row has 3 vertices,
            // so the last cell starts at 4 and uses 4, 5, 8 and 7.
            const auto i = static_cast<uint32_t>(z * cols + x);
            const auto c = static_cast<uint32_t>(cols);
            b.Quad(i, i + 1, i + c + 1, i + c);
        }
    return b.Finish("Plane", Shading::Smooth);
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height) {
    Builder b;
    // This normal alone decides which side is the front, since Triangle orders the corners by it.
    const Vector3 n{0, 0, -1};
    const float hx = width * 0.5f, hy = height * 0.5f;
    const uint32_t tl = b.Vertex({-hx, hy, 0}, n, {0, 0});
    const uint32_t tr = b.Vertex({hx, hy, 0}, n, {1, 0});
    const uint32_t br = b.Vertex({hx, -hy, 0}, n, {1, 1});
    const uint32_t bl = b.Vertex({-hx, -hy, 0}, n, {0, 1});
    b.Quad(tl, tr, br, bl);
    return b.Finish("Quad", Shading::Smooth);
}

std::shared_ptr<Mesh> MeshBuilder::Torus(float radius, float tubeRadius, int segments, int sides, Shading shading) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    Builder b;
    // Both directions close on themselves, so both repeat their first line of vertices at the end
    // to carry a uv of 1. The defaults make 25 * 13 = 325 vertices.
    for (int i = 0; i <= segments; ++i) {
        const float phi = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 out = OnCircle(phi);
        for (int j = 0; j <= sides; ++j) {
            const float theta = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
            // Goes around the tube in the plane of `out` and +Y, and stays unit length because the
            // two are perpendicular. With radius 0.5 and tube 0.2, theta 0 lies 0.7 from the axis
            // and half a turn later 0.3.
            const Vector3 n = out * std::cos(theta) + Vector3{0, std::sin(theta), 0};
            b.Vertex(out * radius + n * tubeRadius, n,
                     {static_cast<float>(i) / static_cast<float>(segments),
                      static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    const int cols = sides + 1;
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            const auto a = static_cast<uint32_t>(i * cols + j);
            const auto c = static_cast<uint32_t>(cols);
            b.Quad(a, a + 1, a + c + 1, a + c);
        }
    return b.Finish("Torus", shading);
}

std::shared_ptr<Mesh> MeshBuilder::ToFlat(const Mesh& src) {
    auto m = std::make_shared<Mesh>();
    m->SetName(src.Name());
    std::string why;
    // An invalid source yields an empty mesh with the source's name, not null, so the result can
    // be dereferenced either way.
    if (!src.IsValid(&why)) {
        Log::Error("MeshBuilder::ToFlat: mesh '" + src.Name() + "' is not valid: " + why);
        return m;
    }
    const auto& sp = src.Positions();
    const auto& sc = src.Colors();
    const auto& su = src.Uvs();
    const auto& si = src.Indices();
    std::vector<Vector3> p, n;
    std::vector<Color> c;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    p.reserve(si.size());
    n.reserve(si.size());
    for (size_t t = 0; t + 2 < si.size(); t += 3) {
        // Taken from the stored corner order, so the normal faces outward only if the source is
        // wound as Builder::Triangle leaves it.
        const Vector3 face = math::Normalized(glm::cross(sp[si[t + 1]] - sp[si[t]], sp[si[t + 2]] - sp[si[t]]));
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = si[t + k];
            p.push_back(sp[v]);
            // A triangle without area has no direction; up stands in, so the mesh still gets
            // usable normals.
            n.push_back(math::SqrMagnitude(face) > 0 ? face : math::Up);
            // Colours and uvs are either left empty or filled for each vertex, so their length
            // matches the positions whenever they are present.
            if (!sc.empty()) c.push_back(sc[v]);
            if (!su.empty()) uv.push_back(su[v]);
            // No vertex is shared, so the indices simply count 0, 1, 2 and so on, and there are as
            // many vertices as indices.
            idx.push_back(static_cast<uint32_t>(idx.size()));
        }
    }
    m->SetPositions(std::move(p));
    m->SetNormals(std::move(n));
    m->SetColors(std::move(c));
    m->SetUvs(std::move(uv));
    m->SetIndices(std::move(idx));
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Merge(const std::vector<MeshPart>& parts) {
    // Decided over the whole list before anything is copied: once one part has colours or uvs,
    // parts without them must add defaults, or later entries would slide onto the wrong vertices.
    bool anyColours = false, anyUvs = false;
    for (const MeshPart& part : parts)
        if (part.Source) {
            anyColours |= !part.Source->Colors().empty();
            anyUvs |= !part.Source->Uvs().empty();
        }
    // The arrays reserved at their final sizes: a merged model keeps them for its lifetime, and
    // grown by doubling they would hold up to twice what they use.
    size_t vertexTotal = 0, indexTotal = 0;
    for (const MeshPart& part : parts)
        if (part.Source && part.Source->IsValid()) {
            vertexTotal += part.Source->VertexCount();
            indexTotal += part.Source->IndexCount();
        }
    std::vector<Vector3> p, n;
    std::vector<Color> c;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    p.reserve(vertexTotal);
    n.reserve(vertexTotal);
    if (anyColours) c.reserve(vertexTotal);
    if (anyUvs) uv.reserve(vertexTotal);
    idx.reserve(indexTotal);
    for (size_t k = 0; k < parts.size(); ++k) {
        const Mesh* src = parts[k].Source;
        std::string why;
        // A missing or invalid input is logged by its position in the list and skipped, and the
        // rest still merge. If none is usable the result is an empty mesh.
        if (!src || !src->IsValid(&why)) {
            Log::Error("MeshBuilder::Merge: input " + std::to_string(k) + " left out: " + (src ? why : "no mesh"));
            continue;
        }
        const Matrix4& m = parts[k].Transform;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        // A scale of (-1, 1, 1) has determinant -1 and turns triangles inside out; storing 0, 1, 2
        // as 0, 2, 1 turns them back.
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
        // Must be read before this part's vertices are added. When two boxes are merged, the
        // second one's index 0 becomes 24.
        const auto base = static_cast<uint32_t>(p.size());
        const size_t count = src->VertexCount();
        for (size_t v = 0; v < count; ++v) {
            p.push_back(Vector3(m * Vector4(src->Positions()[v], 1.f)));
            // The default normal is up in the part's own space, so it still turns with the part's
            // transform.
            const Vector3 sn = src->Normals().empty() ? math::Up : src->Normals()[v];
            const Vector3 tn = math::Normalized(normalMatrix * sn);
            // The comparison is false for zero and for NaN alike, so a normal lost to a degenerate
            // transform becomes up.
            n.push_back(math::SqrMagnitude(tn) > 0 ? tn : math::Up);
            if (anyColours) c.push_back(src->Colors().empty() ? Color::White() : src->Colors()[v]);
            if (anyUvs) uv.push_back(src->Uvs().empty() ? Vector2{0} : src->Uvs()[v]);
        }
        const auto& si = src->Indices();
        for (size_t t = 0; t + 2 < si.size(); t += 3) {
            idx.push_back(base + si[t]);
            idx.push_back(base + si[mirrored ? t + 2 : t + 1]);
            idx.push_back(base + si[mirrored ? t + 1 : t + 2]);
        }
    }
    auto out = std::make_shared<Mesh>();
    out->SetName("Merged");
    out->SetPositions(std::move(p));
    out->SetNormals(std::move(n));
    out->SetColors(std::move(c));
    out->SetUvs(std::move(uv));
    out->SetIndices(std::move(idx));
    return out;
}

}  // namespace hideout
