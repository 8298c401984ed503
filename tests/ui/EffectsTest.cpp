// The button that shrinks while held, the pop-up slide (on real time, with its moving flag) and
// the looping and one-shot effects: each owns at most one animation however often it is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "WidgetsFixture.h"
#include "data/PlayerSettings.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/DelayShowEffectKesto.h"
#include "ui/LoopScaleEffectControllerKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/RotateAnimControllerKesto.h"
#include "ui/RotateEffectControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// The button's own switch, its group's switch, and whether a held press should shrink it. The
// cases turn off one switch at a time, so a failure tells which of the two was ignored.
struct PressCase {
    const char* Name;
    bool Interactable;
    bool GroupInteractable;
    bool Shrinks;
};
// gtest finds this through the argument's namespace and prints the case name in a failure instead
// of the struct's raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.Name; }

class Press : public WidgetsFixture, public ::testing::WithParamInterface<PressCase> {};

// A 300 x 110 button in the middle of the screen, held for ten frames, then let go.
TEST_P(Press, AButtonShrinksWhileHeldOnlyWhenItCanBePressed) {
    const PressCase& c = GetParam();
    GameObject* root = Build(R"({"root": {"name": "S", "anchor": "stretch", "children": [
        {"name": "Group", "anchor": "stretch", "children": [
          {"name": "Play", "type": "Button", "size": [300, 110], "components": [{"type": "ButtonScale"}]}]}]}})");
    auto* button = At<ButtonScaleKesto>(root, "Group/Play");
    ASSERT_NE(button, nullptr);
    button->SetInteractable(c.Interactable);
    // The group sits on the button's parent, so in the locked case the button's own switch stays
    // on and the block must come from above. The component is added in each case, which leaves its
    // value as the only difference.
    root->transform.Find("Group")->GetGameObject().AddComponent<CanvasGroup>()->Interactable = c.GroupInteractable;
    auto& input = world->Service<InputSystem>();
    // The finger stays down until an Up is injected for the same id, so the ten frames that follow
    // are one hold.
    input.InjectTouch(0, TouchAction::Down, Vector2{360, 640});
    Step(10);
    // Read before the finger lifts, because the release brings the scale back to 1.
    const float held = button->GetTransform().LocalScale().x;
    EXPECT_EQ(button->isPressed, c.Shrinks);
    if (c.Shrinks)
        EXPECT_NEAR(held, 0.9f, 0.001f);
    else
        EXPECT_EQ(held, 1.f);
    input.InjectTouch(0, TouchAction::Up, Vector2{360, 640});
    Step(20);
    EXPECT_FALSE(button->isPressed);
    // An exact comparison: the growth back has to land on 1 within the twenty frames, since a
    // small remainder would fail here.
    EXPECT_EQ(button->GetTransform().LocalScale().x, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Press,
                         ::testing::Values(PressCase{"Interactable", true, true, true},
                                           PressCase{"SwitchedOff", false, true, false},
                                           PressCase{"InALockedGroup", true, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WidgetsFixture, SwitchingAButtonOffTintsItsExtraGraphics) {
    // extraTargetGraphic names the icon by its path below the button. The template sets only the
    // disabled colour, and the checks read both colours from the button rather than repeat them.
    GameObject* root = Build(R"({"root": {"name": "S", "children": [
        {"name": "Play", "type": "Button", "colors": {"disabled": "#80808080"},
         "components": [{"type": "ButtonScale", "extraTargetGraphic": ["Icon"]}],
         "children": [{"name": "Icon", "type": "Image", "sprite": "play"}]}]}})");
    auto* button = At<ButtonScaleKesto>(root, "Play");
    auto* icon = At<UIImage>(root, "Play/Icon");
    button->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // No frame runs between the switch and this check, so the tint has to change inside
    // SetInteractable.
    EXPECT_EQ(icon->StateTint(), button->Colors.Disabled);
    button->SetInteractable(true);
    EXPECT_EQ(icon->StateTint(), button->Colors.Normal);
}

// Shared by the two popup tests. The effect sits on the stretched Panel while the tests measure
// its child; the card's fixed size would give away a panel that stretches instead of moving.
const char* const Popup = R"({"root": {"name": "Pop", "anchor": "stretch", "children": [
    {"name": "Panel", "anchor": "stretch", "components": [{"type": "PopupEffect"}], "children": [
      {"name": "Card", "type": "Image", "size": [600, 400]}]}]}})";

TEST_F(WidgetsFixture, APopupOpenedWhileTheGameIsPausedStillSlidesIn) {
    GameObject* root = Build(Popup);
    auto* popup = At<PopupEffectControllerKesto>(root, "Panel");
    auto* card = At<RectTransform>(root, "Panel/Card");
    auto* menu = root->AddComponent<BaseUIMenu>();
    // Taken before the opening, while the card is at rest; the later positions are measured from
    // it.
    const float restY = card->WorldRect().Center().y;
    // With the scale at 0, game time stands still, so a slide driven by it would never leave its
    // first position.
    world->GetTime().SetTimeScale(0.f);
    bool opened = false;
    popup->OpenPopup([&] { opened = true; });
    // No frame has run since the call, so the offset must be set inside OpenPopup; otherwise the
    // card could show for a frame at its resting place.
    EXPECT_FLOAT_EQ(card->WorldRect().Center().y, restY + 720.f);  // starts 720 units above at once
    EXPECT_TRUE(popup->IsMoving());
    // The menu is on the root and was added after the popup was built, yet it has to report the
    // movement of a popup on a child object.
    EXPECT_TRUE(menu->IsPopupMoving());
    Seconds(0.1);
    const float moving = card->WorldRect().Center().y;
    // The two bounds catch the slide under way: more than 20 of its 720 units are done, but it has
    // not arrived.
    EXPECT_GT(moving, restY);
    EXPECT_LT(moving, restY + 700.f);
    EXPECT_FALSE(opened);
    // Makes 0.55 s since the opening, by which time the slide must be over and its callback
    // called.
    Seconds(0.45);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(popup->IsMoving());
    EXPECT_FALSE(menu->IsPopupMoving());
    EXPECT_FLOAT_EQ(card->WorldRect().Center().y, restY);
    EXPECT_EQ(card->WorldRect().Size(), Vector2(600, 400));  // it slides, it does not stretch
}

TEST_F(WidgetsFixture, ClosingSlidesBackUpAndAnOpeningInTheMiddleReplacesIt) {
    GameObject* root = Build(Popup);
    auto* popup = At<PopupEffectControllerKesto>(root, "Panel");
    popup->OpenPopup();
    Seconds(0.6);
    bool closed = false, reopened = false;
    popup->ClosePopup([&] { closed = true; });
    Seconds(0.25);
    // Comes 0.25 s into the closing. The new opening has to take over the movement and drop the
    // closing's callback.
    popup->OpenPopup([&] { reopened = true; });
    Seconds(0.6);
    // By now 0.85 s have passed since ClosePopup, longer than the 0.6 s in which the undisturbed
    // closing below finishes, so a callback that was still alive would have set the flag.
    EXPECT_FALSE(closed);
    EXPECT_TRUE(reopened);
    EXPECT_FLOAT_EQ(popup->Offset(), 0.f);
    // The same flag is still false here, so only this second closing, which nothing interrupts,
    // can set it.
    popup->ClosePopup([&] { closed = true; });
    Seconds(0.6);
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(popup->Offset(), 720.f);
}

TEST_F(WidgetsFixture, ShowingAndHidingAPulseTenTimesLeavesOnePulse) {
    GameObject* root = Build(R"({"root": {"name": "S", "children": [
        {"name": "Badge", "type": "Image", "components": [{"type": "LoopScaleEffect", "runTime": 1}]}]}})");
    GameObject* badge = &root->transform.Find("Badge")->GetGameObject();
    // The manager counts the tweens of the whole world. The badge carries the template's only
    // effect, so a count of 1 means one pulse and nothing left over from earlier showings.
    auto& tweens = TweenManager::Of(*world);
    for (int i = 0; i < 10; ++i) {
        badge->SetActive(false);
        // Checked before the next frame: hiding must put the scale back at once, or a badge hidden
        // in mid-pulse would start its next showing from the wrong size.
        EXPECT_EQ(badge->transform.LocalScale().x, 1.f);
        Step();
        badge->SetActive(true);
        Step();
    }
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    // The pulse goes on through a pause (real time) and swings between its two scales.
    world->GetTime().SetTimeScale(0.f);
    // Both start beyond the far side of the expected 0.9 to 1.1, so the first sample replaces
    // them.
    float low = 2, high = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        low = std::min(low, badge->transform.LocalScale().x);
        high = std::max(high, badge->transform.LocalScale().x);
    }
    // The scale is sampled once a frame and the exact turning point can fall between two frames,
    // hence the small tolerance.
    EXPECT_NEAR(low, 0.9f, 0.004f);
    EXPECT_NEAR(high, 1.1f, 0.004f);
}

TEST_F(WidgetsFixture, TheOneShotAndTurningEffectsRunOnRealTimeAsConfigured) {
    GameObject* root = Build(R"({"root": {"name": "S", "children": [
        {"name": "Later", "type": "Image", "components": [{"type": "DelayShowEffect", "delayTime": 1,
                                                           "runTime": 0.5}]},
        {"name": "Wheel", "type": "Image", "components": [{"type": "RotateAnim", "time": 4}]},
        {"name": "Rock", "type": "Image", "components": [{"type": "RotateEffect", "startAngle": -20,
                                                          "endAngle": 20, "moveTime": 1}]}]}})");
    world->GetTime().SetTimeScale(0.f);
    auto* later = At<RectTransform>(root, "Later");
    auto* wheel = At<RectTransform>(root, "Wheel");
    auto* rock = At<RectTransform>(root, "Rock");
    // Checked before time moves: the delayed image is hidden by a scale of 0, and the rocking one
    // already stands at its startAngle. LocalTurn is in radians, so -20 degrees is about -0.349.
    EXPECT_EQ(later->GetTransform().LocalScale().x, 0.f);
    EXPECT_NEAR(rock->LocalTurn(), -20.f * 3.14159265f / 180.f, 1e-4f);
    // Stays inside the 1 s delay. The next wait brings the total to 1.6 s, past the 1.5 s of delay
    // and run time together.
    Seconds(0.9);
    EXPECT_EQ(later->GetTransform().LocalScale().x, 0.f);
    Seconds(0.7);
    EXPECT_NEAR(later->GetTransform().LocalScale().x, 1.f, 1e-4f);
    // 1.6 s: the wheel has turned 144 degrees counter-clockwise; the rock is on its way back
    // from 20 to -20 (at -4).
    EXPECT_NEAR(wheel->LocalTurn(), 144.f * 3.14159265f / 180.f, 0.03f);
    // The swing covers 40 degrees a second: it reaches 20 at 1 s, and 0.6 s later stands at 20 -
    // 24 = -4. The wheel makes 360 x 1.6 / 4 = 144. The tolerance of 0.03 radians is about 1.7
    // degrees.
    EXPECT_NEAR(rock->LocalTurn(), -4.f * 3.14159265f / 180.f, 0.03f);
}

TEST_F(WidgetsFixture, EveryWidgetKindBuildsFromATemplateWithoutErrors) {
    // Created before the build so that it catches what the build logs.
    LogCapture log;
    // Some components get many fields and others, such as RotateEffect, none, so the defaults are
    // tried too. A path with a leading slash starts at the template's root: /Go is the button
    // beside the effect that names it.
    GameObject* root = Build(R"({"root": {"name": "S", "anchor": "stretch", "children": [
        {"name": "Coin", "components": [{"type": "CoinBar"}], "children": [{"name": "Value", "type": "Text"}]},
        {"name": "Gem", "components": [{"type": "GemBar", "text": "Label"}],
         "children": [{"name": "Label", "type": "Text"}]},
        {"name": "Go", "type": "Button", "components": [{"type": "ButtonScale", "zoomInScale": 0.85,
                                                          "zoomSpeed": 0.4}]},
        {"name": "Panel", "anchor": "stretch", "components": [{"type": "PopupEffect", "time": 0.4, "startPos": 900,
                                                               "openEase": "OutBack", "closeEase": "InBack"}]},
        {"name": "Later", "components": [{"type": "DelayShowEffect", "target": "/Go", "delayTime": 2,
                                          "timeScaleIndependent": false}]},
        {"name": "Pulse", "components": [{"type": "LoopScaleEffect", "bigScale": 1.2, "smallScale": 0.95}]},
        {"name": "Bob", "components": [{"type": "MoveEffect", "startPos": [0, 0], "endPos": [0, 20],
                                        "moveTime": 0.6}]},
        {"name": "Spin", "components": [{"type": "RotateAnim", "targetRotate": [0, 0, -360], "time": 3}]},
        {"name": "Rock", "components": [{"type": "RotateEffect"}]},
        {"name": "Breathe", "components": [{"type": "ScaleEffect", "startScale": 0.9, "endScale": 1}]},
        {"name": "Fly", "anchor": "stretch", "components": [{"type": "CurrencyGetEffect", "currency": "Gem",
                                                             "start": "/Go", "end": "/Gem", "icons": 3,
                                                             "iconSize": 60}]}]}})");
    // The message is evaluated only when the check fails, so the first element is not read from an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    // A value that was dropped silently would log nothing, so two configured fields are read back
    // as well.
    EXPECT_EQ(At<ButtonScaleKesto>(root, "Go")->zoomInScale, 0.85f);
    EXPECT_EQ(At<PopupEffectControllerKesto>(root, "Panel")->startPos, 900.f);
}

}  // namespace

TEST_F(WidgetsFixture, WithReducedMotionPopupsFadeInPlaceLoopsStandStillAndCoinsFlyShorter) {
    world->Service<PlayerSettings>().SetReducedMotion(true);  // the canvas hands it to the toolkit
    LoadStore();
    // From and To are plain images 400 units apart that only serve as the ends of the flight.
    GameObject* root = Build(R"({"root": {"name": "S", "anchor": "stretch", "children": [
        {"name": "Panel", "anchor": "stretch", "components": [{"type": "PopupEffect"}], "children": [
          {"name": "Card", "type": "Image", "size": [600, 400]}]},
        {"name": "Badge", "type": "Image", "components": [{"type": "LoopScaleEffect", "runTime": 1}]},
        {"name": "Rock", "type": "Image", "components": [{"type": "RotateEffect", "startAngle": -20,
                                                          "endAngle": 20, "moveTime": 1}]},
        {"name": "From", "type": "Image", "pos": [-200, 0], "size": [50, 50]},
        {"name": "To", "type": "Image", "pos": [200, 0], "size": [50, 50]},
        {"name": "Fly", "anchor": "stretch", "components": [
          {"type": "CurrencyGetEffect", "currency": "Coin", "start": "/From", "end": "/To", "icons": 5}]}]}})");
    auto* popup = At<PopupEffectControllerKesto>(root, "Panel");
    auto* card = At<RectTransform>(root, "Panel/Card");
    const float restY = card->WorldRect().Center().y;
    bool opened = false;
    popup->OpenPopup([&] { opened = true; });
    Seconds(0.1);
    EXPECT_TRUE(popup->IsMoving());
    EXPECT_FLOAT_EQ(card->WorldRect().Center().y, restY) << "no slide";
    // The template gives Panel no CanvasGroup, so the one that carries the fade has to be added by
    // code.
    auto* group = At<CanvasGroup>(root, "Panel");
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->Alpha, 0.f);
    EXPECT_LT(group->Alpha, 1.f);
    // Makes 0.3 s since the opening, enough for the whole fade and its callback.
    Seconds(0.2);
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(group->Alpha, 1.f);

    Seconds(0.5);
    EXPECT_EQ(At<RectTransform>(root, "Badge")->GetTransform().LocalScale().x, 1.f);
    // The rock stands at 0, midway between its two angles, and not at its startAngle of -20.
    EXPECT_NEAR(At<RectTransform>(root, "Rock")->LocalTurn(), 0.f, 1e-5f);

    auto* fly = At<CurrencyGetEffectControllerKesto>(root, "Fly");
    // Five icons give 4 x 0.05 + 0.15 + 0.1 = 0.45 s, so the 0.5 s wait below is just long enough
    // for the landing.
    EXPECT_NEAR(fly->Duration(), 4 * 0.05f + 0.15f + 0.1f, 1e-5f);
    bool landed = false;
    fly->PlayEffect([&] { landed = true; });
    Seconds(0.5);
    EXPECT_TRUE(landed);

    // Back to full motion: the next opening slides again, fully opaque.
    world->Service<PlayerSettings>().SetReducedMotion(false);
    // Both checks follow without a frame between: the 720 offset is back at once, and no
    // transparency from the earlier fade may remain.
    popup->OpenPopup();
    EXPECT_FLOAT_EQ(card->WorldRect().Center().y, restY + 720.f);
    EXPECT_FLOAT_EQ(group->Alpha, 1.f);
}
