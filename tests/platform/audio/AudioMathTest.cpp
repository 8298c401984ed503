// Decibels, roll-off and direction: the numbers handed to SDL_mixer.
#include <gtest/gtest.h>

#include "platform/audio/AudioMath.h"

using namespace hideout;

namespace {

TEST(DbToGain, MapsDecibelsToAmplitude) {
    struct Case {
        float Db, Gain;
    };
    for (const Case c : {Case{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {6.0206f, 2}, {-60, 0.001f}}) {
        SCOPED_TRACE(c.Db);
        EXPECT_NEAR(AudioMath::DbToGain(c.Db), c.Gain, c.Gain * 1e-4f);
    }
}

TEST(DbToGain, IsExactlySilentAtMinus80AndBelow) {
    EXPECT_EQ(AudioMath::DbToGain(-80), 0.f);
    EXPECT_EQ(AudioMath::DbToGain(-300), 0.f);
    EXPECT_GT(AudioMath::DbToGain(-79.9f), 0.f);
}

TEST(LinearRolloff, FallsInAStraightLineFromMinimumToMaximum) {
    struct Case {
        float Distance, Min, Max, Gain;
    };
    const Case cases[] = {
        {0, 1, 30, 1},           // inside the minimum
        {1, 1, 30, 1},           // at it
        {15.5f, 1, 30, 0.5f},    // half way
        {14, 1, 30, 16.f / 29},  // the camera's distance from the player
        {30, 1, 30, 0},          // at the maximum
        {45, 1, 30, 0},          // beyond
        {0.5f, 1, 1, 1},         // no ramp: a hard edge at the minimum
        {2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Distance << " in [" << c.Min << ", " << c.Max << "]");
        EXPECT_NEAR(AudioMath::LinearRolloff(c.Distance, c.Min, c.Max), c.Gain, 1e-6f);
    }
}

TEST(PanAngle, IsClockwiseFromTheListenersForward) {
    struct Case {
        Vector3 Source;
        float ListenerYaw;
        int Angle;
    };
    const Case cases[] = {
        {{0, 0, 5}, 0, 0},       // ahead
        {{5, 0, 0}, 0, 90},      // right
        {{0, 0, -5}, 0, 180},    // behind
        {{-5, 0, 0}, 0, 270},    // left
        {{5, 0, 5}, 0, 45},      // ahead and to the right
        {{0, 8, 0}, 0, 0},       // straight above: no direction
        {{5, 3, 0}, 0, 90},      // height does not matter
        {{5, 0, 0}, 90, 0},      // the listener turned right faces it
        {{0, 0, 5}, 90, 270},    // ... and has what was ahead on its left
        {{0, 0, -5}, -45, 225},  // behind, seen from a listener turned left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.Source.x << "," << c.Source.y << "," << c.Source.z << " yaw "
                                        << c.ListenerYaw);
        EXPECT_EQ(AudioMath::PanAngle(Vector3{0}, math::Euler(0, c.ListenerYaw, 0), c.Source), c.Angle);
    }
}

TEST(PanAngle, UsesTheListenersPosition) {
    EXPECT_EQ(AudioMath::PanAngle(Vector3{10, 0, 10}, math::Identity, Vector3{10, 0, 4}), 180);
    EXPECT_EQ(AudioMath::PanAngle(Vector3{10, 0, 10}, math::Identity, Vector3{10, 0, 10}), 0);
}

TEST(MixerBytes, GainBecomesDistanceByteAndChannelVolume) {
    struct Case {
        float Gain;
        int Distance, Volume;
    };
    for (const Case c : {Case{1, 0, 128}, {0, 255, 0}, {0.5f, 128, 64}, {0.25f, 191, 32}, {2, 0, 128}, {-1, 255, 0}}) {
        SCOPED_TRACE(c.Gain);
        EXPECT_EQ(AudioMath::DistanceByte(c.Gain), c.Distance);
        EXPECT_EQ(AudioMath::ChannelVolume(c.Gain), c.Volume);
    }
}

TEST(Spatialize, BlendsBetweenFlatAndFullyPositioned) {
    struct Case {
        float Blend, Attenuation;
        int Angle;
    };
    // A source 15.5 m to the right of the listener, rolling off from 1 m to 30 m.
    for (const Case c : {Case{0, 1, 0}, {1, 0.5f, 90}, {0.5f, 0.75f, 45}}) {
        SCOPED_TRACE(c.Blend);
        const SpatialMix m = AudioMath::Spatialize(c.Blend, 1, 30, Vector3{15.5f, 0, 0}, Vector3{0}, math::Identity);
        EXPECT_NEAR(m.Attenuation, c.Attenuation, 1e-5f);
        EXPECT_EQ(m.Angle, c.Angle);
    }
}

}  // namespace
