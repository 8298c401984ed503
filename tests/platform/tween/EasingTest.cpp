/*
 * Checks the easing curves twice, first as plain functions of time and then through running
 * tweens. Easing::Evaluate is called directly for the ends of each ease, for a table of known
 * points and for the overshoot of the back eases. The tests on the tween fixture then step a world
 * for a given time and look at the value a tween has written, which also covers the default ease
 * and a custom curve. Exact comparison is used where a curve must land on its end, and a tolerance
 * where the point lies in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TweenFixture.h"
#include "platform/tween/Easing.h"

using namespace hideout;
using namespace hideout::test;

namespace {

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    // Relies on the eases being numbered from 0 with Count last. A new ease placed before Count is
    // covered without a change here.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(Easing::Name(ease));
        EXPECT_EQ(Easing::Evaluate(ease, 0.f), 0.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.f), 1.f);
        // Outside the tween's time the curve holds its ends.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.f);
    }
}

// A point on a curve: at time T, from 0 to 1, ease E should give Expected.
struct Midpoint {
    Ease E;
    float T;
    float Expected;
};

class EasingMidpoints : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EasingMidpoints, MatchTheEquations) {
    const Midpoint m = GetParam();
    EXPECT_NEAR(Easing::Evaluate(m.E, m.T), m.Expected, 1e-5f) << Easing::Name(m.E) << " at " << m.T;
}

// The expected values follow from the equations. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, OutQuint
// at 0.5 is 1 - 0.5^5 = 0.96875, and OutExpo at 0.5 is 1 - 2^-5.
INSTANTIATE_TEST_SUITE_P(
    Table, EasingMidpoints,
    ::testing::Values(Midpoint{Ease::Linear, 0.5f, 0.5f}, Midpoint{Ease::Linear, 0.2f, 0.2f},
                      Midpoint{Ease::InQuad, 0.5f, 0.25f}, Midpoint{Ease::OutQuad, 0.5f, 0.75f},
                      Midpoint{Ease::InOutQuad, 0.25f, 0.125f}, Midpoint{Ease::InCubic, 0.5f, 0.125f},
                      Midpoint{Ease::OutCubic, 0.5f, 0.875f}, Midpoint{Ease::InQuint, 0.5f, 0.03125f},
                      Midpoint{Ease::OutQuint, 0.5f, 0.96875f}, Midpoint{Ease::InOutQuint, 0.5f, 0.5f},
                      Midpoint{Ease::InSine, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
                      Midpoint{Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
                      Midpoint{Ease::OutExpo, 0.5f, 1.f - 1.f / 32.f}, Midpoint{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
                      Midpoint{Ease::OutBounce, 0.5f, 0.765625f}));

TEST(Easing, OutBackOvershootsByTheClassicTenPercent) {
    // The 1.70158 constant is the one that gives a 10% overshoot.
    float highest = 0.f, lowest = 0.f;
    // Samples the curve at 1001 points, close enough together to find the peak within the
    // tolerance. InBack is OutBack turned around, so its lowest point lies as far below 0 as the
    // other's highest lies above 1.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
    }
    EXPECT_NEAR(highest, 1.0998f, 5e-4f);
    EXPECT_NEAR(lowest, -0.0998f, 5e-4f);
}

using EaseOfTween = TweenFixture;

TEST_F(EaseOfTween, DefaultIsOutQuad) {
    Value x;
    tweens.To(x.Get(), x.Set(), 1.f, 1.f);
    Seconds(0.5);
    // OutQuad gives 1 - 0.5^2 = 0.75 at half time; Linear would give 0.5 and InQuad 0.25.
    EXPECT_NEAR(x.V, 0.75f, 1e-4f);
}

TEST_F(EaseOfTween, CustomCurveShapesTheValue) {
    Value x;
    tweens.To(x.Get(), x.Set(), 8.f, 1.f).SetEase([](float t) { return t * t * t; });
    Seconds(0.5);
    EXPECT_NEAR(x.V, 1.f, 1e-3f);  // 8 * 0.5^3
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x.V, 8.f);
}

TEST_F(EaseOfTween, OutBackPassesTheEndValueAndSettlesOnIt) {
    Value x;
    float highest = 0.f;
    tweens.To(x.Get(), x.Set(), 10.f, 1.f).SetEase(Ease::OutBack).OnUpdate([&] { highest = std::max(highest, x.V); });
    Seconds(1.0);
    // The peak is about 11, 10% above the end value. The bound of 10.5 leaves room for frames that
    // miss the exact top.
    EXPECT_GT(highest, 10.5f);
    EXPECT_FLOAT_EQ(x.V, 10.f);
}

}  // namespace
