// Camera-facing quads, world-space text and trails on the null backend.
#include <gtest/gtest.h>

#include <ostream>

#include "RenderTestUtil.h"
#include "platform/render/Billboard.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// A power of two is exact in binary, so 16 frames add up to exactly 0.25 s and the ages in the
// trail tests carry no rounding.
constexpr double kFrame = 1.0 / 64;

RenderView ViewFrom(const Vector3& position, const Vector3& euler) {
    RenderView v;
    v.SetPose(position, math::Euler(euler));
    return v;
}

// Compares directions and not lengths, as both vectors are normalised first. A product near 1 also
// rules out vectors that point opposite ways; the tolerance allows a bit less than one degree.
void ExpectParallel(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(glm::dot(glm::normalize(a), glm::normalize(b)), 1.f, 1e-4f) << what;
}

class DynamicTest : public ::testing::Test {
public:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    RenderSystem& Render() { return world.Service<RenderSystem>(); }
    World world;
};

// --- billboards ------------------------------------------------------------------------------

class BillboardFacingTest : public DynamicTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(BillboardFacingTest, AViewAlignedQuadTurnsWithTheCamera) {
    const RenderView view = ViewFrom({1, 2, -6}, GetParam());
    GameObject* g = world.CreateGameObject("emoji");
    g->transform.SetPosition({0, 3, 0});
    g->transform.SetLocalScale({2, 2, 2});
    auto* b = g->AddComponent<Billboard>(nullptr, Vector2{0.5f, 0.25f});
    b->Pivot = {0.5f, 0.f};  // bottom centre on the object
    // The columns of the matrix are the quad's width, height and depth axes, and the fourth is its
    // position.
    const Matrix4 m = b->ModelFor(view);
    ExpectParallel(Vector3(m[0]), view.Right, "width along the screen's right");
    ExpectParallel(Vector3(m[1]), view.Up, "height along the screen's up");
    ExpectParallel(Vector3(m[2]), view.Forward, "its back to the camera");
    // The object's scale of 2 doubles the quad's 0.5 by 0.25 to 1 by 0.5.
    EXPECT_NEAR(glm::length(Vector3(m[0])), 1.f, 1e-5f);
    EXPECT_NEAR(glm::length(Vector3(m[1])), 0.5f, 1e-5f);
    // The quad's centre sits half its height above the object.
    const Vector3 centre = Vector3(m[3]);
    // With the pivot at the bottom centre, the middle lies 0.5 / 2 = 0.25 up from the object,
    // along the view's up and not the world's.
    EXPECT_NEAR(glm::length(centre - (Vector3{0, 3, 0} + view.Up * 0.25f)), 0.f, 1e-5f);
}

// Level, pitched, pitched with a turn, and one with a roll of 10 degrees, in which the quad has to
// roll along with the camera.
INSTANTIATE_TEST_SUITE_P(Cameras, BillboardFacingTest,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{38, 0, 0}, Vector3{20, 135, 0},
                                           Vector3{-30, 270, 10}));

TEST_F(DynamicTest, AnUprightQuadStaysVertical) {
    // Pitched by 45 degrees and turned by 30. An upright quad drops the pitch and keeps the turn.
    const RenderView view = ViewFrom({0, 10, -10}, {45, 30, 0});
    GameObject* g = world.CreateGameObject("sign");
    auto* b = g->AddComponent<Billboard>();
    b->Facing = BillboardFacing::Upright;
    const Matrix4 m = b->ModelFor(view);
    ExpectParallel(Vector3(m[1]), math::Up, "up stays up");
    // With no vertical part in its depth axis the quad does not lean, however steep the view.
    EXPECT_NEAR(m[2].y, 0.f, 1e-5f);
    EXPECT_NEAR(math::SignedAngle(math::Forward, Vector3(m[2]), math::Up), 30.f, 1e-3f)
        << "turned to the camera's heading";
}

TEST_F(DynamicTest, BillboardsFadeWithDistanceAndDrawOnTopLast) {
    AddCamera(world, {0, 0, -10});
    AddProp(world, MeshBuilder::Cube(1), Color::White(), {0, 0, 0});
    GameObject* g = world.CreateGameObject("marker");
    auto* b = g->AddComponent<Billboard>();
    b->OnTop = true;
    b->FadeStart = 20.f;
    b->FadeEnd = 30.f;
    EXPECT_FLOAT_EQ(b->FadeAt(10.f), 1.f);
    // Falls evenly from 1 at 20 to 0 at 30, so halfway gives (30 - 25) / 10 = 0.5.
    EXPECT_FLOAT_EQ(b->FadeAt(25.f), 0.5f);
    EXPECT_FLOAT_EQ(b->FadeAt(40.f), 0.f);

    g->transform.SetPosition({0, 0, 15});  // 25 m away: half faded, behind the cube
    Frames(1);
    const RenderQueue& q = Render().Queue();
    // One batch for the cube and one for the marker. The marker's has to come last so that it
    // covers the cube in front of it.
    ASSERT_EQ(q.Batches().size(), 2u);
    EXPECT_EQ(q.Batches().back().MaterialData->OnTop, true);
    EXPECT_NEAR(q.Instances().back().Tint.w, 0.5f, 1e-4f);
    // Now 35 m from the camera and past FadeEnd, which leaves the cube as the one object drawn.
    g->transform.SetPosition({0, 0, 25});
    Frames(1);
    EXPECT_EQ(q.DrawnObjects(), 1) << "past its fade distance a marker is not drawn";
}

// --- world text ------------------------------------------------------------------------------

TEST_F(DynamicTest, WorldTextBreaksLinesAndSizesInMetres) {
    GameObject* g = world.CreateGameObject("bubble");
    auto* text = g->AddComponent<WorldText>("Hello there\nfriend");
    text->Size = 0.5f;
    ASSERT_EQ(text->Lines(), (std::vector<std::string>{"Hello there", "friend"}));
    const Vector2 two = text->Extent();
    // Size is the height of one line in metres, and the line break in the text counts.
    EXPECT_NEAR(two.y, 1.f, 1e-4f) << "two lines of 0.5 m";
    EXPECT_GT(two.x, 1.f);

    // Derived from the measured width, so the test does not depend on the font's exact metrics.
    text->MaxWidth = two.x * 0.6f;  // "Hello there" no longer fits on one line
    // The line breaks at the space, and the break written in the text is kept, which makes three
    // lines.
    EXPECT_EQ(text->Lines(), (std::vector<std::string>{"Hello", "there", "friend"}));
    EXPECT_LE(text->Extent().x, two.x * 0.6f + 1e-4f);

    text->Background = true;
    text->Padding = {0.2f, 0.1f};
    // Three lines of 0.5 give 1.5, and the padding of 0.1 is added above and below.
    EXPECT_NEAR(text->Extent().y, 1.5f + 0.2f, 1e-4f);
}

TEST_F(DynamicTest, ANameDrawsOnTopWithItsBubbleBehindIt) {
    // Straight ahead, and from an overview camera high above with the name off to the side of the
    // view (a room's name: the glyphs' own centre lies farther from the eye than the bubble's).
    const struct {
        Vector3 Eye, LookAt, Name;
        const char* Text;
    } views[] = {{{0, 0, -10}, {0, 2, 0}, {0, 2, 0}, "Player"},
                 {{-1, 75, -35}, {-1, 0, -3}, {14, 5.4f, -14}, "Garage"},
                 {{-1, 75, -35}, {-1, 0, -3}, {-15, 5.4f, 14}, "Bedroom"}};
    for (const auto& v : views) {
        // A new world for each view, so that the batch counts start from nothing.
        World w;
        w.Service<RenderSystem>();
        AddCamera(w, v.Eye)->GetTransform().LookAt(v.LookAt);
        AddProp(w, MeshBuilder::Cube(1), Color::White(), v.LookAt);
        GameObject* g = w.CreateGameObject("name");
        g->transform.SetPosition(v.Name);
        auto* text = g->AddComponent<WorldText>(v.Text);
        text->Background = true;
        text->Size = 1.25f;
        // The overview camera is up to about 86 m from the names, so fading has to start beyond
        // that or it would affect the result.
        text->FadeStart = 200.f;
        text->FadeEnd = 300.f;
        w.Step(1.0 / 60);
        const RenderQueue& q = w.Service<RenderSystem>().Queue();
        // The cube, the bubble and the glyphs. The cube is opaque and goes first; the bubble is
        // told from the glyphs by having no texture.
        ASSERT_EQ(q.Batches().size(), 3u) << v.Text;
        EXPECT_FALSE(q.Batches()[0].Blended);
        EXPECT_TRUE(q.Batches()[1].MaterialData->OnTop);
        EXPECT_EQ(q.Batches()[1].MaterialData->MainTexture, nullptr) << v.Text << ": the bubble first";
        EXPECT_NE(q.Batches()[2].MaterialData->MainTexture, nullptr) << v.Text << ": then the glyphs";
        // Empty text takes its bubble along: the cube is all that is left to draw.
        text->SetText("");
        w.Step(1.0 / 60);
        EXPECT_EQ(q.DrawnObjects(), 1);
    }
}

// A label's glyph page emptied by other text (a small atlas filling up) is noticed: the label's
// glyphs are rasterised again and its mesh points at where they are now.
TEST_F(DynamicTest, ALabelFollowsItsGlyphsWhenTheirPageIsEmptied) {
    const auto font = SmallAtlasFont(128, 2);
    ASSERT_NE(font, nullptr);
    AddCamera(world, {0, 0, -10});
    GameObject* g = world.CreateGameObject("name");
    auto* text = g->AddComponent<WorldText>("W");
    text->SetFont(font);
    Frames(1);
    ASSERT_EQ(Render().Queue().Batches().size(), 1u);
    // Kept so that the rebuild after the eviction can be told from the first build.
    const uint64_t builtVersion = Render().Queue().Batches()[0].MeshData->Version();
    // Other text fills both pages (the label's page is the oldest once the second fills).
    const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The letters leave out the capital W, so nothing in this loop asks for the label's own glyph
    // and keeps its page in use.
    for (char32_t cp : letters) font->GetGlyph(cp, WorldText::RasterPx);
    // The test rests on a page having been emptied; if the letters ever fit, it stops here and
    // does not pass for nothing.
    ASSERT_GT(font->Atlas().Evictions(), 0u);
    Frames(1);
    // Asked for after the frame, so it tells where the glyph lies now, and that is what the label
    // must match.
    const Glyph after = font->GetGlyph(U'W', WorldText::RasterPx);
    const RenderQueue& q = Render().Queue();
    ASSERT_EQ(q.Batches().size(), 1u);
    const DrawBatch& glyphs = q.Batches()[0];
    // The page may have changed as well as the place on it, so the material is checked along with
    // the coordinates.
    EXPECT_EQ(glyphs.MaterialData->MainTexture, font->Atlas().Page(after.Page));
    const std::vector<Vector2>& uvs = glyphs.MeshData->Uvs();
    // One letter is one quad, hence four corners.
    ASSERT_EQ(uvs.size(), 4u);
    EXPECT_FLOAT_EQ(uvs[0].x, after.U0);
    EXPECT_FLOAT_EQ(uvs[0].y, after.V0);
    EXPECT_GT(glyphs.MeshData->Version(), builtVersion) << "rebuilt after the eviction";
    Frames(1);
    EXPECT_EQ(Render().Queue().Batches()[0].MeshData->Version(), glyphs.MeshData->Version()) << "and only then";
}

// --- trails ----------------------------------------------------------------------------------

class Trails : public DynamicTest {
protected:
    void SetUp() override {
        bullet = world.CreateGameObject("bullet");
        trail = bullet->AddComponent<TrailRenderer>();
        trail->MinVertexDistance = 0.5f;
        // At 1/64 s a frame, a point lives for 16 frames.
        trail->Time = 0.25f;
    }
    void MoveAndStep(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Moves first and steps after, so each frame already sees the new position.
            bullet->transform.Translate({dx, 0, 0});
            Frames(1);
        }
    }
    GameObject* bullet = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(Trails, PointsAreAddedOnceTheObjectHasMovedFarEnough) {
    Frames(1);
    // The first point is recorded where the object stands, without waiting for it to move.
    EXPECT_EQ(trail->PointCount(), 1);
    MoveAndStep(0.25f, 8);  // to x = 2
    // A step of 0.25 reaches the minimum distance every second frame, so x = 0, 0.5, 1, 1.5 and 2
    // make five points.
    ASSERT_EQ(trail->PointCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(trail->Points()[static_cast<size_t>(i)].Position.x, 0.5f * i);
}

TEST_F(Trails, PointsExpireAfterTheTrailTime) {
    // With no frame at rest beforehand, the first point falls on frame 1, at x = 0.25, and the
    // next on frame 3.
    MoveAndStep(0.25f, 8);
    const int before = trail->PointCount();
    Frames(12);  // the points of frames 1 and 3 are now more than 0.25 s old
    // At frame 20 those two are 19 and 17 frames old, past the limit of 16, while the point of
    // frame 5 is 15 frames old and stays.
    EXPECT_EQ(trail->PointCount(), before - 2);
    Frames(4);
    ASSERT_EQ(trail->PointCount(), 1) << "only where it rests now";
    EXPECT_FLOAT_EQ(trail->Points()[0].Position.x, 2.f);
    world.GetTime().SetTimeScale(0);
    MoveAndStep(0.25f, 1);  // a paused game records nothing new and drops nothing
    const int paused = trail->PointCount();
    Frames(30);
    // Thirty frames would outlast the trail time if it ran on real time; the ages follow game
    // time, which stands still.
    EXPECT_EQ(trail->PointCount(), paused);
}

TEST_F(Trails, ClearForgetsAndEmittingOffRecordsNothing) {
    MoveAndStep(0.5f, 4);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
    trail->Emitting = false;
    // Each of these moves covers the minimum distance and would add a point if the trail were
    // emitting.
    MoveAndStep(0.5f, 4);
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(Trails, TheRibbonFacesTheCameraAndNarrowsToTheTail) {
    AddCamera(world, {1, 0, -10});
    trail->SetWidth(0.4f, 0.f);
    // Long enough that no point expires during the five frames of this test.
    trail->Time = 1.f;
    MoveAndStep(0.5f, 4);  // points at 0.5 ... 2, head at 2
    // A frame at rest brings the ribbon up to date without adding a point.
    Frames(1);
    const Mesh& m = trail->RibbonMesh();
    // Four points with two vertices each, one for either edge of the ribbon.
    ASSERT_EQ(m.VertexCount(), 8u);
    const auto& p = m.Positions();
    EXPECT_NEAR(glm::length(p[1] - p[0]), 0.4f, 0.01f) << "full width at the bullet";
    // Vertices run from the head to the tail, so 0 and 1 are the pair at the bullet and 6 and 7
    // the last one, where the width has shrunk towards 0.
    EXPECT_LT(glm::length(p[7] - p[6]), 0.4f);
    EXPECT_NEAR(p[1].z - p[0].z, 0.f, 1e-4f) << "the ribbon's width is across the view, not towards it";
    EXPECT_EQ(Render().Queue().DrawnObjects(), 1);
}

}  // namespace
