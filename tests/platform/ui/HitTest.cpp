// Which element takes a touch: overlaps and sibling order, masks, canvas groups, the
// takes-touches flag, touch holes, inactive elements, canvases; "is this finger over the UI".
#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UITouchHole.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// A 400 x 800 canvas:
//   A (0,0 200x200) under B (100,100 200x200)                      overlap and sibling order
//   Mask (300,0 100x100) clipping M (250,0 150x150)                 masks
//   Under (0,300 100x100) below a group that blocks no raycasts     groups
//   Locked group (100,300) that is not interactable, holding G2
//   NoTouch (200,300) with its takes-touches flag off
//   Gone (300,300) inactive
//   Target (150,550 100x100) below Panel (0,500 400x200) with a hole over Target
class HitScene : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image("A", canvas, {0, 0, 200, 200});
        Image("B", canvas, {100, 100, 200, 200});
        auto* mask = Box("Mask", canvas, {300, 0, 100, 100});
        mask->GetGameObject().AddComponent<RectMask>();
        Image("M", &mask->GetGameObject(), {-50, 0, 150, 150});
        Image("Under", canvas, {0, 300, 100, 100});
        auto* open = Box("Open", canvas, {0, 300, 100, 100});
        open->GetGameObject().AddComponent<CanvasGroup>()->BlocksRaycasts = false;
        Image("G1", &open->GetGameObject(), {0, 0, 100, 100});
        auto* locked = Box("Locked", canvas, {100, 300, 100, 100});
        locked->GetGameObject().AddComponent<CanvasGroup>()->Interactable = false;
        Image("G2", &locked->GetGameObject(), {0, 0, 100, 100});
        Image("NoTouch", canvas, {200, 300, 100, 100})->RaycastTarget = false;
        Image("Gone", canvas, {300, 300, 100, 100})->GetGameObject().SetActive(false);
        Image("Target", canvas, {150, 550, 100, 100});
        UIImage* panel = Image("Panel", canvas, {0, 500, 400, 200}, Color{0, 0, 0, 0.6f});
        panel->GetGameObject().AddComponent<UITouchHole>()->ScreenHole = {150, 550, 100, 100};
    }
};

struct HitCase {
    const char* Name;
    Vector2 Point;
    const char* Expected;  // "" when nothing takes the touch
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.Name; }

class HitTable : public HitScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, TopmostElementThatTakesTheTouch) {
    const HitCase& c = GetParam();
    GameObject* hit = ui->Raycast(c.Point);
    EXPECT_EQ(hit ? hit->Name() : std::string(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTable,
    ::testing::Values(HitCase{"OnlyTheFirst", {50, 50}, "A"}, HitCase{"OverlapGoesToTheLaterSibling", {150, 150}, "B"},
                      HitCase{"OnlyTheSecond", {250, 250}, "B"}, HitCase{"InsideTheMask", {350, 50}, "M"},
                      HitCase{"ClippedAwayByTheMask", {275, 50}, ""}, HitCase{"AboveTheMask", {350, 125}, ""},
                      HitCase{"GroupNotBlockingPassesThrough", {50, 350}, "Under"},
                      HitCase{"NonInteractableGroupStillBlocks", {150, 350}, "G2"},
                      HitCase{"TakesTouchesOff", {250, 350}, ""}, HitCase{"InactiveElement", {350, 350}, ""},
                      HitCase{"ThroughTheHole", {200, 600}, "Target"},
                      HitCase{"PanelAroundTheHole", {50, 600}, "Panel"}, HitCase{"Empty", {200, 780}, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A hole made by another element lets touches through only while that element is shown; hidden,
// the whole panel takes them.
TEST_F(HitScene, AHoleOfAHiddenElementIsNoHole) {
    GameObject* panel = canvas->transform.Find("Panel") ? &canvas->transform.Find("Panel")->GetGameObject() : nullptr;
    ASSERT_NE(panel, nullptr);
    auto* hole = panel->GetComponent<UITouchHole>();
    RectTransform* target = canvas->transform.Find("Target")->GetGameObject().GetComponent<RectTransform>();
    hole->Hole = target;
    EXPECT_EQ(ui->Raycast({200, 600})->Name(), "Target");
    EXPECT_EQ(ui->Raycast({149, 600})->Name(), "Panel") << "one pixel outside";
    target->GetGameObject().SetActive(false);
    EXPECT_EQ(ui->Raycast({200, 600})->Name(), "Panel");
}

TEST_F(HitScene, RaycastAllListsEveryHitTopmostFirst) {
    const auto hits = ui->RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Object->Name(), "B");
    EXPECT_EQ(hits[1].Object->Name(), "A");
}

TEST_F(HitScene, AHigherCanvasCoversALowerOneWhateverTheCreationOrder) {
    GameObject* back = MakeCanvas("Back", -1);
    Image("Behind", back, {0, 0, 400, 800});
    GameObject* front = MakeCanvas("Front", 3);
    Image("Cover", front, {0, 0, 50, 50});
    EXPECT_EQ(ui->Raycast({25, 25})->Name(), "Cover");
    EXPECT_EQ(ui->Raycast({50, 50})->Name(), "A");
    EXPECT_EQ(ui->Raycast({200, 780})->Name(), "Behind");
}

TEST_F(HitScene, PointerOverTheInterfaceIsAnsweredPerFinger) {
    Down(0, {50, 50});    // on A
    Down(1, {250, 350});  // on an element that takes no touches: the joystick may have it
    Step();
    EXPECT_TRUE(ui->IsPointerOverGameObject(0));
    EXPECT_FALSE(ui->IsPointerOverGameObject(1));
    EXPECT_FALSE(ui->IsPointerOverGameObject(2));  // not down at all
    Move(1, {150, 150});
    Step();
    EXPECT_TRUE(ui->IsPointerOverGameObject(1));
    Up(0, {50, 50});
    Step();
    EXPECT_TRUE(ui->IsPointerOverGameObject(0));  // the frame it lifts
    Step();
    EXPECT_FALSE(ui->IsPointerOverGameObject(0));
}

}  // namespace
