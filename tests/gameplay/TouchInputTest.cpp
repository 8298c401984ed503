// The match screen's touch areas: which finger each area follows, the floating joystick's
// direction and knob, the camera drag, releasing on pause, and the joystick's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/common/RotateInputZuro.h"
#include "gameplay/common/TouchPadZuro.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace hideout::test {
namespace {

// Plays scripted touches into a joystick area and a camera area and checks which finger each
// follows, which vectors come out and what is drawn. Play injects the steps of one TouchFrame
// together and then steps the world once; UserInputZuro hands the touches to the pad or the drag
// area, and their output reaches moves and rotates through the static callbacks. Those callbacks
// are shared by the process, so only the rig built last records. Touch positions count y upwards
// from the bottom of the screen. The joystick table calls the pad directly instead.
struct TouchStep {
    int Finger;
    TouchAction Action;
    // Read only for Down and Move; Up and Cancel are injected without a position.
    Vector2 At{0};
};
using TouchFrame = std::vector<TouchStep>;

// A fresh world on the default screen (1080 x 1920) split in halves: joystick left, camera right.
struct TouchRig {
    // Declared before input, whose initializer already asks this world for its service.
    World world;
    InputSystem& input = world.Service<InputSystem>();
    TouchPadZuro* pad = nullptr;
    RotateInputZuro* drag = nullptr;
    UserInputZuro* user = nullptr;
    std::vector<Vector2> moves, rotates;

    TouchRig() {
        pad = world.CreateGameObject("Joystick")->AddComponent<TouchPadZuro>();
        pad->Rect = {0, 0, 540, 1920};
        drag = world.CreateGameObject("CameraArea")->AddComponent<RotateInputZuro>();
        drag->Rect = {540, 0, 540, 1920};
        user = world.CreateGameObject("Input")->AddComponent<UserInputZuro>();
        user->LeftScreenInput = pad;
        user->RightScreenInput = drag;
        // The callbacks are static and capture this rig. A test that builds a second rig takes
        // them over, so it has to read that rig's vectors and not the fixture's.
        UserInputZuro::UpdateMove = [this](Vector2 v) { moves.push_back(v); };
        UserInputZuro::UpdateRotate = [this](Vector2 v) { rotates.push_back(v); };
        Frames(1);  // Start: the joystick takes its radius, the handlers their callbacks
    }
    // Without the reset the static callbacks would keep pointing at the vectors of a destroyed
    // rig.
    ~TouchRig() {
        UserInputZuro::UpdateMove.Reset();
        UserInputZuro::UpdateRotate.Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    void Play(const std::vector<TouchFrame>& frames) {
        for (const TouchFrame& f : frames) {
            // The touches of a frame are injected before the one step, so several fingers act at
            // the same moment. An empty frame just lets a step pass with the fingers at rest.
            for (const TouchStep& s : f)
                input.InjectTouch(s.Finger, s.Action,
                                  s.Action == TouchAction::Down || s.Action == TouchAction::Move
                                      ? std::optional<Vector2>(s.At)
                                      : std::nullopt);
            world.Step(kStep);
        }
    }
};

// The tests of one situation use the fixture's rig; the tables build one rig per case.
struct TouchFixture : ::testing::Test, TouchRig {};

using FingerRouting = TouchFixture;

TEST_F(FingerRouting, EachAreaFollowsTheFingerThatBeganInIt) {
    // Left and Right are the finger expected to own each area at the end, with -1 for none. OverUI
    // lists the fingers reported as being over an interface element.
    struct Case {
        const char* Name;
        std::vector<TouchFrame> Frames;
        std::set<int> OverUI;
        bool LeftCoversScreen;
        int Left, Right;
        bool PadShown;
    };
    // Ownership is settled where a touch begins. In the first case finger 0 starts at x = 200 and
    // slides to 800, past the border at 540, yet stays with the joystick, so finger 1 is free to
    // take the camera area.
    const Case cases[] = {
        {"a joystick finger sliding into the camera area keeps steering; the camera area takes another finger",
         {{{0, TouchAction::Down, {200, 400}}},
          {{0, TouchAction::Move, {800, 400}}},
          {{1, TouchAction::Down, {900, 900}}}},
         {},
         false,
         0,
         1,
         true},
        {"a second finger in the owned joystick area is ignored",
         {{{0, TouchAction::Down, {200, 400}}},
          {{1, TouchAction::Down, {300, 900}}},
          {{1, TouchAction::Move, {100, 900}}}},
         {},
         false,
         0,
         -1,
         true},
        {"a began touch over an interface element is ignored in the joystick area",
         {{{0, TouchAction::Down, {200, 400}}}, {{0, TouchAction::Move, {300, 400}}}},
         {0},
         false,
         -1,
         -1,
         false},
        {"and in the camera area", {{{1, TouchAction::Down, {800, 400}}}}, {1}, false, -1, -1, false},
        {"a touch inside both rectangles belongs to the camera area",
         {{{0, TouchAction::Down, {800, 400}}}},
         {},
         true,
         -1,
         0,
         false},
        {"an ended finger frees the area for the next",
         {{{0, TouchAction::Down, {200, 400}}}, {{0, TouchAction::Up}}, {{1, TouchAction::Down, {250, 450}}}},
         {},
         false,
         1,
         -1,
         true},
        {"a canceled finger frees the area",
         {{{0, TouchAction::Down, {800, 400}}}, {{0, TouchAction::Cancel}}},
         {},
         false,
         -1,
         -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own rig, so no finger still down is carried over to the next.
        TouchRig f;
        // Widening the joystick to the whole screen makes the two areas overlap, so a touch at x =
        // 800 lies in both and shows which has priority.
        if (c.LeftCoversScreen) f.pad->Rect = {0, 0, 1080, 1920};
        const std::set<int> overUI = c.OverUI;
        // The set is captured by value, so the predicate does not depend on the loop's variables.
        f.user->IsPointerOverUI = [overUI](int finger) { return overUI.count(finger) != 0; };
        f.Play(c.Frames);
        EXPECT_EQ(f.user->LeftTouchId(), c.Left);
        EXPECT_EQ(f.user->RightTouchId(), c.Right);
        EXPECT_EQ(f.pad->Pad.Shown, c.PadShown);
    }
}

TEST_F(FingerRouting, TheSlidingJoystickFingerSteersAndNeverTurnsTheCamera) {
    Play({{{0, TouchAction::Down, {200, 400}}}, {{0, TouchAction::Move, {800, 400}}}});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), Vector2(1, 0));
    // The list must be empty, not just without turns: the camera area does not even publish a zero
    // for a finger that it does not own.
    EXPECT_TRUE(rotates.empty());
}

TEST_F(FingerRouting, PausingOrDisablingReleasesBothAreasAndPublishesZeroForEach) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing and get the rig
        // as their argument.
        void (*Release)(TouchRig&);
    };
    const Case cases[] = {
        {"application pause", [](TouchRig& f) { f.world.SetApplicationPause(true); }},
        {"component disabled", [](TouchRig& f) { f.user->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TouchRig f;
        // These names hide the fixture's members of the same name, so the checks below read this
        // case's rig and not the idle one of the fixture.
        auto& user = f.user;
        auto& moves = f.moves;
        auto& rotates = f.rotates;
        auto& pad = f.pad;
        f.Play({{{0, TouchAction::Down, {200, 400}}, {1, TouchAction::Down, {800, 400}}},
                {{0, TouchAction::Move, {260, 400}}, {1, TouchAction::Move, {830, 420}}}});
        ASSERT_EQ(user->LeftTouchId(), 0);
        ASSERT_EQ(user->RightTouchId(), 1);
        ASSERT_EQ(moves.back(), Vector2(1, 0));
        // Cleared after the drag, so that what is found below was published by the release alone.
        moves.clear();
        rotates.clear();
        c.Release(f);
        EXPECT_EQ(user->LeftTouchId(), -1);
        EXPECT_EQ(user->RightTouchId(), -1);
        // Comparing whole vectors demands exactly one zero: none would leave the player walking,
        // and a second would be a repeated report.
        EXPECT_EQ(moves, std::vector<Vector2>{Vector2(0)});
        EXPECT_EQ(rotates, std::vector<Vector2>{Vector2(0)});
        EXPECT_FALSE(pad->Pad.Shown);
        // The fingers still down are nobody's now.
        f.world.SetApplicationPause(false);
        // Both kinds of release are undone whichever case ran, so the areas could take touches
        // again.
        user->SetEnabled(true);
        f.Play({{{0, TouchAction::Move, {100, 400}}, {1, TouchAction::Move, {900, 700}}}});
        // The count stays at the one zero from the release. Moves of the old fingers publish
        // nothing, because an area takes a finger only when its touch begins.
        EXPECT_EQ(moves.size(), 1u);
        EXPECT_EQ(rotates.size(), 1u);
    }
}

using Joystick = TouchFixture;

TEST_F(Joystick, PublishesAUnitDirectionAndKeepsTheKnobWithinItsRadius) {
    ASSERT_EQ(pad->MaxRadius(), 150.f);  // half the pad's width
    struct Case {
        const char* Name;
        Vector2 Offset;
        Vector2 Direction;
        Vector2 KnobOffset;
    };
    // The direction is the offset divided by its length, whatever that length is: (30, -40) is 50
    // long and gives (0.6, -0.8). The knob alone is limited: (300, 400) is 500 long, so it stops
    // at 150 * (0.6, 0.8) = (90, 120).
    const Case cases[] = {
        {"a tiny move is a full push", {0.5f, 0}, {1, 0}, {0.5f, 0}},
        {"within 0.00001 is no push", {0.000005f, 0}, {0, 0}, {0.000005f, 0}},
        {"inside the radius the knob is under the finger", {30, -40}, {0.6f, -0.8f}, {30, -40}},
        {"beyond the radius the knob stops at it", {300, 400}, {0.6f, 0.8f}, {90, 120}},
    };
    // The small x matters for the tiny offset. Near 100 floats are about 0.0000076 apart, so
    // adding 0.000005 arrives as one such step, still below 0.00001; at 200 it would be rounded
    // away and test nothing.
    const Vector2 anchor{100, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        moves.clear();
        // The pad's handlers are called directly, without a frame or finger routing, so each
        // publishes at once and can be checked in turn.
        pad->OnBeginTouch(anchor);
        EXPECT_EQ(moves.back(), Vector2(0));
        EXPECT_TRUE(pad->Pad.Shown && pad->Thumb.Shown);
        EXPECT_EQ(pad->Pad.Position, anchor);
        pad->OnDrag(anchor + c.Offset);
        EXPECT_NEAR(moves.back().x, c.Direction.x, 1e-5f);
        EXPECT_NEAR(moves.back().y, c.Direction.y, 1e-5f);
        EXPECT_NEAR(pad->Thumb.Position.x, anchor.x + c.KnobOffset.x, 1e-3f);
        EXPECT_NEAR(pad->Thumb.Position.y, anchor.y + c.KnobOffset.y, 1e-3f);
        EXPECT_EQ(pad->Pad.Position, anchor) << "the joystick does not follow the finger";
        // A resting finger must go on pushing: the length stays 1 for a real push and 0 for one
        // below the threshold.
        pad->OnStationary(anchor + c.Offset);
        EXPECT_NEAR(glm::length(moves.back()), glm::length(c.Direction), 1e-5f);
        // The count is taken first to show that letting go publishes one vector and no more.
        const size_t before = moves.size();
        pad->OnEndTouch();
        EXPECT_EQ(moves.size(), before + 1);
        EXPECT_EQ(moves.back(), Vector2(0));
        EXPECT_FALSE(pad->Pad.Shown || pad->Thumb.Shown);
    }
}

TEST_F(Joystick, IsDrawnAsRingAndKnobOnTheTopLeftOriginCanvas) {
    RenderSystem& render = world.Service<RenderSystem>();
    Play({{{0, TouchAction::Down, {200, 400}}}});
    ASSERT_EQ(render.Canvas().QuadCount(), 2);
    const auto& v = render.Canvas().Vertices();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The first four vertices are the first quad, the ring; the knob's quad comes after it and is
    // not measured.
    for (size_t i = 0; i < 4; ++i) {
        minX = std::min(minX, v[i].X);
        maxX = std::max(maxX, v[i].X);
        minY = std::min(minY, v[i].Y);
        maxY = std::max(maxY, v[i].Y);
    }
    EXPECT_FLOAT_EQ(minX, 50.f);
    EXPECT_FLOAT_EQ(maxX, 350.f);
    // The touch is 400 above the bottom, while the canvas counts from the top: its centre is at
    // 1920 - 400 = 1520, and the ring runs from 1370 to 1670.
    EXPECT_FLOAT_EQ(minY, 1920.f - 400.f - 150.f);
    EXPECT_FLOAT_EQ(maxY, 1920.f - 400.f + 150.f);
    Play({{{0, TouchAction::Up}}});
    EXPECT_EQ(render.Canvas().QuadCount(), 0);
}

using CameraDrag = TouchFixture;

TEST_F(CameraDrag, PublishesTheMovementSinceTheLastReportAndZeroAtRest) {
    Play({{{1, TouchAction::Down, {600, 100}}},
          {{1, TouchAction::Move, {610, 105}}},
          {{1, TouchAction::Move, {615, 105}}},
          {},
          {{1, TouchAction::Up}}});
    // One vector for each of the five frames. The third is 615 - 610 = 5, measured from the last
    // report and not from the start, where it would be 15. Touching, resting and lifting each give
    // a zero.
    const std::vector<Vector2> expected{{0, 0}, {10, 5}, {5, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(rotates, expected);
}

TEST_F(CameraDrag, KeysAndPadsDriveTheSameVectorsWhileNoFingerOwnsTheArea) {
    input.InjectKey(Key::D, true);
    input.InjectLookDrag({12, -4});
    Frames(1);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), Vector2(1, 0));
    ASSERT_FALSE(rotates.empty());
    EXPECT_EQ(rotates.back(), Vector2(12, -4));
    // Only the key needs letting go: the look drag was a single movement and is used up by the
    // frame above.
    input.InjectKey(Key::D, false);
    moves.clear();
    rotates.clear();
    // Three frames are stepped but one zero is expected, so an idle keyboard stays silent after
    // reporting its stop.
    Frames(3);
    EXPECT_EQ(moves, std::vector<Vector2>{Vector2(0)}) << "(0, 0) once when let go";
    EXPECT_EQ(rotates, std::vector<Vector2>{Vector2(0)});

    Play({{{0, TouchAction::Down, {200, 400}}}});
    // Key A would steer to (-1, 0). The finger moves from y = 400 to 500, so the single (0, 1)
    // shows that the key neither replaces its vector nor adds one.
    input.InjectKey(Key::A, true);
    moves.clear();
    Play({{{0, TouchAction::Move, {200, 500}}}});
    EXPECT_EQ(moves, std::vector<Vector2>{Vector2(0, 1)}) << "a finger on the joystick wins over the keys";
}

}  // namespace
}  // namespace hideout::test
