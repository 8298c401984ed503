// Loops: values at known times for each loop type, step callbacks, infinite loops.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// One row of the table: a loop setting, the time to look at, and the value and number of finished
// loops expected then. Name becomes part of the test's name, so it must be unique and free of
// spaces.
struct LoopCase {
    const char* Name;
    LoopType Type;
    int Loops;
    double At;  // seconds
    float Expected;
    int Steps;  // OnStepComplete calls by then
};

// TweenFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// A linear 0 -> 1 tween of one second per loop.
TEST_P(Loops, ValueAndStepsAtKnownTimes) {
    const LoopCase c = GetParam();
    Value x;
    int steps = 0;
    tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetEase(Ease::Linear).SetLoops(c.Loops, c.Type).OnStepComplete([&] {
        ++steps;
    });
    Seconds(c.At);
    EXPECT_NEAR(x.V, c.Expected, 1e-4f);
    EXPECT_EQ(steps, c.Steps);
}

// Yoyo at 1.25 s is 0.25 into the way back, so 1 - 0.25 = 0.75. Incremental at 1.5 s has one whole
// loop behind it and half of the next, so 1 + 0.5. An even yoyo count ends at 0 and an odd one at
// 1. YoyoTurn looks at the turning point itself, where the step has already been counted. Times
// past the end show that the value holds and no further steps come.
INSTANTIATE_TEST_SUITE_P(Table, Loops,
                         ::testing::Values(LoopCase{"RestartMid", LoopType::Restart, 3, 1.5, 0.5f, 1},
                                           LoopCase{"RestartLateInLoop", LoopType::Restart, 3, 2.75, 0.75f, 2},
                                           LoopCase{"RestartEnd", LoopType::Restart, 3, 3.5, 1.f, 3},
                                           LoopCase{"YoyoOut", LoopType::Yoyo, 2, 0.75, 0.75f, 0},
                                           LoopCase{"YoyoTurn", LoopType::Yoyo, 2, 1.0, 1.f, 1},
                                           LoopCase{"YoyoBack", LoopType::Yoyo, 2, 1.25, 0.75f, 1},
                                           LoopCase{"YoyoEnd", LoopType::Yoyo, 2, 2.5, 0.f, 2},
                                           LoopCase{"YoyoOddCountEndsAtEnd", LoopType::Yoyo, 3, 4.0, 1.f, 3},
                                           LoopCase{"IncrementalMid", LoopType::Incremental, 3, 1.5, 1.5f, 1},
                                           LoopCase{"IncrementalEnd", LoopType::Incremental, 3, 3.0, 3.f, 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

using LoopRuns = TweenFixture;

TEST_F(LoopRuns, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
    Value x;
    tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Seconds(0.5);
    const float out = x.V;
    // At 1.5 s in all the way back is half done. Played backwards, InQuad gives 0.25 again; an
    // ease started afresh from the far end would give 1 - 0.25 = 0.75.
    Seconds(1.0);  // the same point of the way back
    EXPECT_NEAR(out, 0.25f, 1e-4f);
    EXPECT_NEAR(x.V, out, 1e-4f);
}

TEST_F(LoopRuns, InfiniteLoopsKeepGoing) {
    Value x;
    int steps = 0, completes = 0;
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
    // 10.25 / 0.5 is 20.5 loops: 20 are finished, and the next, after an even number of turns, is
    // halfway on its way out, at 0.5.
    Seconds(10.25);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(h.CompletedLoops(), 20);
    EXPECT_NEAR(x.V, 0.5f, 1e-3f);
    EXPECT_EQ(completes, 0);
    // With loops included, an endless tween has no finite length.
    EXPECT_TRUE(std::isinf(h.Duration(true)));
}

TEST_F(LoopRuns, AFrameLongerThanALoopRunsEveryStep) {
    Value x;
    int steps = 0;
    tweens.To(x.Get(), x.Set(), 1.f, 0.02f).SetLoops(4).OnStepComplete([&] { ++steps; });
    // Four loops exist, so the time left over after them must not produce a fifth step, and none
    // of the four may be skipped.
    world.Step(0.1);  // five loops' worth of time in one (clamped) frame
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(x.V, 1.f);
}

}  // namespace
