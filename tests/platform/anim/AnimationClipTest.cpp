// Sampling of clip curves: interpolation modes, holding and wrapping, rotations, events.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/anim/AnimationClip.h"

using namespace hideout;

namespace {

// Checks how a clip turns keys into values, without an animator or a world. The table cases build
// one curve with two keys, map a running time into the clip with LocalTime and sample there, so
// that interpolation and looping are tested together. The other tests cover rotation between keys,
// and the order and limits that keys and events are stored with.
struct SampleCase {
    const char* Name;
    Interpolation Interp;
    bool Loop;
    float Time;
    float Expected;  // y of a curve keyed 0 at t = 0, 10 at t = 1 (clip 2 s long)
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.Name; }

class ClipSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampling, InterpolatesHoldsAndWraps) {
    const SampleCase& c = GetParam();
    AnimationClip clip("c", 2.f, c.Loop);
    clip.Move("Part", 0.f, {0, 0, 0}, c.Interp).Move("Part", 1.f, {0, 10, 0}, c.Interp);
    const ClipCurve& curve = clip.Curves().at(0);
    // LocalTime has to come first, as it applies the clip's looping: 4.25 s in the 2 s loop is
    // 0.25 s, which gives 2.5.
    EXPECT_NEAR(clip.SampleVector(curve, clip.LocalTime(c.Time)).y, c.Expected, 1e-4f);
}

// Smooth follows 3t² - 2t³: at a quarter, 0.1875 - 0.03125 = 0.15625, times 10 gives 1.5625. The
// clip runs a second beyond its last key, which leaves room to tell holding (10 at 1.8 s) from
// wrapping (5 at 1.5 s).
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipSampling,
    ::testing::Values(SampleCase{"LinearQuarter", Interpolation::Linear, false, 0.25f, 2.5f},
                      SampleCase{"SmoothQuarterEasesIn", Interpolation::Smooth, false, 0.25f, 1.5625f},
                      SampleCase{"SmoothHalf", Interpolation::Smooth, false, 0.5f, 5.f},
                      SampleCase{"StepHoldsUntilTheKey", Interpolation::Step, false, 0.9f, 0.f},
                      SampleCase{"OneShotHoldsTheLastKey", Interpolation::Linear, false, 1.8f, 10.f},
                      SampleCase{"OneShotHoldsPastItsEnd", Interpolation::Linear, false, 5.f, 10.f},
                      // From the last key (t = 1) back to the first (t = 2 = 0): halfway at 1.5.
                      SampleCase{"LoopWrapsToTheFirstKey", Interpolation::Linear, true, 1.5f, 5.f},
                      SampleCase{"LoopRepeats", Interpolation::Linear, true, 4.25f, 2.5f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AnimationClip, RotationsTakeTheShortWayBetweenKeys) {
    AnimationClip clip("spin", 1.f, false);
    clip.Rotate("Body", 0.f, {0, 350, 0}, Interpolation::Linear).Rotate("Body", 1.f, {0, 10, 0}, Interpolation::Linear);
    // From 350 to 10 degrees the short way is 20 degrees through zero, so half way is no rotation
    // at all. Blending the plain angles would give 180.
    const Quaternion half = clip.SampleRotation(clip.Curves()[0], 0.5f);
    EXPECT_LT(math::Angle(half, math::Identity), 0.01f);
}

TEST(AnimationClip, KeysAndEventsStaySortedAndInsideTheClip) {
    AnimationClip clip("c", 1.f, false);
    clip.Move("P", 0.8f, {0, 8, 0}).Move("P", 0.2f, {0, 2, 0}).Move("P", 0.8f, {0, 9, 0});  // replaces the 0.8 key
    // An event later than the clip's end is pulled back to the end, here from 5 s to 1 s, so that
    // it can still fire.
    clip.Event(0.7f, "b").Event(0.1f, "a").Event(5.f, "end");
    const auto& keys = clip.Curves()[0].Keys;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].Time, 0.2f);
    EXPECT_FLOAT_EQ(keys[1].Value.y, 9.f);
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].Name, "a");
    EXPECT_EQ(clip.Events()[2].Name, "end");
    EXPECT_FLOAT_EQ(clip.Events()[2].Time, 1.f);
    // FindCurve gives the index of the curve for a part and channel, or -1 if that channel has no
    // keys.
    EXPECT_EQ(clip.FindCurve("P", Channel::Position), 0);
    EXPECT_EQ(clip.FindCurve("P", Channel::Rotation), -1);
}

}  // namespace
