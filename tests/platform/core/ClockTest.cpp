/*
 * Checks the two clocks a World owns and advances in Step. The frame clock keeps scaled game time
 * next to unscaled time, and the wall clock gives the date, either real or simulated, plus a
 * shift.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace hideout;

TEST(FrameClockRules, GameTimeFollowsTheTimeScaleRealTimeDoesNot) {
    struct Case {
        float Scale;
        double GameAfterOneSecond;
    };
    for (Case c : {Case{1.f, 1.0}, Case{0.f, 0.0}, Case{0.5f, 0.5}, Case{2.f, 2.0}}) {
        World w;
        w.GetTime().SetTimeScale(c.Scale);
        for (int i = 0; i < 60; ++i) w.Step(1.0 / 60);
        EXPECT_NEAR(w.GetTime().TimeD(), c.GameAfterOneSecond, 1e-9) << c.Scale;
        EXPECT_NEAR(w.GetTime().UnscaledTimeD(), 1.0, 1e-9);
        EXPECT_EQ(w.GetTime().FrameCount(), 60);
    }
}

TEST(FrameClockRules, ALongFrameIsClampedAndTheFixedStepIsExposed) {
    World w;
    // The limit applies to the scaled and the unscaled delta alike, so a stall cannot produce one
    // huge update.
    w.Step(2.5);
    EXPECT_FLOAT_EQ(w.GetTime().DeltaTime(), FrameClock::MaximumDeltaTime);
    EXPECT_FLOAT_EQ(w.GetTime().UnscaledDeltaTime(), FrameClock::MaximumDeltaTime);
    EXPECT_FLOAT_EQ(FrameClock::FixedDeltaTime, 0.02f);
    // A negative step counts as zero; time does not run backwards.
    w.Step(-1);
    EXPECT_EQ(w.GetTime().DeltaTime(), 0.f);
}

TEST(WallClockRules, SimulatedClockRunsWithUnscaledTimeAndCanBeShifted) {
    World w;
    const DateTime start = DateTime::FromUtcTicks(1'800'000'000LL * DateTime::TicksPerSecond);
    w.GetWallClock().Simulate(start);
    w.GetTime().SetTimeScale(0.f);  // a paused game still sees the clock move
    for (int i = 0; i < 120; ++i) w.Step(1.0 / 60);
    EXPECT_NEAR(w.GetWallClock().Now().SecondsSince(start), 2.0, 1e-6);
    w.GetWallClock().Shift(2 * 3600);
    // 120 steps of 1/60 s make 2 s, and the two-hour shift adds 7200.
    EXPECT_NEAR(w.GetWallClock().Now().SecondsSince(start), 7202.0, 1e-6);
}

TEST(WallClockRules, RealClockIsNearTheSystemClockPlusTheShift) {
    World w;
    w.GetWallClock().Shift(-3600);
    const double d = DateTime::SystemNow().SecondsSince(w.GetWallClock().Now());
    // The two clocks are read one after the other, so a few seconds of tolerance are needed.
    EXPECT_NEAR(d, 3600, 5);
}
