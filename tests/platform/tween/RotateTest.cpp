// Rotations: the short way, the long way and added rotations about world or local axes.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Checks which way and how far rotation tweens travel as well as where they end. A table of yaw
// cases runs through one parameterized test that sums the signed change from frame to frame,
// because the two end poses alone cannot tell a 20 degree turn from a 340 degree one. The
// remaining tests use the plain fixture for a halfway pose, for local against world axes and for a
// child under a turned parent.
struct TurnCase {
    const char* Name;
    RotateMode Mode;
    float StartYaw;
    // An end yaw for the two Fast modes but an amount to add for WorldAxisAdd, where 350 with 90
    // ends at 80.
    float Target;  // yaw given to the tween
    float Turned;  // degrees turned on the way (positive = clockwise from above)
    float EndYaw;
};

class Turns : public TweenFixture, public ::testing::WithParamInterface<TurnCase> {};

// Adds up the yaw turned frame by frame, so the way taken shows, not only the end.
TEST_P(Turns, TakeTheWayTheirModeSays) {
    const TurnCase c = GetParam();
    GameObject* go = world.CreateGameObject("seeker");
    go->transform.SetLocalEulerAngles({0, c.StartYaw, 0});
    float turned = 0.f;
    float last = go->transform.EulerAngles().y;
    tweens.Rotate(go->transform, {0, c.Target, 0}, 1.f, c.Mode).SetEase(Ease::Linear).OnUpdate([&] {
        const float now = go->transform.EulerAngles().y;
        // The signed difference is the short one, so the sum holds only while a frame turns less
        // than 180 degrees. The largest case makes 720 degrees in 60 frames, 12 per frame.
        turned += math::DeltaAngle(last, now);
        last = now;
    });
    Seconds(1.0);
    EXPECT_NEAR(turned, c.Turned, 0.05f);
    // Compared as an angle difference, so that a yaw just under 360 still matches an expected 0.
    EXPECT_NEAR(math::DeltaAngle(go->transform.EulerAngles().y, c.EndYaw), 0.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, Turns,
                         ::testing::Values(TurnCase{"ShortWayAcrossZero", RotateMode::Fast, 350, 10, 20, 10},
                                           TurnCase{"ShortWayBack", RotateMode::Fast, 10, 350, -20, 350},
                                           TurnCase{"LongWay", RotateMode::FastBeyond360, 350, 10, -340, 10},
                                           TurnCase{"TwoFullTurns", RotateMode::FastBeyond360, 0, 720, 720, 0},
                                           TurnCase{"WorldAdd", RotateMode::WorldAxisAdd, 350, 90, 90, 80},
                                           TurnCase{"WorldAddBeyond360", RotateMode::WorldAxisAdd, 0, -450, -450, 270}),
                         [](const auto& info) { return std::string(info.param.Name); });

using Rotations = TweenFixture;

TEST_F(Rotations, ShortWayPassesThroughZeroHalfway) {
    GameObject* go = world.CreateGameObject("door");
    go->transform.SetLocalEulerAngles({0, 350, 0});
    tweens.Rotate(go->transform, {0, 10, 0}, 1.f).SetEase(Ease::Linear);
    Seconds(0.5);
    // Half of the 20 degree way from 350 is 0; the long way round would be near 180 at this time.
    EXPECT_NEAR(math::DeltaAngle(go->transform.EulerAngles().y, 0.f), 0.f, 0.05f);
}

TEST_F(Rotations, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
    GameObject* go = world.CreateGameObject("propeller");
    const Quaternion tilted = math::Euler(0, 0, 90);  // rolled onto its side
    go->transform.SetLocalRotation(tilted);
    // A turn multiplied on the left acts about the world axes, one on the right about the object's
    // own axes.
    auto world90 = [&] { return math::Angle(go->transform.Rotation(), math::Euler(0, 90, 0) * tilted); };
    auto local90 = [&] { return math::Angle(go->transform.Rotation(), tilted * math::Euler(0, 90, 0)); };
    tweens.Rotate(go->transform, {0, 90, 0}, 0.5f, RotateMode::LocalAxisAdd);
    Seconds(0.5);
    EXPECT_LT(local90(), 0.05f);
    // The two expected poses lie 120 degrees apart, so 45 is a wide margin.
    EXPECT_GT(world90(), 45.f);  // not the same turn at all
}

TEST_F(Rotations, LocalRotateIsRelativeToTheParent) {
    GameObject* parent = world.CreateGameObject("turret");
    GameObject* child = world.CreateGameObject("barrel", &parent->transform);
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    tweens.LocalRotate(child->transform, {0, 45, 0}, 0.5f);
    Seconds(0.5);
    EXPECT_NEAR(math::DeltaAngle(child->transform.LocalEulerAngles().y, 45.f), 0.f, 0.01f);
    EXPECT_NEAR(math::DeltaAngle(child->transform.EulerAngles().y, 135.f), 0.f, 0.01f);
}

}  // namespace
