/*
 * Checks how injected touches, keys, pad input and look drags turn into per-frame state.
 * Injections are queued and the Input phase of the next Step applies them, so a test injects,
 * steps and then reads. When several changes of one finger or key arrive between two frames, they
 * are spread over the following frames, so that a quick tap is still seen going down and coming
 * up. Axes keep their last value, whereas drags are summed and last for one frame. ReleaseAll lets
 * go of whatever is held, and malformed input is logged and dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;

// "id:Phase" for every finger this frame, e.g. "0:Began 1:Stationary"; "-" when none.
std::string Phases(const InputSystem& in) {
    // Built in the order Touches returns, so the expected strings fix the order of the fingers as
    // well as their phases.
    std::string s;
    for (const Touch& t : in.Touches())
        s += (s.empty() ? "" : " ") + std::to_string(t.FingerId) + ":" + TouchPhaseName(t.Phase);
    return s.empty() ? "-" : s;
}

struct Fixture {
    // Declared before input, which is a reference to a service this world owns.
    World world;
    InputSystem& input = world.Service<InputSystem>();
    std::string Step() {
        world.Step(kStep);
        return Phases(input);
    }
};
}  // namespace

TEST(InputTouches, AFingerGoesThroughBeganStationaryMovedEndedAcrossFrames) {
    Fixture f;
    f.input.InjectTouch(0, TouchAction::Down, Vector2(100, 200));
    EXPECT_EQ(Phases(f.input), "-") << "injections wait for the next Input phase";
    EXPECT_EQ(f.Step(), "0:Began");
    EXPECT_EQ(f.input.FindTouch(0)->Position, Vector2(100, 200));

    EXPECT_EQ(f.Step(), "0:Stationary");
    EXPECT_EQ(f.input.FindTouch(0)->DeltaPosition, Vector2(0));

    f.input.InjectTouch(0, TouchAction::Move, Vector2(110, 205));
    // The delta is measured from the previous frame, not from the previous event: (130, 215) -
    // (100, 200) = (30, 15), although this last move alone covers only (20, 10).
    f.input.InjectTouch(0, TouchAction::Move, Vector2(130, 215));
    EXPECT_EQ(f.Step(), "0:Moved");
    EXPECT_EQ(f.input.FindTouch(0)->Position, Vector2(130, 215));
    EXPECT_EQ(f.input.FindTouch(0)->DeltaPosition, Vector2(30, 15)) << "moves within one frame add up";
    EXPECT_EQ(f.input.FindTouch(0)->StartPosition, Vector2(100, 200));

    EXPECT_EQ(f.Step(), "0:Stationary");
    f.input.InjectTouch(0, TouchAction::Up);
    // A lifted finger stays in the list for this one frame, so game code can see it end; FindTouch
    // returns null from the frame after.
    EXPECT_EQ(f.Step(), "0:Ended");
    EXPECT_EQ(f.input.FindTouch(0)->Position, Vector2(130, 215)) << "an up without a position keeps the last one";
    EXPECT_EQ(f.Step(), "-");
    EXPECT_EQ(f.input.FindTouch(0), nullptr);
}

// Everything in `Inject` goes in before the first frame; `Frames` is what each following frame shows.
TEST(InputTouches, EventsBetweenTwoFramesAreShownOneChangePerFingerPerFrameInOrder) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, TouchAction>> Inject;
        std::vector<std::string> Frames;
    };
    using A = TouchAction;
    // Down and up can't share a frame, so the rest waits its turn: down, up, down needs three
    // frames, and the fourth shows the finger resting. A waiting move takes no frame of its own
    // when an up follows it. Fingers have separate queues: finger 1 begins in frame 1 although
    // finger 0 still has an up pending. Events of a finger that is not down leave no trace.
    const std::vector<Case> cases = {
        {"down then up", {{0, A::Down}, {0, A::Up}}, {"0:Began", "0:Ended", "-"}},
        {"down up down", {{0, A::Down}, {0, A::Up}, {0, A::Down}}, {"0:Began", "0:Ended", "0:Began", "0:Stationary"}},
        {"down then cancel", {{0, A::Down}, {0, A::Cancel}}, {"0:Began", "0:Canceled", "-"}},
        {"down move up", {{0, A::Down}, {0, A::Move}, {0, A::Up}}, {"0:Began", "0:Ended", "-"}},
        {"move or up of a finger not down", {{3, A::Move}, {3, A::Up}}, {"-"}},
        {"a second finger is not held back by the first",
         {{0, A::Down}, {0, A::Up}, {1, A::Down}},
         {"0:Began 1:Began", "0:Ended 1:Stationary", "1:Stationary"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        float x = 10;
        // Each event gets its own x, from 20 upward in tens, so a Move in the table really changes
        // the position.
        for (auto [id, action] : c.Inject) f.input.InjectTouch(id, action, Vector2(x += 10, 50));
        for (size_t i = 0; i < c.Frames.size(); ++i) EXPECT_EQ(f.Step(), c.Frames[i]) << c.Name << ", frame " << i + 1;
    }
}

// The first frame shows the down at 0 while the move and the up wait. The second takes both: the
// position is that of the up, and the delta spans the whole way from 0 to 50, not just the final
// 10.
TEST(InputTouches, TheEndedFrameCarriesTheLastMoveThatWaited) {
    Fixture f;
    f.input.InjectTouch(0, TouchAction::Down, Vector2(0, 0));
    f.input.InjectTouch(0, TouchAction::Move, Vector2(40, 0));
    f.input.InjectTouch(0, TouchAction::Up, Vector2(50, 0));
    f.Step();
    EXPECT_EQ(f.Step(), "0:Ended");
    EXPECT_EQ(f.input.FindTouch(0)->Position, Vector2(50, 0));
    EXPECT_EQ(f.input.FindTouch(0)->DeltaPosition, Vector2(50, 0));
}

TEST(InputTouches, ReleaseAllCancelsHeldFingersAndKeysAfterWhatIsQueued) {
    Fixture f;
    f.input.InjectTouch(0, TouchAction::Down, Vector2(1, 1));
    f.input.InjectKey(Key::W, true);
    f.Step();
    // A second frame, so that finger 0 and W are plainly held and no longer new when everything is
    // released.
    f.Step();
    ASSERT_TRUE(f.input.IsKeyHeld(Key::W));

    f.input.InjectTouch(1, TouchAction::Down, Vector2(2, 2));  // goes down, then is cancelled
    // Finger 0 has nothing queued and is cancelled in the next frame. Finger 1 still has its down
    // to show, so its cancel comes one frame later; dropping the queue here would make that finger
    // never appear.
    f.input.ReleaseAll();
    EXPECT_EQ(f.Step(), "0:Canceled 1:Began");
    EXPECT_TRUE(f.input.WasKeyReleased(Key::W));
    EXPECT_FALSE(f.input.IsKeyHeld(Key::W));
    EXPECT_EQ(f.Step(), "1:Canceled");
    EXPECT_EQ(f.Step(), "-");
}

TEST(InputKeys, PressedAndReleasedAreSeenForExactlyOneFrame) {
    Fixture f;
    f.input.InjectKey(Key::Space, true);
    // The key is already up again before the first frame, yet that frame reports it as pressed and
    // held; the release is put off to the second. Applying both at once would lose the tap.
    f.input.InjectKey(Key::Space, false);  // a tap between two frames
    f.input.InjectKey(Key::A, true);

    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasKeyPressed(Key::Space));
    EXPECT_TRUE(f.input.IsKeyHeld(Key::Space));
    EXPECT_TRUE(f.input.WasKeyPressed(Key::A));

    f.input.InjectKey(Key::A, true);  // auto-repeat
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasKeyReleased(Key::Space));
    EXPECT_FALSE(f.input.IsKeyHeld(Key::Space));
    EXPECT_FALSE(f.input.WasKeyPressed(Key::A)) << "a repeated down is not a new press";
    EXPECT_TRUE(f.input.IsKeyHeld(Key::A));

    f.world.Step(kStep);
    EXPECT_FALSE(f.input.WasKeyReleased(Key::Space));
    EXPECT_FALSE(f.input.WasKeyPressed(Key::Space));
}

// SetStickValue is readable at once, while an override starts and ends with an Input phase. The
// value underneath is kept meanwhile and returns when the override is removed. Clamping works on
// each axis alone: (-3, 0.25) becomes (-1, 0.25), whereas shortening the vector would have shrunk
// y as well.
TEST(InputStick, TheOverrideWinsFromTheNextFrameAndAxesAreClamped) {
    Fixture f;
    f.input.SetStickValue(Vector2(0.5f, 0));
    f.input.SetStickOverride(Vector2(0, 2));
    EXPECT_EQ(f.input.Stick(), Vector2(0.5f, 0)) << "the override waits for the next Input phase";
    f.world.Step(kStep);
    EXPECT_EQ(f.input.Stick(), Vector2(0, 1));
    f.input.SetStickOverride(std::nullopt);
    f.world.Step(kStep);
    EXPECT_EQ(f.input.Stick(), Vector2(0.5f, 0));
    f.input.SetStickValue(Vector2(-3, 0.25f));
    EXPECT_EQ(f.input.Stick(), Vector2(-1, 0.25f));
}

// The input system has to do its work ahead of this hook in the same phase; if it ran after, the
// hook would see "-" and react one frame late.
TEST(InputSystemRules, OtherInputHooksSeeThisFramesState) {
    Fixture f;
    std::string seen;
    f.world.AddPhaseHook(Phase::Input, [&] { seen = Phases(f.input); });
    f.input.InjectTouch(2, TouchAction::Down, Vector2(5, 5));
    f.world.Step(kStep);
    EXPECT_EQ(seen, "2:Began");
}

TEST(InputSystemRules, MisuseIsLoggedAndChangesNothing) {
    Fixture f;
    LogCapture log;
    f.input.InjectTouch(-1, TouchAction::Down, Vector2(0));
    f.input.InjectTouch(InputSystem::MaxFingerId + 1, TouchAction::Down, Vector2(0));
    // A down needs a position. An up may leave it out, because the finger then has a last one to
    // keep.
    f.input.InjectTouch(0, TouchAction::Down);
    f.input.InjectKey(Key::Count, true);
    f.world.Step(kStep);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(InputKeys, EveryKeyNameReadsBackAsItsKeyInAnyCase) {
    // Relies on the Key values running from 0 without gaps. A key with a missing or repeated name
    // fails to read back as itself.
    for (int i = 0; i < KeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyName(Key::Num7), "7");
    EXPECT_EQ(KeyFromName("shift"), std::nullopt);
}

TEST(InputPad, ButtonsFollowTheKeyRulesAndAxesTakeTheLastValueClampedToTheirRange) {
    Fixture f;
    f.input.InjectPadButton(PadButton::South, true);
    f.input.InjectPadButton(PadButton::South, false);  // a tap between two frames
    f.input.InjectPadAxis(PadAxis::LeftX, 0.3f);
    // Replaces the 0.3 instead of adding to it, then is cut to -1. Sticks run from -1 to 1, but
    // triggers have no negative side, so -0.5 becomes 0 below.
    f.input.InjectPadAxis(PadAxis::LeftX, -2.f);
    f.input.InjectPadAxis(PadAxis::RightTrigger, -0.5f);
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasPadButtonPressed(PadButton::South));
    EXPECT_TRUE(f.input.IsPadButtonHeld(PadButton::South));
    EXPECT_EQ(f.input.PadAxisValue(PadAxis::LeftX), -1.f);
    EXPECT_EQ(f.input.PadAxisValue(PadAxis::RightTrigger), 0.f) << "triggers read 0..1";
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasPadButtonReleased(PadButton::South));
    EXPECT_FALSE(f.input.IsPadButtonHeld(PadButton::South));
    EXPECT_EQ(f.input.PadAxisValue(PadAxis::LeftX), -1.f) << "an axis keeps its value until it moves";

    f.input.InjectPadButton(PadButton::North, true);
    f.world.Step(kStep);
    f.input.ReleaseAll();
    f.world.Step(kStep);
    EXPECT_TRUE(f.input.WasPadButtonReleased(PadButton::North));
    EXPECT_EQ(f.input.PadAxisValue(PadAxis::LeftX), 0.f) << "focus lost centres the sticks";
}

TEST(InputPad, LookDragsAddUpForOneFrameAndNonsenseIsRefused) {
    Fixture f;
    LogCapture log;
    f.input.InjectLookDrag(Vector2(3, -1));
    f.input.InjectLookDrag(Vector2(4, 2));
    // Refused as a whole: one NaN added to the sum would make it NaN. The other two drags still
    // give (3 + 4, -1 + 2) = (7, 1).
    f.input.InjectLookDrag(Vector2(std::nanf(""), 0));
    // Count is one past the last real button or axis. With the NaN drag that makes the three
    // errors expected at the end.
    f.input.InjectPadButton(PadButton::Count, true);
    f.input.InjectPadAxis(PadAxis::Count, 1.f);
    EXPECT_EQ(f.input.LookDrag(), Vector2(0)) << "nothing before the frame";
    f.world.Step(kStep);
    EXPECT_EQ(f.input.LookDrag(), Vector2(7, 1));
    f.world.Step(kStep);
    EXPECT_EQ(f.input.LookDrag(), Vector2(0));
    EXPECT_EQ(log.Errors().size(), 3u);
}
