/*
 * Feeds raw keys, pad axes and drags into InputSystem and checks what comes out as a stick, a look
 * movement and named actions. Injected input takes effect in the next Step, so the tests inject
 * first, step once and then read. Keys, pad and a script's override compete for one stick in a
 * fixed order of priority, while mouse drag and right stick are added together for looking. An
 * action joins several keys and buttons and counts as held as long as one of them is down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputActions.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;

struct Fixture {
    // Must stay the first member: the two references below are initialised from it.
    World world;
    InputSystem& input = world.Service<InputSystem>();
    InputActions& actions = InputActions::Of(world);
    void Step() { world.Step(kStep); }
};
}  // namespace

TEST(InputActionsStick, KeysGiveAUnitDirectionAndOppositeKeysCancel) {
    struct Case {
        const char* Name;
        std::vector<Key> Held;
        Vector2 Expected;
    };
    // Both components of a unit vector at 45 degrees, about 0.707. W and D add up to (1, 1), which
    // is longer than 1 and is scaled back, so walking diagonally is no faster. W and Up count as
    // one direction: added twice, the last case would lean forward to about (-0.447, 0.894).
    const float d = 1.f / std::sqrt(2.f);
    const Case cases[] = {
        {"nothing", {}, {0, 0}},
        {"W forward", {Key::W}, {0, 1}},
        {"Down arrow back", {Key::Down}, {0, -1}},
        {"D right", {Key::D}, {1, 0}},
        {"Left arrow left", {Key::Left}, {-1, 0}},
        {"W and D diagonal", {Key::W, Key::D}, {d, d}},
        {"A and D cancel", {Key::A, Key::D}, {0, 0}},
        {"W and Up count once", {Key::W, Key::Up, Key::A}, {-d, d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new world for each case, since keys stay held until they are released.
        Fixture f;
        for (Key k : c.Held) f.input.InjectKey(k, true);
        f.Step();
        EXPECT_NEAR(f.input.Stick().x, c.Expected.x, 1e-6f);
        EXPECT_NEAR(f.input.Stick().y, c.Expected.y, 1e-6f);
    }
}

TEST(InputActionsStick, ThePadStickHasARadialDeadZoneAndKeysOrAScriptWinOverIt) {
    struct Case {
        Vector2 Raw;
        Vector2 Expected;
    };
    // The expected values fit a dead zone of 0.2 on the length of the vector, with the rest
    // stretched back to 0..1. (0.15, 0.1) is about 0.18 long and gives zero; 0.6 gives (0.6 - 0.2)
    // / 0.8 = 0.5; (0.8, 0.8) is about 1.13 long and is cut to length 1.
    for (Case c : {Case{{0.15f, 0.1f}, {0, 0}}, Case{{0, 0.6f}, {0, 0.5f}}, Case{{-1, 0}, {-1, 0}},
                   Case{{0.8f, 0.8f}, {1.f / std::sqrt(2.f), 1.f / std::sqrt(2.f)}}}) {
        const Vector2 v = InputActions::ApplyDeadZone(c.Raw);
        EXPECT_NEAR(v.x, c.Expected.x, 1e-5f) << c.Raw.x << "," << c.Raw.y;
        EXPECT_NEAR(v.y, c.Expected.y, 1e-5f) << c.Raw.x << "," << c.Raw.y;
    }
    Fixture f;
    f.input.InjectPadAxis(PadAxis::LeftX, 1.f);
    f.Step();
    EXPECT_EQ(f.input.Stick(), Vector2(1, 0));
    f.input.InjectKey(Key::S, true);
    f.Step();
    EXPECT_EQ(f.input.Stick(), Vector2(0, -1)) << "keys win over the pad";
    f.input.SetStickOverride(Vector2(0, 1));
    f.Step();
    EXPECT_EQ(f.input.Stick(), Vector2(0, 1)) << "a script's stick wins over both";
    // S is still down and the pad still pushed, so this reads what the stick would be without the
    // script.
    EXPECT_EQ(f.actions.KeysAndPadStick(), Vector2(0, -1));
}

TEST(InputActionsLook, TheRightStickTurnsAtItsSpeedAndAddsToTheMouseDrag) {
    Fixture f;
    f.actions.LookStickPixelsPerSecond = 600.f;
    f.input.InjectPadAxis(PadAxis::RightX, 1.f);
    f.input.InjectLookDrag(Vector2(5, -3));
    f.Step();
    // The stick is a speed and the drag a distance: one step adds 600 / 60 = 10 pixels to the
    // dragged 5, giving 15. The vertical axis was not touched, so y is the drag alone.
    EXPECT_NEAR(f.actions.Look().x, 5.f + 600.f * kStep, 1e-3f);
    EXPECT_NEAR(f.actions.Look().y, -3.f, 1e-5f);
    // The drag counted for one frame only, so with the stick in its dead zone nothing is left to
    // turn the view.
    f.input.InjectPadAxis(PadAxis::RightX, 0.1f);  // inside the dead zone
    f.Step();
    EXPECT_EQ(f.actions.Look(), Vector2(0));
}

TEST(InputActionsButtons, DefaultBindingsAndRebinding) {
    struct Case {
        std::string_view Action;
        bool IsKey;
        // Read only when IsKey is true; pad rows still have to fill it in, and key rows do the
        // same for Button.
        Key KeyValue;
        PadButton Button;
    };
    const Case cases[] = {
        {InputActions::Jump, true, Key::Space, PadButton::South},
        {InputActions::Jump, false, Key::Space, PadButton::South},
        {InputActions::Action, true, Key::F, PadButton::West},
        {InputActions::Action, false, Key::F, PadButton::West},
        {InputActions::Back, true, Key::Escape, PadButton::East},
        {InputActions::Back, true, Key::Backspace, PadButton::East},
        {InputActions::Back, false, Key::Escape, PadButton::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Action) + (c.IsKey ? " key" : " pad"));
        Fixture f;
        auto press = [&](bool down) {
            if (c.IsKey)
                f.input.InjectKey(c.KeyValue, down);
            else
                f.input.InjectPadButton(c.Button, down);
        };
        press(true);
        f.Step();
        EXPECT_TRUE(f.actions.WasPressed(c.Action));
        EXPECT_TRUE(f.actions.IsHeld(c.Action));
        press(false);
        f.Step();
        EXPECT_TRUE(f.actions.WasReleased(c.Action));
        EXPECT_FALSE(f.actions.IsHeld(c.Action));
    }

    Fixture f;
    // Takes the default Space binding away but keeps the action in the list: Jump stays in third
    // place in ActionNames below.
    f.actions.Unbind(InputActions::Jump);
    f.actions.Bind(InputActions::Jump, Key::J);
    f.actions.Bind("Camera", PadButton::North);
    f.input.InjectKey(Key::Space, true);
    f.input.InjectPadButton(PadButton::North, true);
    f.Step();
    EXPECT_FALSE(f.actions.WasPressed(InputActions::Jump));
    EXPECT_TRUE(f.actions.WasPressed("Camera"));
    // Asking about an unknown action answers false and does not create it, as the list of names on
    // the next line shows.
    EXPECT_FALSE(f.actions.IsHeld("Nothing bound"));
    EXPECT_EQ(f.actions.ActionNames(), (std::vector<std::string>{"Action", "Back", "Jump", "Camera"}));
}

TEST(InputActionsButtons, AnActionIsReleasedOnlyWhenItsLastBindingLetsGo) {
    Fixture f;
    f.input.InjectKey(Key::Escape, true);
    f.input.InjectPadButton(PadButton::East, true);
    f.Step();
    // East is still down, so letting go of Escape must neither report a release nor end the hold.
    f.input.InjectKey(Key::Escape, false);
    f.Step();
    EXPECT_FALSE(f.actions.WasReleased(InputActions::Back));
    EXPECT_TRUE(f.actions.IsHeld(InputActions::Back));
    f.input.InjectPadButton(PadButton::East, false);
    f.Step();
    EXPECT_TRUE(f.actions.WasReleased(InputActions::Back));
}
