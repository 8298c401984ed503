/*
 * Builds SDL events by hand, passes them to SdlInput and reads the outcome from InputSystem after
 * a Step. The translation turns SDL's top-left origin into one at the bottom left, scales window
 * units to pixels and gives fingers small ids. The return value of Handle tells whether an event
 * meant something to it. State is kept between events: which buttons are down, which ids are taken
 * and how often a pad button is pressed, so the order in which events are handled matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/SdlInput.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;

// A which of 0 passes for a real mouse; SDL marks the mouse events it makes out of touches with
// SDL_TOUCH_MOUSEID instead.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Leaves xrel and yrel at zero; a test of relative motion has to fill them in itself.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The position is in SDL's 0..1 range with y growing downward. The touch device is the same for
// every event, so fingers differ by their finger id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

struct Fixture {
    World world;
    Screen& screen = world.Service<Screen>();
    InputSystem& input = world.Service<InputSystem>();
    // Takes the two references above and so has to follow them. Being last, it is also destroyed
    // first, while the world it feeds still exists.
    SdlInput sdl{input, screen};
    // EXPECT_EQ doesn't stop the test, so at() is used: with no touch it throws, where indexing
    // would read past the end. Ask again after each Step, since the list changes.
    const Touch& Only() {
        EXPECT_EQ(input.TouchCount(), 1);
        return input.Touches().at(0);
    }
};
}  // namespace

TEST(SdlInputTranslation, TheLeftMouseButtonIsFingerZeroWithYFlippedToTheBottomLeftOrigin) {
    Fixture f;
    EXPECT_FALSE(f.sdl.Handle(MouseMotion(5, 5))) << "no button held: not a finger";
    EXPECT_TRUE(f.sdl.Handle(MouseButton(true, 100, 0)));
    f.world.Step(kStep);
    EXPECT_EQ(f.Only().FingerId, 0);
    EXPECT_EQ(f.Only().Phase, TouchPhase::Began);
    // Pixel rows run from 0 to 1919, so the flip is 1920 - 1 - y: row 0 becomes 1919, and row 1919
    // becomes 0 below.
    EXPECT_EQ(f.Only().Position, Vector2(100, 1919)) << "the top row is the highest";

    f.sdl.Handle(MouseMotion(150, 1919));
    f.world.Step(kStep);
    EXPECT_EQ(f.Only().Phase, TouchPhase::Moved);
    EXPECT_EQ(f.Only().Position, Vector2(150, 0)) << "the bottom row is 0";

    f.sdl.Handle(MouseButton(false, 150, 1919));
    f.world.Step(kStep);
    EXPECT_EQ(f.Only().Phase, TouchPhase::Ended);
}

TEST(SdlInputTranslation, OtherButtonsAndSyntheticMouseEventsAreNotFingers) {
    Fixture f;
    EXPECT_FALSE(f.sdl.Handle(MouseButton(true, 1, 1, SDL_BUTTON_MIDDLE)));
    EXPECT_TRUE(f.sdl.Handle(MouseButton(true, 1, 1, SDL_BUTTON_RIGHT)));  // a camera drag, not a finger
    // Handling this as well would turn one touch into two fingers, as the touch arrives as a
    // finger event too.
    EXPECT_FALSE(f.sdl.Handle(MouseButton(true, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    f.world.Step(kStep);
    EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(SdlInputTranslation, MouseUnitsAreScaledToPixelsWhenTheWindowIsSmallerThanTheScreen) {
    Fixture f;
    f.sdl.SetWindowSize(540, 960);  // a high-density display: 2 pixels a unit
    f.sdl.Handle(MouseButton(true, 100, 100));
    f.world.Step(kStep);
    // Scaling comes before the flip: 100 units are 200 pixels, so x is 200 and y is 1920 - 1 - 200
    // = 1719.
    EXPECT_EQ(f.Only().Position, Vector2(200, 1719));
}

TEST(SdlInputTranslation, TouchFingersGetSmallStableIdsAndNormalisedPositionsBecomePixels) {
    Fixture f;
    f.sdl.Handle(Finger(SDL_FINGERDOWN, 90001, 0.25f, 0.25f));
    f.sdl.Handle(Finger(SDL_FINGERDOWN, 90002, 0.5f, 1.f));
    f.world.Step(kStep);
    ASSERT_EQ(f.input.TouchCount(), 2);
    // 0.25 * 1080 = 270 and (1 - 0.25) * 1920 = 1440. Unlike mouse rows, these are fractions of
    // the full height, so no 1 is taken off: y = 0 gives 1920 and y = 1 gives 0.
    EXPECT_EQ(f.input.FindTouch(0)->Position, Vector2(270, 1440));
    EXPECT_EQ(f.input.FindTouch(1)->Position, Vector2(540, 0));

    f.sdl.Handle(Finger(SDL_FINGERUP, 90001, 0.25f, 0.25f));
    f.world.Step(kStep);
    f.sdl.Handle(Finger(SDL_FINGERDOWN, 90003, 0.f, 0.f));  // takes the freed id 0
    // Finger 90002 keeps id 1 although the one before it has left; ids must not shift while a
    // finger is down.
    f.sdl.Handle(Finger(SDL_FINGERMOTION, 90002, 0.5f, 0.5f));
    f.world.Step(kStep);
    EXPECT_EQ(f.input.FindTouch(0)->Phase, TouchPhase::Began);
    EXPECT_EQ(f.input.FindTouch(0)->Position, Vector2(0, 1920));
    EXPECT_EQ(f.input.FindTouch(1)->Phase, TouchPhase::Moved);
    EXPECT_EQ(f.input.FindTouch(1)->Position, Vector2(540, 960));
}

TEST(SdlInputTranslation, ScancodesMapToOurKeysAndRepeatsAreDropped) {
    struct Case {
        SDL_Scancode Code;
        std::optional<Key> Expected;
    };
    // The digits need care, because SDL places 0 after 9 and not before 1. SDL_SCANCODE_AC_BACK,
    // the back button on Android, is read as Backspace. A key without a counterpart gives nullopt.
    for (Case c :
         {Case{SDL_SCANCODE_A, Key::A}, Case{SDL_SCANCODE_Z, Key::Z}, Case{SDL_SCANCODE_1, Key::Num1},
          Case{SDL_SCANCODE_9, Key::Num9}, Case{SDL_SCANCODE_0, Key::Num0}, Case{SDL_SCANCODE_F1, Key::F1},
          Case{SDL_SCANCODE_F12, Key::F12}, Case{SDL_SCANCODE_SPACE, Key::Space}, Case{SDL_SCANCODE_RETURN, Key::Enter},
          Case{SDL_SCANCODE_AC_BACK, Key::Backspace}, Case{SDL_SCANCODE_UP, Key::Up},
          Case{SDL_SCANCODE_RIGHT, Key::Right}, Case{SDL_SCANCODE_CAPSLOCK, std::nullopt}})
        EXPECT_EQ(SdlInput::KeyFromScancode(c.Code), c.Expected) << SDL_GetScancodeName(c.Code);

    Fixture f;
    f.sdl.Handle(KeyEvent(true, SDL_SCANCODE_W));
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasKeyPressed(Key::W));
    f.sdl.Handle(KeyEvent(true, SDL_SCANCODE_W, 1));
    f.world.Step(kStep);
    EXPECT_FALSE(f.input.WasKeyPressed(Key::W));
    f.sdl.Handle(KeyEvent(false, SDL_SCANCODE_W));
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasKeyReleased(Key::W));
}

TEST(SdlInputTranslation, LosingFocusCancelsFingersAndForgetsTheirIds) {
    Fixture f;
    f.sdl.Handle(MouseButton(true, 10, 10));
    // The mouse already holds id 0, so this finger gets 1: both kinds draw on the same set of ids.
    f.sdl.Handle(Finger(SDL_FINGERDOWN, 90001, 0.5f, 0.5f));
    f.world.Step(kStep);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(f.sdl.Handle(focus));
    f.world.Step(kStep);
    EXPECT_EQ(f.input.FindTouch(0)->Phase, TouchPhase::Canceled);
    EXPECT_EQ(f.input.FindTouch(1)->Phase, TouchPhase::Canceled);
    // The up of a finger from before the focus loss means nothing now.
    f.sdl.Handle(Finger(SDL_FINGERUP, 90001, 0.5f, 0.5f));
    f.world.Step(kStep);
    f.world.Step(kStep);
    EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(SdlInputTranslation, SyntheticMouseAndTouchEventsAreSwitchedOff) {
    // Both are switched on first, so that the zeros below can only come from ConfigureHints.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SdlInput::ConfigureHints();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST(SdlInputTranslation, ControllerButtonsAndAxesBecomePadStateWithStickYUp) {
    struct AxisCase {
        Uint8 Axis;
        Sint16 Raw;
        PadAxis Expected;
        float Value;
    };
    // SDL counts a stick pushed down as positive, so both y axes change sign. Raw values are
    // divided by 32767; -32768 would come out just above 1 and has to end at exactly 1. The right
    // stick's 16384 gives about -0.5.
    for (AxisCase c : {AxisCase{SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LeftX, 1.f},
                       AxisCase{SDL_CONTROLLER_AXIS_LEFTY, -32768, PadAxis::LeftY, 1.f},
                       AxisCase{SDL_CONTROLLER_AXIS_RIGHTY, 16384, PadAxis::RightY, -16384.f / 32767.f},
                       AxisCase{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, PadAxis::LeftTrigger, 1.f}}) {
        Fixture f;
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = c.Axis;
        e.caxis.value = c.Raw;
        EXPECT_TRUE(f.sdl.Handle(e));
        f.world.Step(kStep);
        EXPECT_FLOAT_EQ(f.input.PadAxisValue(c.Expected), c.Value) << int(c.Axis);
    }
    EXPECT_EQ(SdlInput::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), PadButton::South);
    EXPECT_EQ(SdlInput::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_B), PadButton::East);
    EXPECT_EQ(SdlInput::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton::DPadLeft);

    Fixture f;
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_Event up = down;
    up.type = SDL_CONTROLLERBUTTONUP;
    f.sdl.Handle(down);
    // The two events are identical, so the downs must be counted: with a simple flag, the first up
    // would already release the button.
    f.sdl.Handle(down);  // a second pad presses the same button
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasPadButtonPressed(PadButton::South));
    f.sdl.Handle(up);
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.IsPadButtonHeld(PadButton::South)) << "held while one pad still holds it";
    f.sdl.Handle(up);
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasPadButtonReleased(PadButton::South));
}

TEST(SdlInputTranslation, RightButtonDragIsALookDragInPixelsWithYUpBesideTheLeftFinger) {
    Fixture f;
    f.sdl.SetWindowSize(540, 960);  // 2 pixels a unit
    f.sdl.Handle(MouseButton(true, 100, 100, SDL_BUTTON_RIGHT));
    SDL_Event move = MouseMotion(110, 95);
    move.motion.xrel = 10;
    move.motion.yrel = -5;  // up the window
    EXPECT_TRUE(f.sdl.Handle(move));
    f.world.Step(kStep);
    // Comes from the relative motion, not the cursor position: (10, -5) doubled is (20, -10), and
    // flipping y gives (20, 10).
    EXPECT_EQ(f.input.LookDrag(), Vector2(20, 10));
    EXPECT_EQ(f.input.TouchCount(), 0);

    // Ends the drag, so the same motion event that counted before is now turned down and adds
    // nothing.
    f.sdl.Handle(MouseButton(false, 110, 95, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(f.sdl.Handle(move)) << "no button held: the motion means nothing";
    f.world.Step(kStep);
    EXPECT_EQ(f.input.LookDrag(), Vector2(0));
}
