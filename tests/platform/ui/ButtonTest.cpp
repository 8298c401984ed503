// Button colour states with their fade, clicks on release inside, interactable, pointer hooks
// of a derived button, and pointer events on plain elements.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventTrigger.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Plays finger gestures against buttons and checks the colour state and tint, the click, press and
// release counts, and the events that reach derived buttons and plain elements. ButtonScene sets
// up one button with a different colour for each state and counters on its events, and the table
// of gestures runs on that same scene. A test places a finger action and then steps a frame before
// it looks at the result. Tints are compared with a tolerance, since fades pass through rounded
// values.
bool Near(const Color& a, const Color& b, float tol = 0.01f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol &&
           std::abs(a.a - b.a) < tol;
}

class ButtonScene : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the image below is placed on its canvas.
        UiFixture::SetUp();
        // Covers x from 100 to 300 and y from 100 to 200; the finger positions in the tests are
        // chosen against this area.
        image = Image("Button", canvas, {100, 100, 200, 100});
        button = image->GetGameObject().AddComponent<UIButton>();
        button->Colors.Normal = Color::White();
        button->Colors.Pressed = Color{0.5f, 0.5f, 0.5f, 1};
        button->Colors.Highlighted = Color{0.9f, 0.9f, 0.f, 1};
        button->Colors.Disabled = Color{0.2f, 0.2f, 0.2f, 0.5f};
        // Six frames at 60 per second, which the step counts in the tests rely on.
        button->Colors.FadeDuration = 0.1f;
        button->OnClick.Add([this] { ++clicks; });
        button->OnPress.Add([this] { ++presses; });
        button->OnRelease.Add([this] { ++releases; });
    }
    UIImage* image = nullptr;
    UIButton* button = nullptr;
    int clicks = 0, presses = 0, releases = 0;
};

TEST_F(ButtonScene, ThePressedTintFadesInOverTheFadeDurationAndBack) {
    Step();
    EXPECT_TRUE(Near(image->StateTint(), Color::White()));
    Down(0, {200, 150});
    Step();  // pressed this frame: the fade has run one frame of six
    EXPECT_EQ(button->CurrentState(), ButtonState::Pressed);
    Step(2);  // half way (3 of 6 frames)
    // Halfway from white to the pressed grey of 0.5 is 0.75.
    EXPECT_TRUE(Near(image->StateTint(), Color{0.75f, 0.75f, 0.75f, 1}));
    Step(3);
    EXPECT_TRUE(Near(image->StateTint(), button->Colors.Pressed));
    Up(0, {200, 150});
    Step(6);
    EXPECT_EQ(button->CurrentState(), ButtonState::Normal);
    EXPECT_TRUE(Near(image->StateTint(), Color::White()));
}

TEST_F(ButtonScene, FingerMovedOffShowsHighlightedAndDisabledShowsDisabledAtOnceWhenShownAgain) {
    Down(0, {200, 150});
    Step();
    // The finger is still down but 50 to the right of the button's edge, which shows as
    // Highlighted and not as Normal.
    Move(0, {350, 150});
    // One frame more than the fade needs.
    Step(7);
    EXPECT_EQ(button->CurrentState(), ButtonState::Highlighted);
    EXPECT_TRUE(Near(image->StateTint(), button->Colors.Highlighted));
    Up(0, {350, 150});
    Step();
    button->Interactable = false;
    image->GetGameObject().SetActive(false);
    // No frame is stepped after this, so activation itself has to set the state and the full tint.
    image->GetGameObject().SetActive(true);  // no fade from the old look when shown again
    EXPECT_EQ(button->CurrentState(), ButtonState::Disabled);
    EXPECT_TRUE(Near(image->StateTint(), button->Colors.Disabled));
}

struct Gesture {
    const char* Name;
    // Must hold at least one point, since the test reads the first and the last without a check.
    std::vector<Vector2> Path;  // down at the first point, moves, up at the last
    bool Interactable;
    bool GroupInteractable;
    // Presses is also the expected number of releases.
    int Clicks, Presses;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Gesture.
// Failures then show the case name instead of raw bytes.
void PrintTo(const Gesture& g, std::ostream* os) { *os << g.Name; }

class ButtonClicks : public ButtonScene, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonClicks, AClickIsAReleaseInsideThatBeganInside) {
    const Gesture& g = GetParam();
    button->Interactable = g.Interactable;
    // The group sits on the button's own object, so either of the two flags can switch the button
    // off.
    image->GetGameObject().AddComponent<CanvasGroup>()->Interactable = g.GroupInteractable;
    Down(0, g.Path.front());
    Step();
    // Visits only the points between the first and the last. A two-point path skips the loop, and
    // In, Out, In makes one move.
    for (size_t i = 1; i + 1 < g.Path.size(); ++i) {
        Move(0, g.Path[i]);
        Step();
    }
    Up(0, g.Path.back());
    Step();
    EXPECT_EQ(clicks, g.Clicks);
    EXPECT_EQ(presses, g.Presses);
    // A press is followed by its release even if the finger lifts elsewhere: ReleasedOutside
    // expects one of each and no click.
    EXPECT_EQ(releases, g.Presses);
}

const Vector2 In{200, 150}, Out{350, 400};
INSTANTIATE_TEST_SUITE_P(Cases, ButtonClicks,
                         ::testing::Values(Gesture{"TapInside", {In, In}, true, true, 1, 1},
                                           Gesture{"ReleasedOutside", {In, Out}, true, true, 0, 1},
                                           Gesture{"PressedOutside", {Out, In}, true, true, 0, 0},
                                           Gesture{"WanderedOffAndBack", {In, Out, In}, true, true, 1, 1},
                                           Gesture{"NotInteractable", {In, In}, false, true, 0, 0},
                                           Gesture{"GroupNotInteractable", {In, In}, true, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A button that adds to the toolkit's handling, as the game's shrinking button does.
struct ShrinkButton : UIButton {
    // Has to be set before the first pointer event, as both handlers use it without a check.
    std::vector<std::string>* Trace = nullptr;
    void OnPointerDown(PointerEventData& e) override {
        // The base call comes first so that IsHeld already answers for this event; the other way
        // round the trace would show the state before it.
        UIButton::OnPointerDown(e);
        Trace->push_back(IsHeld() ? "down held" : "down not held");
    }
    void OnPointerUp(PointerEventData& e) override {
        UIButton::OnPointerUp(e);
        Trace->push_back(IsHeld() ? "up held" : "up released");
    }
};

TEST_F(UiFixture, ADerivedButtonRunsItsHooksAfterTheToolkitsHandling) {
    std::vector<std::string> log;
    UIImage* img = Image("Shrink", canvas, {0, 0, 100, 100});
    auto* b = img->GetGameObject().AddComponent<ShrinkButton>();
    b->Trace = &log;
    int clicks = 0;
    b->OnClick.Add([&] { ++clicks; });
    Tap({50, 50});
    // One tap runs both hooks, and the base has already changed the held state by the time each of
    // them looks.
    EXPECT_EQ(log, (std::vector<std::string>{"down held", "up released"}));
    EXPECT_EQ(clicks, 1);
    b->Interactable = false;
    Tap({50, 50});
    EXPECT_EQ(log.back(), "up released");
    // The third entry belongs to the second tap. The hooks still run on a button that is not
    // interactable, but it is never held and does not click.
    EXPECT_EQ(log[2], "down not held");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, AClonedButtonTintsItsOwnImage) {
    GameObject* prefab = world->CreateTemplate("Item");
    prefab->AddComponent<RectTransform>()->SizeDelta = {100, 100};
    auto* art = prefab->AddComponent<UIImage>();
    // This points at the template's own image. A plain copy of the pointer would leave the clone
    // tinting the template.
    prefab->AddComponent<UIButton>()->TargetGraphic = art;
    GameObject* item = world->Instantiate(*prefab, &canvas->transform);
    auto* button = item->GetComponent<UIButton>();
    EXPECT_EQ(button->TargetGraphic.Get(), item->GetComponent<UIImage>());
    button->Interactable = false;
    Step();
    EXPECT_TRUE(Near(item->GetComponent<UIImage>()->StateTint(), button->Colors.Disabled));
    // The template's image keeps its white tint, so disabling the clone did not reach back to it.
    EXPECT_TRUE(Near(art->StateTint(), Color::White()));
}

TEST_F(UiFixture, AnyElementCanReceivePointerEvents) {
    // Alpha 0 makes the surface invisible, yet it still has to receive pointer events.
    UIImage* surface = Image("Surface", canvas, {0, 0, 400, 400}, Color{1, 1, 1, 0});
    auto* trigger = surface->GetGameObject().AddComponent<UIEventTrigger>();
    std::vector<std::string> seen;
    trigger->OnDown.Add([&](const PointerEventData& e) { seen.push_back("down " + std::to_string(e.FingerId)); });
    // Delta is the movement since the last position: from 100 to 130 gives 30.
    trigger->OnMove.Add([&](const PointerEventData& e) { seen.push_back("move " + std::to_string(int(e.Delta.x))); });
    trigger->OnUp.Add([&](const PointerEventData&) { seen.push_back("up"); });
    trigger->OnClick.Add([&](const PointerEventData&) { seen.push_back("click"); });
    Down(2, {100, 100});
    Step();
    Move(2, {130, 100});
    Step();
    Up(2, {130, 100});
    Step();
    // Up is reported before the click, and lifting the finger where it already was adds no second
    // move.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 2", "move 30", "up", "click"}));
}

}  // namespace
