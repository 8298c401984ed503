// Procedural meshes: sizes, normals, winding and the mesh tools.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

using namespace hideout;

namespace {

// Direction a face at `centroid` must point to for the shape to be wound outwards.
using Outward = std::function<Vector3(const Vector3& centroid)>;
// For a convex shape around the origin, the position of a face's centre already points outwards.
const Outward kFromCentre = [](const Vector3& c) { return c; };

struct ShapeCase {
    const char* Name;
    std::function<std::shared_ptr<Mesh>()> Build;
    size_t Vertices;
    size_t Indices;
    Vector3 HalfSize;  // bounds are [-HalfSize, +HalfSize]
    // Gives the outward direction for a face, since shapes that are flat or have a hole cannot use
    // the direction from the origin.
    Outward Out;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.Name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// One set of checks for all the builders. The counts pin down the tessellation, the bounds the
// size, and the winding test makes sure that back-face culling would not remove the outside of a
// shape.
TEST_P(Shapes, CountsBoundsUnitNormalsAndOutwardWinding) {
    const ShapeCase& c = GetParam();
    const auto mesh = c.Build();
    std::string why;
    // Stops the test on an invalid mesh, because the loop below uses the indices to address the
    // positions without a check of its own.
    ASSERT_TRUE(mesh->IsValid(&why)) << why;
    EXPECT_EQ(mesh->VertexCount(), c.Vertices);
    EXPECT_EQ(mesh->IndexCount(), c.Indices);
    EXPECT_EQ(mesh->Normals().size(), mesh->VertexCount());
    EXPECT_EQ(mesh->Uvs().size(), mesh->VertexCount());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->GetBounds().Min[axis], -c.HalfSize[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh->GetBounds().Max[axis], c.HalfSize[axis], 1e-4f) << "axis " << axis;
    }
    for (const Vector3& n : mesh->Normals()) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);

    const auto& p = mesh->Positions();
    const auto& idx = mesh->Indices();
    int wrong = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = p[idx[t]], b = p[idx[t + 1]], d = p[idx[t + 2]];
        const Vector3 face = glm::cross(b - a, d - a);
        // The cross product's length is twice the triangle's area. A collapsed triangle, as a
        // careless sphere pole would produce, has no direction to test.
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
        // Counted instead of reported one by one, so a shape that is inside out gives a single
        // message with the number of bad triangles.
        if (glm::dot(face, c.Out((a + b + d) / 3.f)) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "triangles wound inwards";
}

// The vertices of an icosahedron use the same three numbers in rotated order, so this extent,
// about 0.425, holds for all three axes.
const float kIcoHalf = 0.5f * 0.8506508f;  // icosahedron vertices at (0, ±1, ±phi)/|.|: x extent of a 0.5 radius

// The counts follow from the segments. Sphere(1, 8, 4) has 9 x 5 = 45 vertices, as the seam column
// is doubled, and 6 triangles per slice: one at each pole and two in both middle bands. Two
// subdivisions take the icosphere from 20 to 20 * 16 = 320 triangles, so 960 indices. The
// capsule's 3 is its full height, caps included, hence the half size 1.5; at 0.2, less than the
// diameter, it becomes a sphere.
INSTANTIATE_TEST_SUITE_P(
    Builders, Shapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      // Three different sides, so mixed-up axes would show in the bounds. Four
                      // vertices for each of the six faces give 24, as corners are not shared
                      // between faces.
                      return MeshBuilder::Box({2, 1, 4});
                  },
                  24,
                  36,
                  {1, 0.5f, 2},
                  kFromCentre},
        ShapeCase{"Sphere", [] { return MeshBuilder::Sphere(1, 8, 4); }, 45, 6 * 8 * 3, {1, 1, 1}, kFromCentre},
        ShapeCase{"IcoSphereBase",
                  [] { return MeshBuilder::IcoSphere(0.5f, 0); },
                  12,
                  60,
                  {kIcoHalf, kIcoHalf, kIcoHalf},
                  kFromCentre},
        ShapeCase{"IcoSphereTwice", [] { return MeshBuilder::IcoSphere(1, 2); }, 162, 960, {1, 1, 1}, kFromCentre},
        ShapeCase{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 8); }, 36, 96, {0.5f, 1, 0.5f}, kFromCentre},
        ShapeCase{"Cone", [] { return MeshBuilder::Cone(1, 2, 8); }, 26, 48, {1, 1, 1}, kFromCentre},
        ShapeCase{"Capsule",
                  [] { return MeshBuilder::Capsule(0.5f, 3, 8, 2); },
                  6 * 9,
                  12 * 8 * 2,
                  {0.5f, 1.5f, 0.5f},
                  kFromCentre},
        ShapeCase{"CapsuleTooShortIsASphere",
                  [] { return MeshBuilder::Capsule(0.5f, 0.2f, 8, 2); },
                  5 * 9,
                  6 * 8 * 3,
                  {0.5f, 0.5f, 0.5f},
                  kFromCentre},
        ShapeCase{"Plane",
                  [] { return MeshBuilder::Plane(4, 2, 4, 2); },
                  15,
                  48,
                  {2, 0, 1},
                  [](const Vector3&) {
                      // The plane passes through the origin, so the centre of a face lies in the
                      // plane and says nothing about its side; up is fixed instead.
                      return Vector3{0, 1, 0};
                  }},
        ShapeCase{"Quad",
                  [] { return MeshBuilder::Quad(2, 1); },
                  4,
                  6,
                  {1, 0.5f, 0},
                  [](const Vector3&) {
                      // A quad is seen from -Z, that is by a camera looking along +Z.
                      return Vector3{0, 0, -1};
                  }},
        ShapeCase{"Torus",
                  [] { return MeshBuilder::Torus(1, 0.25f, 8, 8); },
                  81,
                  384,
                  {1.25f, 0.25f, 1.25f},
                  [](const Vector3& c) {
                      // Outwards is measured from the middle of the tube, the nearest point on the
                      // circle of radius 1. On the inner side this points towards the axis: a face
                      // centre at (0.75, 0, 0) gives (-0.25, 0, 0), where the direction from the
                      // origin would be wrong.
                      const Vector3 ring = glm::normalize(Vector3{c.x, 0, c.z});  // centre of the tube there
                      return c - ring;
                  }},
        ShapeCase{"FlatSphere",
                  [] { return MeshBuilder::Sphere(1, 8, 4, Shading::Flat); },
                  144,
                  144,
                  {1, 1, 1},
                  kFromCentre}),
    [](const auto& info) { return std::string(info.param.Name); });

// Flat shading needs a vertex for every triangle corner, so the vertex count of the result equals
// the index count of the source. Positions are copied unchanged, which is why the bounds are
// compared exactly.
TEST(MeshTools, FlatShadingGivesEveryTriangleItsFaceNormal) {
    const auto smooth = MeshBuilder::Cylinder(0.5f, 1, 6);
    // Coloured first, so the test also shows that vertex colours survive the conversion.
    smooth->SetColor(Color{1, 0, 0});
    const auto flat = MeshBuilder::ToFlat(*smooth);
    ASSERT_EQ(flat->VertexCount(), smooth->IndexCount());
    EXPECT_EQ(flat->IndexCount(), smooth->IndexCount());
    EXPECT_EQ(flat->Colors().size(), flat->VertexCount());
    EXPECT_EQ(flat->GetBounds().Min, smooth->GetBounds().Min);
    EXPECT_EQ(flat->GetBounds().Max, smooth->GetBounds().Max);
    const auto& p = flat->Positions();
    // Three vertices in a row form a triangle, so the positions can be read without going through
    // the indices.
    for (size_t v = 0; v < p.size(); v += 3) {
        const Vector3 face = glm::normalize(glm::cross(p[v + 1] - p[v], p[v + 2] - p[v]));
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(flat->Normals()[v + k], face), 1.f, 1e-5f);
    }
}

// Merges a plain cube, a coloured and mirrored one, and a null entry, which must be reported by
// its index and skipped without spoiling the rest.
TEST(MeshTools, MergeMovesPartsKeepsFacesOutwardAndFillsMissingColours) {
    const auto a = MeshBuilder::Cube(1);
    const auto b = MeshBuilder::Cube(1);
    b->SetColor(Color{0, 1, 0});
    const Matrix4 right = glm::translate(Matrix4(1.f), Vector3{3, 0, 0});
    // Mirrored and moved left: its faces must still point away from its own centre.
    const Matrix4 mirroredLeft = glm::scale(glm::translate(Matrix4(1.f), Vector3{-3, 0, 0}), Vector3{-1, 1, 1});
    LogCapture log;
    const auto merged = MeshBuilder::Merge({{a.get(), right}, {b.get(), mirroredLeft}, {nullptr, Matrix4(1.f)}});
    EXPECT_TRUE(log.ContainsError("input 2"));

    ASSERT_TRUE(merged->IsValid());
    EXPECT_EQ(merged->VertexCount(), 48u);
    EXPECT_EQ(merged->IndexCount(), 72u);
    EXPECT_EQ(merged->GetBounds().Min, (Vector3{-3.5f, -0.5f, -0.5f}));
    EXPECT_EQ(merged->GetBounds().Max, (Vector3{3.5f, 0.5f, 0.5f}));
    ASSERT_EQ(merged->Colors().size(), 48u);
    // The first cube has no colours but the second does. The merged array needs one for every
    // vertex, so the gap is filled with white, which leaves a material's colour unchanged.
    // Vertices 0 to 23 are the first cube's, 24 to 47 the second's.
    EXPECT_EQ(merged->Colors()[0], Color::White());
    EXPECT_EQ(merged->Colors()[47], (Color{0, 1, 0}));

    const auto& p = merged->Positions();
    const auto& n = merged->Normals();
    const auto& idx = merged->Indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 centroid = (p[idx[t]] + p[idx[t + 1]] + p[idx[t + 2]]) / 3.f;
        // The cubes lie on either side of x = 0, so the sign of the centroid tells which one a
        // triangle belongs to.
        const Vector3 partCentre{centroid.x > 0 ? 3.f : -3.f, 0, 0};
        const Vector3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        EXPECT_GT(glm::dot(face, centroid - partCentre), 0) << "triangle " << t / 3;
        // The winding and the stored normals are tested separately, because a mirrored part could
        // have one corrected and not the other.
        EXPECT_GT(glm::dot(n[idx[t]], centroid - partCentre), 0) << "normal of triangle " << t / 3;
    }
}

struct ValidityCase {
    const char* Name;
    // Applies one defect to a mesh that was valid before.
    std::function<void(Mesh&)> Break;
    // A piece of the expected explanation, so that a mesh rejected for some other reason does not
    // pass the test.
    const char* Problem;
};
void PrintTo(const ValidityCase& c, std::ostream* os) { *os << c.Name; }

class MeshValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(MeshValidity, MismatchedArraysAreReported) {
    Mesh m;
    m.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetIndices({0, 1, 2});
    // Proves the starting point: positions and indices are enough, and empty normals, colours and
    // uvs are allowed. The later failure is therefore due to Break.
    ASSERT_TRUE(m.IsValid());
    GetParam().Break(m);
    std::string why;
    EXPECT_FALSE(m.IsValid(&why));
    EXPECT_NE(why.find(GetParam().Problem), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshValidity,
                         ::testing::Values(ValidityCase{"Normals",
                                                        [](Mesh& m) {
                                                            // One normal for three vertices: an optional array
                                                            // must be empty or match the vertex count.
                                                            m.SetNormals({{0, 1, 0}});
                                                        },
                                                        "normal"},
                                           ValidityCase{"Colours", [](Mesh& m) { m.SetColors({Color::White()}); },
                                                        "colour"},
                                           ValidityCase{"Uvs",
                                                        [](Mesh& m) {
                                                            m.SetUvs({{0, 0}, {1, 1}});
                                                        },
                                                        "uv"},
                                           ValidityCase{"PartialTriangle",
                                                        [](Mesh& m) {
                                                            m.SetIndices({0, 1});
                                                        },
                                                        "multiple of 3"},
                                           ValidityCase{"IndexOutOfRange",
                                                        [](Mesh& m) {
                                                            // With three vertices the highest valid index is 2,
                                                            // so 3 is the first one past the end.
                                                            m.SetIndices({0, 1, 3});
                                                        },
                                                        "out of range"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MeshTools, RecalculatedNormalsAverageSharedVerticesAndChangesMoveTheVersion) {
    Mesh m;
    // Two triangles of a flat quad in XZ, wound to face up.
    m.SetPositions({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // Corners 0 and 2 belong to both triangles. Since the two lie in one plane, averaging their
    // normals still gives exactly (0, 1, 0), and the check below needs no tolerance.
    m.SetIndices({0, 1, 2, 0, 2, 3});
    const uint64_t before = m.Version();
    m.RecalculateNormals();
    // Derived data counts as a change too: recalculating the normals has to move the version just
    // as setting an array does.
    EXPECT_GT(m.Version(), before);
    for (const Vector3& n : m.Normals()) EXPECT_EQ(n, (Vector3{0, 1, 0}));

    // A copy has the same contents but an identity of its own, so the two can be changed and
    // tracked independently.
    const Mesh copy = m;
    EXPECT_NE(copy.Id(), m.Id());
    EXPECT_EQ(copy.Positions(), m.Positions());
}

}  // namespace
