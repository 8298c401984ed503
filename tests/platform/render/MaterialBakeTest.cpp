// Material textures by name, emission and fades in the draw queue, and baking a model's pose.
#include <gtest/gtest.h>

#include <ostream>

#include "RenderTestUtil.h"
#include "platform/core/Log.h"
#include "platform/render/MeshBaker.h"

using namespace hideout;
using namespace hideout::test;

namespace {

constexpr double kStep = 1.0 / 60;

struct SlotCase {
    const char* Name;
    // Whether the material accepts this name; if not, SetTexture must return false and log an
    // error.
    bool Known;
    bool Emission;  // the slot is EmissionTexture (else MainTexture)
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.Name; }

class TextureSlots : public ::testing::TestWithParam<SlotCase> {};

// Checks both directions of the name lookup: a known name fills its own field and leaves the other
// one null, an unknown one stores nothing and reads back as null.
TEST_P(TextureSlots, TexturesAreFoundByTheirContentName) {
    const SlotCase& c = GetParam();
    Material m;
    auto tex = std::make_shared<Texture>(2, 2);
    LogCapture log;
    EXPECT_EQ(m.SetTexture(c.Name, tex), c.Known);
    EXPECT_EQ(m.GetTexture(c.Name), c.Known ? tex : nullptr);
    if (c.Known) {
        EXPECT_EQ(c.Emission ? m.EmissionTexture : m.MainTexture, tex);
        EXPECT_EQ(c.Emission ? m.MainTexture : m.EmissionTexture, nullptr);
        EXPECT_TRUE(log.Errors().empty());
    } else {
        EXPECT_EQ(m.MainTexture, nullptr);
        // The message has to contain the rejected name, so that the content at fault can be found
        // from the log.
        EXPECT_TRUE(log.ContainsError(c.Name));
    }
}

// The `+ 1` in the name generator skips the leading underscore: "_BaseMap" runs as "BaseMap".
INSTANTIATE_TEST_SUITE_P(Cases, TextureSlots,
                         ::testing::Values(SlotCase{"_BaseMap", true, false}, SlotCase{"_MainTex", true, false},
                                           SlotCase{"_EmissionMap", true, true}, SlotCase{"_BumpMap", false, false}),
                         [](const auto& info) { return std::string(info.param.Name + 1); });

// Uses a plain World instead of the GL fixture: these tests step it and inspect the queue that
// results, without reading pixels.
class QueueTest : public ::testing::Test {
protected:
    RenderSystem& Render() { return world.Service<RenderSystem>(); }
    World world;
};

// The base colour travels with each instance, so it may differ within a batch; emission may not.
// The sequence goes from one batch to two and back to one as the emission values differ and then
// match.
TEST_F(QueueTest, EmissionSplitsBatchesBaseColourDoesNot) {
    AddCamera(world, {0, 0, -10});
    auto cube = MeshBuilder::Cube(0.5f);
    MeshRenderer* a = AddProp(world, cube, Color::White(), {-1, 0, 0});
    MeshRenderer* b = AddProp(world, cube, Color::White(), {1, 0, 0});
    // Both props start from one material, so a later split can only come from the changes below.
    a->SetSharedMaterial(b->SharedMaterial());
    // GetMaterial() gives this renderer a copy of its own, so `b` keeps the white material.
    a->GetMaterial().BaseColor = Color{1, 0, 0};
    world.Step(kStep);
    EXPECT_EQ(Render().Queue().Batches().size(), 1u);
    a->GetMaterial().EmissionColor = Color{0.5f, 0.2f, 0};
    world.Step(kStep);
    EXPECT_EQ(Render().Queue().Batches().size(), 2u);
    // Two separate materials with equal emission share a batch again: the values are compared, not
    // the material objects.
    b->GetMaterial().EmissionColor = Color{0.5f, 0.2f, 0};
    world.Step(kStep);
    EXPECT_EQ(Render().Queue().Batches().size(), 1u);
}

// Fades three parts that start from one shared material, as a character made of several renderers
// would be.
TEST_F(QueueTest, ACharactersMaterialsFadeTogether) {
    AddCamera(world, {0, 0, -10});
    GameObject* character = world.CreateGameObject("character");
    auto shared = Material::Create(Color::White());
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = world.CreateGameObject("part", &character->transform);
        // Stacked at heights 0, 1 and 2, in view of the camera 10 m back, so that the expected
        // count of three is not reduced by culling.
        g->transform.SetLocalPosition({0, static_cast<float>(i), 0});
        parts.push_back(g->AddComponent<MeshRenderer>(MeshBuilder::Cube(0.5f), shared));
    }
    for (float alpha : {1.f, 0.5f, 0.f}) {
        // Writes to the copies owned by the renderers; the check after the loop confirms that the
        // common source is unchanged.
        for (MeshRenderer* r : parts) r->GetMaterial().BaseColor.a = alpha;
        world.Step(kStep);
        const RenderQueue& q = Render().Queue();
        // Holds at alpha 0 too: a fully faded part stays in the queue.
        EXPECT_EQ(q.DrawnObjects(), 3);
        // Full opacity goes through the opaque path; anything below 1, including 0, counts as
        // blended.
        for (const DrawBatch& b : q.Batches()) EXPECT_EQ(b.Blended, alpha < 1.f) << "alpha " << alpha;
        for (const InstanceData& i : q.Instances()) EXPECT_FLOAT_EQ(i.Tint.w, alpha);
    }
    EXPECT_FLOAT_EQ(shared->BaseColor.a, 1.f) << "the shared material is left alone";
}

// --- baking ----------------------------------------------------------------------------------

class Baking : public ::testing::Test {
protected:
    // A root at (5, 0, 0) turned 90 degrees, with a 1 m cube 1 m above it and a 2 x 1 x 1 box
    // (a cube scaled) 1 m to its local right.
    void SetUp() override {
        root = world.CreateGameObject("root");
        root->transform.SetPosition({5, 0, 0});
        root->transform.SetEulerAngles({0, 90, 0});
        head = Part("head", {0, 1, 0}, Vector3{1});
        arm = Part("arm", {1, 0, 0}, {2, 1, 1});
    }
    // Adds a cube under the root, placed in the root's space. Every part has its own mesh and
    // material, in the same orange that the bake must write into the vertex colours.
    MeshRenderer* Part(const char* name, const Vector3& at, const Vector3& scale) {
        GameObject* g = world.CreateGameObject(name, &root->transform);
        g->transform.SetLocalPosition(at);
        g->transform.SetLocalScale(scale);
        return g->AddComponent<MeshRenderer>(MeshBuilder::Cube(1), Material::Create(Color{1, 0.5f, 0}));
    }
    // Compares the axes one by one with a small tolerance, since the root's rotation leaves
    // rounding errors.
    static void ExpectBounds(const Bounds& b, const Vector3& min, const Vector3& max) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.Min[i], min[i], 1e-4f) << "min axis " << i;
            EXPECT_NEAR(b.Max[i], max[i], 1e-4f) << "max axis " << i;
        }
    }

    World world;
    GameObject* root = nullptr;
    MeshRenderer* head = nullptr;
    MeshRenderer* arm = nullptr;
    // Kept for the whole test, so several bakes in a row go through the same baker.
    MeshBaker baker;
};

// Bake returns the number of parts it merged. Two cubes of 24 vertices make 48.
TEST_F(Baking, TheBakedMeshMatchesThePartsPose) {
    Mesh out;
    EXPECT_EQ(baker.Bake(root->transform, out), 2);
    EXPECT_EQ(out.VertexCount(), 48u);
    EXPECT_TRUE(out.IsValid());
    // In the root's space: head spans y 0.5..1.5, the arm x 0..2.
    ExpectBounds(out.GetBounds(), {-0.5f, -0.5f, -0.5f}, {2.f, 1.5f, 0.5f});
    EXPECT_EQ(out.Colors().front(), (Color{1, 0.5f, 0})) << "part colours are baked in";

    // In the world the root's turn sends its local +X to world -Z.
    baker.Bake(root->transform, out, BakeSpace::World);
    // Local X 0..2 of the arm becomes world Z 0..-2, and local Z becomes world X around the root's
    // 5, so 4.5..5.5. The upper Z limit of 0.5 comes from the head, whose half width reaches past
    // the root.
    ExpectBounds(out.GetBounds(), {4.5f, -0.5f, -2.f}, {5.5f, 1.5f, 0.5f});
}

// Covers repeated bakes into one mesh: the identity stays, the version moves so that the change
// can be noticed, and the position array is reused because the vertex count is the same.
TEST_F(Baking, ABakeReusesTheSameMeshAndFollowsTheCurrentPose) {
    auto out = std::make_shared<Mesh>();
    baker.Bake(root->transform, *out);
    const uint64_t id = out->Id(), version = out->Version();
    // Address of the position array after the first bake has sized it; a reallocation in the
    // second bake would move it.
    const Vector3* storage = out->Positions().data();
    // Upright, the 2 x 1 x 1 box around (1, 0, 0) spans x 0.5..1.5 and y -1..1. Together with the
    // head, which reaches y 1.5 and x -0.5, that gives the bounds below.
    arm->GetTransform().SetLocalEulerAngles({0, 0, 90});  // swing the arm up
    baker.Bake(root->transform, *out);
    EXPECT_EQ(out->Id(), id);
    EXPECT_GT(out->Version(), version);
    EXPECT_EQ(out->Positions().data(), storage) << "no new buffers once the mesh has its size";
    ExpectBounds(out->GetBounds(), {-0.5f, -1.f, -0.5f}, {1.5f, 1.5f, 0.5f});
}

// An unlit, untextured afterimage leaves the normals and uvs out: the same shape and colours,
// about a third less memory, and arrays a bigger bake left behind are given back.
TEST_F(Baking, NormalsAndUvsAreLeftOutWhenTheLookDoesNotReadThem) {
    Mesh full, lean;
    baker.Bake(root->transform, full);
    // The two flags ask for normals and uvs, in that order.
    baker.Bake(root->transform, lean, BakeSpace::RootLocal, {false, false});
    EXPECT_TRUE(lean.IsValid());
    EXPECT_TRUE(lean.Normals().empty());
    EXPECT_TRUE(lean.Uvs().empty());
    // Exact equality is right here: dropping attributes must not alter how the remaining ones are
    // computed.
    EXPECT_EQ(lean.Positions(), full.Positions());
    EXPECT_EQ(lean.Colors(), full.Colors());
    EXPECT_EQ(lean.Indices(), full.Indices());
    // Bakes with fewer attributes into a mesh that already has both, which shows that old uvs are
    // not left standing next to new positions.
    baker.Bake(root->transform, full, BakeSpace::RootLocal, {true, false});
    EXPECT_EQ(full.Normals().size(), full.VertexCount());
    EXPECT_TRUE(full.Uvs().empty());
    // Checks the capacity because an array that is merely cleared has size 0 but still holds its
    // memory.
    EXPECT_EQ(full.Uvs().capacity(), 0u) << "the uvs of the earlier bake are given back";
}

TEST_F(Baking, OnlyWhatIsDrawnIsBakedAndMirroredPartsStayOutward) {
    Mesh out;
    // Two ways to hide a part are tried: disabling the renderer here, and deactivating the whole
    // object for the arm below. Either must take it out of the bake.
    head->SetEnabled(false);
    EXPECT_EQ(baker.Bake(root->transform, out), 1);
    arm->GetGameObject().SetActive(false);
    EXPECT_EQ(baker.Bake(root->transform, out), 0);
    // A bake that finds nothing must empty the mesh; otherwise the pose of the previous bake would
    // remain in it.
    EXPECT_EQ(out.VertexCount(), 0u);

    arm->GetGameObject().SetActive(true);
    // A negative scale on one axis reverses the winding of the triangles. The head is still
    // disabled, so just the mirrored arm is baked.
    arm->GetTransform().SetLocalScale({-2, 1, 1});
    baker.Bake(root->transform, out);
    const auto& p = out.Positions();
    const auto& n = out.Normals();
    const auto& idx = out.Indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        // The cross product gives the side a triangle is wound to face, and it must agree with the
        // stored normal. One corner's normal is enough, because a cube's faces do not share
        // vertices.
        const Vector3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        EXPECT_GT(glm::dot(face, n[idx[t]]), 0.f) << "triangle " << t / 3 << " faces inwards";
    }
}

}  // namespace
