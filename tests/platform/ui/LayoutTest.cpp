// Rectangles from anchors, pivots, offsets and scales; the canvas scaler; draw order.
#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"
#include "platform/ui/CanvasScaler.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Compares by component with a tolerance of a hundredth of a pixel, because anchors and scales go
// through float arithmetic.
void ExpectRect(const UIRect& actual, const UIRect& expected) {
    EXPECT_NEAR(actual.X, expected.X, 0.01f);
    EXPECT_NEAR(actual.Y, expected.Y, 0.01f);
    EXPECT_NEAR(actual.Width, expected.Width, 0.01f);
    EXPECT_NEAR(actual.Height, expected.Height, 0.01f);
}

// The size is the anchor span times the parent's size plus SizeDelta, and Position places the
// pivot relative to the anchors. For the top right corner the anchor is (400, 800), so the pivot
// lies at (390, 780); with pivot (1, 1) and size 80 x 60 the rectangle starts at (310, 720).
struct RectCase {
    const char* Name;
    Vector2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    float Scale;
    UIRect Expected;  // screen pixels, inside a 400 x 800 canvas at scale 1
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.Name; }

class RectLayout : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayout, AnchorsPivotAndScalePlaceTheRectangle) {
    const RectCase& c = GetParam();
    GameObject* go = world->CreateGameObject("e", &canvas->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->AnchorMin = c.AnchorMin;
    rt->AnchorMax = c.AnchorMax;
    rt->Pivot = c.Pivot;
    rt->AnchoredPosition = c.Position;
    rt->SizeDelta = c.SizeDelta;
    go->transform.SetLocalScale({c.Scale, c.Scale, 1});
    // Read with no step in between, so the rectangle must already reflect the values just set.
    ExpectRect(rt->WorldRect(), c.Expected);
}

// Scale grows or shrinks the rectangle about its pivot, which stays put: 100 x 100 at half scale
// about (200, 400) starts at (175, 375), and scale 0 collapses to (200, 400) itself. Stretched
// anchors with a negative SizeDelta give margins: 400 - 40 = 360 wide, 20 on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        RectCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, {150, 375, 100, 50}},
        RectCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, 1, {20, 10, 360, 780}},
        RectCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {80, 60}, 1, {310, 720, 80, 60}},
        RectCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, 1, {0, 30, 400, 120}},
        RectCase{"ScaledAboutItsPivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}, 2, {100, 100, 100, 100}},
        RectCase{"ScaledAboutItsCentre",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 100},
                 0.5f,
                 {175, 375, 50, 50}},
        RectCase{
            "ScaleZeroHasNoSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 0, {200, 400, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiFixture, OffsetsMoveOneCornerAndKeepTheOther) {
    auto* rt = Box("e", canvas, {10, 20, 100, 50});
    // The box's upper right corner is at (110, 70). Moving only the lower left one to the origin
    // must change position and size together, giving 110 x 70.
    rt->SetOffsetMin({0, 0});
    ExpectRect(rt->WorldRect(), {0, 0, 110, 70});
    rt->SetOffsetMax({200, 100});
    ExpectRect(rt->WorldRect(), {0, 0, 200, 100});
    EXPECT_EQ(rt->OffsetMin(), Vector2(0, 0));
}

TEST_F(UiFixture, ChildrenFollowTheirParentAndSetWorldPositionMovesThePivot) {
    auto* parent = Box("p", canvas, {100, 200, 200, 200});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    auto* child = Box("c", &parent->GetGameObject(), {10, 10, 20, 20});
    // The offset and the size are both in the parent's doubled units: 100 + 2 x 10 = 120 across,
    // 200 + 2 x 10 = 220 up, and 20 becomes 40.
    ExpectRect(child->WorldRect(), {120, 220, 40, 40});
    child->SetWorldPosition({300, 500});
    ExpectRect(child->WorldRect(), {300, 500, 40, 40});
    // The world position is converted back to the parent's units: (300 - 100) / 2 = 100.
    EXPECT_NEAR(child->AnchoredPosition.x, 100, 0.01f);
}

struct ScalerCase {
    const char* Name;
    Vector2 Screen;
    // 0 follows the width, 1 the height, values between blend the two.
    float Match;
    float Expected;
};
void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.Name; }

class ScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerFactor, InterpolatesWidthAndHeightOnALogScale) {
    const ScalerCase& c = GetParam();
    EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.Screen, {720, 1280}, c.Match), c.Expected, 1e-4f);
}

// The ratios to the reference are blended as powers. For 1440 x 1280 they are 2 and 1, so halfway
// gives the square root of 2, where a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, ScalerFactor,
                         ::testing::Values(ScalerCase{"ReferenceScreen", {720, 1280}, 0.3f, 1.f},
                                           ScalerCase{"WidthOfATallPhone", {1080, 2340}, 0.f, 1.5f},
                                           ScalerCase{"HeightOfATallPhone", {1080, 2340}, 1.f, 1.828125f},
                                           ScalerCase{"HalfwayIsTheGeometricMean", {1440, 1280}, 0.5f, 1.41421356f},
                                           ScalerCase{"LandscapeByHeight", {1920, 1080}, 1.f, 0.84375f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiFixture, TheScaledLayoutHoldsAtTwoResolutions) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->ReferenceResolution = {720, 1280};
    scaler->MatchWidthOrHeight = 0;
    GameObject* bar = world->CreateGameObject("Bar", &canvas->transform);
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->Pivot = {0.5f, 1};
    barRect->SizeDelta = {0, 120};
    GameObject* button = world->CreateGameObject("Button", &canvas->transform);
    // Anchors and pivot keep their defaults, which centre the button: on the reference screen its
    // middle is at (360, 640 - 200), so it starts at (210, 385).
    auto* buttonRect = button->AddComponent<RectTransform>();
    buttonRect->SizeDelta = {300, 110};
    buttonRect->AnchoredPosition = {0, -200};

    GetScreen().SetSize(720, 1280);
    ExpectRect(barRect->WorldRect(), {0, 1160, 720, 120});
    ExpectRect(buttonRect->WorldRect(), {210, 385, 300, 110});

    GetScreen().SetSize(1080, 2340);  // scale 1.5: the width still holds 720 units
    // The bar still hangs from the top edge: 120 x 1.5 = 180 high, starting at 2340 - 180 = 2160.
    // The button's 200 units below the middle become 300 pixels in the same way.
    ExpectRect(barRect->WorldRect(), {0, 2160, 1080, 180});
    ExpectRect(buttonRect->WorldRect(), {315, 787.5f, 450, 165});
}

TEST_F(UiFixture, LaterSiblingsAndHigherSortOrdersDrawOnTop) {
    // Created and filled before the images on the other canvas, so its place at the end comes from
    // the sort order and not from creation order.
    GameObject* front = MakeCanvas("Front", 5);
    Image("OnFront", front, {0, 0, 50, 50}, Color{0, 0, 1});
    Image("First", canvas, {0, 0, 50, 50}, Color{1, 0, 0});
    UIImage* second = Image("Second", canvas, {0, 0, 50, 50}, Color{0, 1, 0});

    // Spells the draw order as letters, one for each quad, from the colour of its first vertex.
    // This needs plain images of one quad each in pure red, green or blue; later letters lie on
    // top.
    auto order = [&] {
        std::string seq;
        const Canvas2D c = Drawn();
        for (size_t q = 0; q < c.Vertices().size(); q += 4) {
            const Vertex2D& v = c.Vertices()[q];
            seq += v.R ? 'R' : v.G ? 'G' : 'B';
        }
        return seq;
    };
    EXPECT_EQ(order(), "RGB");
    second->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(order(), "GRB");
    // Moves the whole canvas below the other one; the order of the siblings there stays as it was.
    front->GetComponent<UICanvas>()->SortOrder = -1;
    EXPECT_EQ(order(), "BGR");
}

}  // namespace
