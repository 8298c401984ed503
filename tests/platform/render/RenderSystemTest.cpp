// The render system on the null backend: registries, visibility, camera choice, batching.
#include <gtest/gtest.h>

#include <ostream>

#include "RenderTestUtil.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Builds small scenes of cameras and props, steps the world once or more, and checks what the
// render system decided to draw. The fixture reaches that system as a service of its world; counts
// come from its statistics, while order and grouping come from the queue left by the last step. A
// parameterised suite feeds different scenes through one test to pin down what splits a batch.
// Camera choice, material ownership and renderer registration are asked for directly, partly
// without stepping at all.
constexpr double kStep = 1.0 / 60;

class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystem& Render() { return world.Service<RenderSystem>(); }
    // A reference to the system's own figures, so read it again after a step; Frames and
    // TotalDrawnObjects add up over steps, DrawnObjects is for the latest one.
    const RenderStats& Stats() { return Render().Stats(); }
    World world;
};

TEST_F(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    AddCamera(world, {0, 0, -10});
    auto cube = MeshBuilder::Cube(1);
    AddProp(world, cube, Color::White(), {0, 0, 0});
    MeshRenderer* hidden = AddProp(world, cube, Color::White(), {1, 0, 0});
    hidden->SetEnabled(false);
    MeshRenderer* inactive = AddProp(world, cube, Color::White(), {-1, 0, 0});
    inactive->GetGameObject().SetActive(false);
    GameObject* parent = world.CreateGameObject("parent");
    MeshRenderer* child = AddProp(world, cube, Color::White(), {0, 1, 0});
    // The child's own active flag stays on; it disappears because an ancestor is inactive, a
    // separate route from the object switched off above.
    child->GetTransform().SetParent(&parent->transform);
    parent->SetActive(false);
    AddProp(world, nullptr, Color::White(), {0, -1, 0});  // no mesh: nothing to draw

    world.Step(kStep);
    EXPECT_EQ(Stats().Frames, 1);
    // Of the five props one remains: the others are disabled, inactive, under an inactive parent
    // or without a mesh.
    EXPECT_EQ(Stats().DrawnObjects, 1);

    hidden->SetEnabled(true);
    inactive->GetGameObject().SetActive(true);
    parent->SetActive(true);
    world.Step(kStep);
    EXPECT_EQ(Stats().DrawnObjects, 4);
    // One object from the first step plus four from the second.
    EXPECT_EQ(Stats().TotalDrawnObjects, 5);

    world.Destroy(&inactive->GetGameObject());
    world.Step(kStep);
    EXPECT_EQ(Stats().DrawnObjects, 3);
    // Left after the destruction are the plain cube, the formerly hidden one, the child and the
    // prop without a mesh.
    EXPECT_EQ(Render().MeshRenderers().size(), 4u);  // the mesh-less one is registered, not drawn
}

TEST_F(RenderSystemTest, TemplatesAreNotDrawnTheirClonesAre) {
    AddCamera(world, {0, 0, -10});
    GameObject* templ = world.CreateTemplate("tree");
    templ->AddComponent<MeshRenderer>(MeshBuilder::Cone(), Material::Create(Color{0, 1, 0}));
    world.Step(kStep);
    EXPECT_EQ(Stats().DrawnObjects, 0);
    world.Instantiate(*templ, Vector3{1, 0, 0}, math::Identity);
    world.Instantiate(*templ, Vector3{-1, 0, 0}, math::Identity);
    world.Step(kStep);
    EXPECT_EQ(Stats().DrawnObjects, 2);
    // Both clones use the template's mesh and material, so they go out together as two instances
    // of a single draw.
    EXPECT_EQ(Stats().DrawCalls, 1);
}

TEST_F(RenderSystemTest, NoCameraMeansNoSceneButTheFrameAndTwoDLayerStillCount) {
    AddProp(world, MeshBuilder::Cube(), Color::White(), {0, 0, 0});
    // The rectangle is added from a hook inside the step, in the update phase, so it belongs to
    // the frame being counted.
    world.AddPhaseHook(Phase::Update, [this] { Render().Canvas().FillRect({0, 0, 10, 10}, Color::White()); });
    world.Step(kStep);
    EXPECT_EQ(Stats().Frames, 1);
    EXPECT_EQ(Stats().DrawnObjects, 0);
    EXPECT_EQ(Stats().Quads2D, 1);
    // With no objects drawn, this one call is the 2D rectangle's.
    EXPECT_EQ(Stats().DrawCalls, 1);
}

// No step is taken in this test: each change of depth, activity or enabled state, and even the
// destruction, has to show in the very next query.
TEST_F(RenderSystemTest, HighestDepthWinsAndTheNewestBreaksTies) {
    Camera* a = AddCamera(world, {0, 0, 0});
    Camera* b = AddCamera(world, {0, 0, 0});
    // Both cameras still have the same default depth, so the later one wins.
    EXPECT_EQ(Render().ActiveCamera(), b);
    a->Depth = 1;
    EXPECT_EQ(Render().ActiveCamera(), a);
    b->Depth = 1;
    EXPECT_EQ(Render().ActiveCamera(), b);
    a->GetGameObject().SetActive(false);  // re-enabling makes it the newest
    a->GetGameObject().SetActive(true);
    EXPECT_EQ(Render().ActiveCamera(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Render().ActiveCamera(), b);
    world.Destroy(&b->GetGameObject());
    // The other camera is still disabled, so none is left and the answer is null, which callers
    // must expect.
    EXPECT_EQ(Render().ActiveCamera(), nullptr);
}

TEST_F(RenderSystemTest, OutOfViewAndMaskedOutRenderersAreSkipped) {
    Camera* cam = AddCamera(world, {0, 0, 0});
    auto cube = MeshBuilder::Cube(1);
    AddProp(world, cube, Color::White(), {0, 0, 5});
    AddProp(world, cube, Color::White(), {0, 0, -5});    // behind
    AddProp(world, cube, Color::White(), {0, 0, 5000});  // past the far plane
    // This cube encloses the camera at the origin, so it counts as in view and goes missing later
    // purely because of its layer.
    AddProp(world, cube, Color::White(), {0.f, 0.f, 0.2f})->GetGameObject().SetLayer(5);
    world.Step(kStep);
    EXPECT_EQ(Stats().DrawnObjects, 2);
    // The cubes behind the camera and past the far plane; both lie on the default mask's layers
    // and fail on position alone.
    EXPECT_EQ(Render().Queue().CulledObjects(), 2);
    // Clears bit 5 and leaves the others set, so the cube at distance 5 is still drawn.
    cam->CullingMask = ~LayerMask::Bit(5);
    world.Step(kStep);
    EXPECT_EQ(Stats().DrawnObjects, 1);
}

// One scene and the number of batches it must collapse into; Build runs after the camera has been
// placed at z = -20.
struct BatchCase {
    const char* Name;
    // Builds a scene of props in front of the camera.
    std::function<void(World&)> Build;
    int Batches;
};
// Has to live in the same namespace as the struct for GoogleTest to find it and show the name in
// place of raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.Name; }

class Batching : public RenderSystemTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, GroupsByMeshAndMaterialState) {
    AddCamera(world, {0, 0, -20});
    GetParam().Build(world);
    world.Step(kStep);
    EXPECT_EQ(static_cast<int>(Render().Queue().Batches().size()), GetParam().Batches);
    // Ties the two figures together: each batch costs one draw call, and with no 2D content
    // nothing else adds to the count.
    EXPECT_EQ(Stats().DrawCalls, GetParam().Batches);
}

// Lays out n props in rows of ten, 0.1 apart, all at z = 0. The integer division picks the row:
// with x = 2, prop 23 lands at (2.3, 0.2, 0). The props share the very mesh and material passed
// in, so a scene splits only where its case makes it.
void Props(World& w, int n, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat, float x = 0) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = w.CreateGameObject("p");
        go->transform.SetPosition({x + 0.1f * static_cast<float>(i % 10), 0.1f * static_cast<float>(i / 10), 0});
        go->AddComponent<MeshRenderer>(mesh, mat);
    }
}

// One mesh object per shape, shared by the cases, so that props of the same shape point at the
// same mesh.
const auto kCube = MeshBuilder::Cube(0.1f);
const auto kBall = MeshBuilder::Sphere(0.05f, 8, 6);

INSTANTIATE_TEST_SUITE_P(
    Cases, Batching,
    ::testing::Values(BatchCase{"SameMeshAndMaterial",
                                [](World& w) { Props(w, 50, kCube, Material::Create(Color::White())); }, 1},
                      BatchCase{"OwnColoursStillOneBatch",
                                [](World& w) {
                                    Props(w, 20, kCube, Material::Create(Color::White()));
                                    // GetMaterial gives each renderer a copy of its own, so this
                                    // makes 20 separate materials that differ in colour alone.
                                    // Colour must therefore not split a batch.
                                    for (MeshRenderer* r : w.FindObjectsOfType<MeshRenderer>())
                                        r->GetMaterial().BaseColor = Color{w.GetRandom().Value(), 0, 0};
                                },
                                1},
                      BatchCase{"TwoMeshes",
                                [](World& w) {
                                    // One material for both shapes, which leaves the mesh as the
                                    // sole difference.
                                    auto m = Material::Create(Color::White());
                                    Props(w, 10, kCube, m);
                                    Props(w, 10, kBall, m, 2);
                                },
                                2},
                      BatchCase{"LitAndUnlit",
                                [](World& w) {
                                    Props(w, 10, kCube, Material::Create(Color::White(), true));
                                    // Same mesh and colour; the lit flag by itself forces a second
                                    // batch.
                                    Props(w, 10, kCube, Material::Create(Color::White(), false), 2);
                                },
                                2},
                      BatchCase{"MirroredProps",
                                [](World& w) {
                                    Props(w, 10, kCube, Material::Create(Color::White()));
                                    // A negative scale on one axis reverses the winding of the
                                    // triangles, so this one prop cannot share face-culling state
                                    // with the other nine.
                                    w.FindObjectsOfType<MeshRenderer>()[0]->GetTransform().SetLocalScale({-1, 1, 1});
                                },
                                2},
                      BatchCase{"TexturedApart",
                                [](World& w) {
                                    auto textured = Material::Create(Color::White());
                                    // Here the texture separates the two groups, as mesh and
                                    // colour are the same.
                                    textured->MainTexture = std::make_shared<Texture>(4, 4);
                                    Props(w, 10, kCube, Material::Create(Color::White()));
                                    Props(w, 10, kCube, textured, 2);
                                },
                                2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RenderSystemTest, BlendedPropsComeLastFarToNearEvenAcrossMeshes) {
    AddCamera(world, {0, 0, 0});
    // The alpha of 0.5 is what makes these props blended; the white cube is opaque and must come
    // first although it is farthest away.
    const Color glass{1, 1, 1, 0.5f};
    auto cube = MeshBuilder::Cube(1);
    auto ball = MeshBuilder::Sphere(0.5f, 8, 6);
    AddProp(world, cube, glass, {0, 0, 5});
    AddProp(world, cube, glass, {0, 0, 20});
    AddProp(world, ball, glass, {0, 0, 10});
    AddProp(world, cube, Color::White(), {0, 0, 30});
    world.Step(kStep);
    const RenderQueue& q = Render().Queue();
    // Far to near beats grouping: cube, ball, cube again.
    ASSERT_EQ(q.Batches().size(), 4u);
    EXPECT_FALSE(q.Batches()[0].Blended);
    std::vector<float> order;
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(q.Batches()[i].Blended);
        // Column 3 of the model matrix is the translation, so this reads the depth of the batch's
        // first instance; the camera sits at the origin looking along z.
        order.push_back(q.Instances()[q.Batches()[i].FirstInstance].Model[3].z);
    }
    EXPECT_EQ(order, (std::vector<float>{20, 10, 5}));
}

TEST_F(RenderSystemTest, OwnMaterialLeavesTheSharedOneAloneAndIsCopiedWithClones) {
    auto shared = Material::Create(Color::White());
    GameObject* go = world.CreateGameObject("a");
    auto* a = go->AddComponent<MeshRenderer>(MeshBuilder::Cube(), shared);
    EXPECT_EQ(a->DrawnMaterial(), shared.get());
    // The first call for a writable material makes a private copy, so the red stays off the shared
    // material and off other renderers using it.
    a->GetMaterial().BaseColor = Color{1, 0, 0};
    EXPECT_EQ(shared->BaseColor, Color::White());
    EXPECT_EQ(a->DrawnMaterial()->BaseColor, (Color{1, 0, 0}));

    // The clone starts with a copy of the private material, not a link to it: turning it blue
    // leaves the first renderer red. Both still refer to the same shared material.
    auto* b = world.Instantiate(*go)->GetComponent<MeshRenderer>();
    b->GetMaterial().BaseColor = Color{0, 0, 1};
    EXPECT_EQ(a->DrawnMaterial()->BaseColor, (Color{1, 0, 0}));
    EXPECT_EQ(b->SharedMaterial(), shared);

    // Assigning a shared material discards the private copy; otherwise the old red would go on
    // hiding the new green.
    a->SetSharedMaterial(Material::Create(Color{0, 1, 0}));
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(a->DrawnMaterial()->BaseColor, (Color{0, 1, 0}));
}

TEST_F(RenderSystemTest, BrokenMeshIsSkippedWithOneErrorLine) {
    LogCapture log;
    AddCamera(world, {0, 0, -5});
    auto bad = std::make_shared<Mesh>();
    bad->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 7 points past the end.
    bad->SetIndices({0, 1, 7});
    AddProp(world, bad, Color::White(), {0, 0, 0});
    for (int i = 0; i < 3; ++i) world.Step(kStep);
    EXPECT_EQ(Stats().DrawnObjects, 0);
    // Three frames but one message: the system must remember that the mesh failed rather than
    // report it again each frame.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("out of range"));
}

TEST_F(RenderSystemTest, NullBackendHasNoPixels) {
    LogCapture log;
    Image img;
    // The fixture never sets a renderer, so this is the backend a world starts with. Reading
    // pixels from it reports failure through the return value and the log.
    EXPECT_FALSE(Render().RenderToImage(img));
    EXPECT_TRUE(log.ContainsError("null renderer"));
    EXPECT_STREQ(Render().Renderer().Name(), "null");
}

}  // namespace
