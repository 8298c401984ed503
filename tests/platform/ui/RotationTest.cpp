// Turned elements: their shapes are drawn turned about the pivot (children with them), masks cut
// turned shapes, and touches follow the turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITemplate.h"

using namespace hideout;
using namespace hideout::test;

namespace {

constexpr float Pi = 3.14159265f;
constexpr float ScreenHeight = 800;  // the fixture's screen

// Positive degrees turn anticlockwise with y upwards. The call sets the turn and does not add to
// an earlier one.
void Turn(RectTransform& rt, float degrees) { rt.GetTransform().SetLocalEulerAngles({0, 0, degrees}); }

// The drawn corners in UI coordinates (bottom-left origin).
std::vector<Vector2> Corners(const Canvas2D& c) {
    std::vector<Vector2> out;
    // Flipping y back matters for more than position: with y downwards the same turn would appear
    // to go the other way and the expected corners would be mirrored.
    for (const Vertex2D& v : c.Vertices()) out.push_back({v.X, ScreenHeight - v.Y});
    return out;
}

// Looks for the point among all corners, since a turn changes which vertex ends up where. A half
// turn of a bar about its centre gives the same four points in another order.
bool HasCorner(const std::vector<Vector2>& corners, Vector2 p) {
    return std::any_of(corners.begin(), corners.end(), [&](Vector2 c) { return glm::distance(c, p) < 0.01f; });
}

struct TurnCase {
    const char* Name;
    float Degrees;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.Name; }

class TurnedImage : public UiFixture, public ::testing::WithParamInterface<TurnCase> {};

// A 120 x 40 bar whose pivot sits at (200, 400): every corner is the laid-out corner turned
// about the pivot, and the area stays the bar's.
TEST_P(TurnedImage, CornersTurnAboutThePivot) {
    UIImage* img = Image("Bar", canvas, {140, 380, 120, 40});
    auto* rt = img->GetComponent<RectTransform>();
    rt->Pivot = {0.5f, 0.5f};
    // With the pivot moved to the middle, this position keeps the bar where it was laid out: 140 +
    // 60 and 380 + 20.
    rt->AnchoredPosition = {200, 400};
    Turn(*rt, GetParam().Degrees);
    const Canvas2D drawn = Drawn();
    const auto corners = Corners(drawn);
    ASSERT_EQ(corners.size(), 4u);
    // The corner search ignores how the corners are joined, so the area makes sure the triangles
    // still cover the full 4800 square pixels.
    EXPECT_NEAR(TriangleArea(drawn), 120.f * 40.f, 0.1f);
    const float a = GetParam().Degrees * Pi / 180.f;
    // Corners measured from the pivot. At 90 degrees (60, 20) turns to (-20, 60), which is (180,
    // 460) on the screen.
    for (Vector2 local : {Vector2{-60, -20}, Vector2{60, -20}, Vector2{60, 20}, Vector2{-60, 20}}) {
        const Vector2 turned{std::cos(a) * local.x - std::sin(a) * local.y,
                             std::sin(a) * local.x + std::cos(a) * local.y};
        EXPECT_TRUE(HasCorner(corners, Vector2{200, 400} + turned)) << local.x << ", " << local.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedImage,
                         ::testing::Values(TurnCase{"Unturned", 0}, TurnCase{"QuarterTurnLeft", 90},
                                           TurnCase{"ThirtyDegrees", 30}, TurnCase{"EighthTurnRight", -45},
                                           TurnCase{"HalfTurn", 180}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiFixture, ChildrenTurnWithTheirParentAndAddTheirOwnTurn) {
    // The arm has no size, so its children's anchors fall on its pivot whatever they are set to,
    // and the tip's position counts straight from there.
    auto* arm = Box("Arm", canvas, {0, 0, 0, 0});
    arm->AnchoredPosition = {200, 400};
    Turn(*arm, 90);
    // 50 units to the right of the arm's pivot, turned a further 90 degrees on its own.
    UIImage* tip = Image("Tip", &arm->GetGameObject(), {0, 0, 20, 10});
    auto* rt = tip->GetComponent<RectTransform>();
    rt->Pivot = {0.5f, 0.5f};
    rt->AnchoredPosition = {50, 0};
    Turn(*rt, 90);
    // The frame gives the pivot on the screen and the turn summed down the tree, in radians: 90 +
    // 90 degrees is Pi.
    const UIFrame f = rt->Frame();
    EXPECT_NEAR(f.Origin.x, 200.f, 1e-3f);  // the arm turned it above its pivot
    EXPECT_NEAR(f.Origin.y, 450.f, 1e-3f);
    EXPECT_NEAR(f.Rotation, Pi, 1e-5f);
    const auto corners = Corners(Drawn());
    EXPECT_TRUE(HasCorner(corners, {210, 455}));  // a half turn: the bottom-left corner is top-right
    EXPECT_TRUE(HasCorner(corners, {190, 445}));
    // The upright bounds of the turned shape. After a half turn, a 20 x 10 tip centred on (200,
    // 450) still measures 20 x 10, from (190, 445).
    const UIRect bounds = rt->WorldRect();
    EXPECT_NEAR(bounds.X, 190.f, 1e-3f);
    EXPECT_NEAR(bounds.Y, 445.f, 1e-3f);
    EXPECT_NEAR(bounds.Width, 20.f, 1e-3f);
    EXPECT_NEAR(bounds.Height, 10.f, 1e-3f);
}

TEST_F(UiFixture, AMaskCutsATurnedShapeToItsRectangle) {
    auto* mask = Box("Mask", canvas, {100, 300, 200, 200});
    mask->GetGameObject().AddComponent<RectMask>();
    // A 300 x 60 bar across the mask's centre, turned 45 degrees: its ends stick out.
    UIImage* bar = Image("Bar", &mask->GetGameObject(), {0, 0, 300, 60});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->Pivot = {0.5f, 0.5f};
    // In the mask's own coordinates, so the pivot is at (200, 400) on the screen, the centre of
    // the mask.
    rt->AnchoredPosition = {100, 100};
    Turn(*rt, 45);
    const Canvas2D drawn = Drawn();
    // Without this an image cut away completely would pass the loop below, which has no corners to
    // check then.
    ASSERT_FALSE(drawn.Empty());
    for (Vector2 p : Corners(drawn)) {
        EXPECT_GE(p.x, 100.f - 0.01f);
        EXPECT_LE(p.x, 300.f + 0.01f);
        EXPECT_GE(p.y, 300.f - 0.01f);
        EXPECT_LE(p.y, 500.f + 0.01f);
    }
    // Less than the whole bar shows, and more than the part inside the inscribed circle.
    EXPECT_LT(TriangleArea(drawn), 300.f * 60.f);
    // The bar reaches 150 from the centre and the mask's corners are 141.4 away, so it fills the
    // band along the diagonal. The two triangles left over are about 12415 each, which leaves some
    // 15170 of the mask's 40000: between the two limits of 12000 and 18000.
    EXPECT_GT(TriangleArea(drawn), 200.f * 60.f);
}

struct TouchCase {
    const char* Name;
    float Degrees;
    Vector2 Point;
    bool Hits;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.Name; }

class TurnedTouch : public UiFixture, public ::testing::WithParamInterface<TouchCase> {};

// A 200 x 40 button centred on (200, 400).
TEST_P(TurnedTouch, TouchesFollowTheTurn) {
    const TouchCase& c = GetParam();
    UIImage* img = Image("Button", canvas, {100, 380, 200, 40});
    img->GetGameObject().AddComponent<UIButton>();
    auto* rt = img->GetComponent<RectTransform>();
    rt->Pivot = {0.5f, 0.5f};
    rt->AnchoredPosition = {200, 400};
    Turn(*rt, c.Degrees);
    GameObject* hit = ui->Raycast(c.Point);
    // The button is the only element placed on the canvas, so any hit at all is a hit on it.
    EXPECT_EQ(hit != nullptr, c.Hits);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedTouch,
                         ::testing::Values(TouchCase{"UnturnedEnd", 0, {290, 400}, true},
                                           TouchCase{"UnturnedAbove", 0, {200, 470}, false},
                                           TouchCase{"UprightTop", 90, {200, 490}, true},
                                           TouchCase{"UprightWhereTheEndWas", 90, {290, 400}, false},
                                           // Inside the bounds of a 45-degree bar but beside it.
                                           TouchCase{"DiagonalAlong", 45, {260, 460}, true},
                                           TouchCase{"DiagonalBoundsCorner", 45, {270, 330}, false},
                                           TouchCase{"DiagonalCentre", 45, {200, 400}, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiFixture, ATurnedButtonIsTappedAtItsCentre) {
    UIImage* img = Image("Button", canvas, {100, 380, 200, 40});
    auto* button = img->GetGameObject().AddComponent<UIButton>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    // The pivot stays at the left here, so the turn also carries the button's centre away from
    // (200, 400). The tap has to be aimed at the turned centre, not at the middle of the rectangle
    // as it was laid out.
    Turn(*img->GetComponent<RectTransform>(), 60);
    // Asked first so that a failure names the reason the button cannot be tapped, before a tap is
    // queued.
    ASSERT_EQ(ui->CheckTap(img->GetGameObject()), UITapCheck::Ok);
    ASSERT_TRUE(ui->QueueTap(img->GetGameObject()));
    // The queued tap is carried out by the step: this single one covers press and release and must
    // give exactly one click.
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ATemplateTurnsAnElementByItsRotationInDegrees) {
    const UITemplate t = UITemplate::Parse(
        R"({"root": {"name": "Root", "anchor": "stretch", "children": [
              {"name": "Needle", "type": "Image", "size": [10, 80], "rotation": -30}]}})",
        "ui/Test.json");
    GameObject* root = t.Instantiate(*world, &canvas->transform);
    ASSERT_NE(root, nullptr);
    // Counted after the elements are built, so a property that could not be applied shows up here
    // and not only as a wrong angle below.
    EXPECT_EQ(t.ElementErrors(), 0);
    auto* needle = root->transform.Find("Needle")->GetGameObject().GetComponent<RectTransform>();
    // The template speaks in degrees and LocalTurn in radians: -30 becomes about -0.5236. The sign
    // must survive, as negative means clockwise.
    EXPECT_NEAR(needle->LocalTurn(), -30.f * Pi / 180.f, 1e-5f);
}

}  // namespace
