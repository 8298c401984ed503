/*
 * Fixes the sign and axis conventions of the rotation helpers, with angles in degrees. Known
 * directions are rotated and compared within a tolerance, and angles are sent to a quaternion and
 * back.
 */
#include <gtest/gtest.h>

#include "platform/core/MathTypes.h"

using namespace hideout;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Coordinates, PositiveYawTurnsClockwiseSeenFromAbove) {
    // Forward +90 degrees is right; a +15 degree ray leans to the right of forward.
    ExpectNear(math::Euler(0, 90, 0) * math::Forward, math::Right);
    const Vector3 ray = math::Euler(0, 15, 0) * math::Forward;
    // sin 15° is about 0.259 and cos 15° about 0.966, just over the two limits.
    EXPECT_GT(ray.x, 0.25f);
    EXPECT_GT(ray.z, 0.96f);
    // Right of a camera turned +90 is world back (-Z): the stick's "right" follows the camera.
    ExpectNear(math::Euler(0, 90, 0) * math::Right, Vector3{0, 0, -1});
}

TEST(Coordinates, PositivePitchLooksDown) {
    const Vector3 f = math::Euler(30, 0, 0) * math::Forward;
    // The exact value is -sin 30° = -0.5.
    EXPECT_LT(f.y, -0.49f);
}

TEST(Coordinates, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 In, Out;
    };
    for (Case c : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 370, 0}, {350, 10, 0}},
                   Case{{0, 0, 0}, {0, 0, 0}}, Case{{45, 180, 0}, {45, 180, 0}}}) {
        const Vector3 e = math::ToEuler(math::Euler(c.In));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f);
            EXPECT_LT(e[i], 360.f);
            // Compares around the circle, so a result of 359.999 still matches an expected 0.
            EXPECT_NEAR(math::DeltaAngle(e[i], c.Out[i]), 0.f, 1e-2f) << i;
        }
    }
}

TEST(Coordinates, LookRotationFacesTheTarget) {
    const Vector3 dir = math::Normalized(Vector3{1, 0, 1});
    ExpectNear(math::LookRotation(dir) * math::Forward, dir);
    EXPECT_NEAR(math::ToEuler(math::LookRotation(dir)).y, 45.f, 1e-3f);
    EXPECT_NEAR(math::Angle(math::Euler(0, 10, 0), math::Euler(0, 40, 0)), 30.f, 1e-3f);
    // Exact on purpose: a dot product rounded slightly above 1 would turn an unguarded acos into
    // NaN.
    EXPECT_EQ(math::Angle(math::Identity, math::Identity), 0.f);
}
