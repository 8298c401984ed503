// Ray, sphere and overlap queries: masks, ordering, starting inside, trigger volumes, fast movers.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

constexpr int kWall = 11;
constexpr int kProp = 6;
const Vector3 kEast{1, 0, 0};

// Along +X from the origin: a prop at 3, a wall at 6, a trigger volume at 9, a prop at 12.
struct Corridor : PhysicsFixture {
    // Extents along X, from which the expected distances follow: nearProp 2.5 to 3.5, wall 5.9 to
    // 6.1, volume 8 to 10, farProp 11.5 to 12.5. The initialisers run after the fixture base is
    // built, so the world is ready for them.
    BoxCollider* nearProp = Box("nearProp", {3, 0, 0}, {1, 1, 1}, kProp);
    BoxCollider* wall = Box("wall", {6, 0, 0}, {0.2f, 4, 4}, kWall);
    BoxCollider* volume = Box("volume", {9, 0, 0}, {2, 2, 2}, kProp, true);
    BoxCollider* farProp = Box("farProp", {12, 0, 0}, {1, 1, 1}, kProp);
};

TEST_F(Corridor, ClosestHitGivesPointNormalDistanceAndCollider) {
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, kEast, 100.f, LayerMask::Everything, hit));
    EXPECT_EQ(hit.Collider.Get(), nearProp);
    // The prop's near face is at 3 - 0.5 = 2.5, and its normal points back at the ray's origin.
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.x, -1.f, 1e-3f);
}

struct MaskCase {
    const char* Name;
    int Mask;
    QueryTriggers Triggers;
    float MaxDistance;
    std::vector<std::string> Hits;  // nearest first
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.Name; }

struct RayMasks : Corridor, ::testing::WithParamInterface<MaskCase> {};

// Runs the same query twice: RaycastAll has to give the whole list in order, and Raycast has to
// agree with the head of that list.
TEST_P(RayMasks, RaycastAllReturnsTheseInOrder) {
    const MaskCase& c = GetParam();
    std::vector<RaycastHit> hits;
    physics.RaycastAll({0, 0, 0}, kEast, c.MaxDistance, c.Mask, hits, c.Triggers);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.Collider->GetGameObject().Name());
    EXPECT_EQ(names, c.Hits);
    // Starts at 1 so that empty and single results compare nothing. The order is strict because no
    // two colliders of the corridor share a near face.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].Distance, hits[i].Distance);

    RaycastHit first;
    const bool any = physics.Raycast({0, 0, 0}, kEast, c.MaxDistance, c.Mask, first, c.Triggers);
    // Stops the test on a mismatch; going on with a hit where none is expected would call front()
    // on an empty list.
    ASSERT_EQ(any, !c.Hits.empty());
    if (any) {
        EXPECT_EQ(first.Collider->GetGameObject().Name(), c.Hits.front());
    }
}

// The volume shares the props' layer, so the trigger mode alone decides whether it shows up. The
// short ray ends at 5, before the wall's face at 5.9. A mask of 0 matches no layer, even with
// triggers included.
const MaskCase kMasks[] = {
    {"Everything", LayerMask::Everything, QueryTriggers::Ignore, 100.f, {"nearProp", "wall", "farProp"}},
    {"PropsOnlySeeThroughTheWall", LayerMask::Bit(kProp), QueryTriggers::Ignore, 100.f, {"nearProp", "farProp"}},
    {"WallsOnly", LayerMask::Bit(kWall), QueryTriggers::Ignore, 100.f, {"wall"}},
    {"TriggersOnRequest", LayerMask::Bit(kProp), QueryTriggers::Collide, 100.f, {"nearProp", "volume", "farProp"}},
    {"ShortRay", LayerMask::Everything, QueryTriggers::Ignore, 5.f, {"nearProp"}},
    {"NoLayer", 0, QueryTriggers::Collide, 100.f, {}},
    {"DefaultLayersSkipIgnoreRaycast",
     Physics::DefaultRaycastLayers,
     QueryTriggers::Ignore,
     100.f,
     {"nearProp", "wall", "farProp"}},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// a new row must follow suit.
INSTANTIATE_TEST_SUITE_P(Table, RayMasks, ::testing::ValuesIn(kMasks),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Corridor, RayStartingInsideAColliderIgnoresIt) {
    RaycastHit hit;
    // Starts at the prop's centre, so the first surface reported is the wall's.
    ASSERT_TRUE(physics.Raycast({3, 0, 0}, kEast, 100.f, LayerMask::Everything, hit));
    EXPECT_EQ(hit.Collider.Get(), wall);
    // This start is inside nearProp too, the mask hides the wall, and the volume is a trigger,
    // which leaves farProp alone.
    EXPECT_EQ(physics.RaycastAll({3.2f, 0.1f, 0}, kEast, 100.f, LayerMask::Bit(kProp)).size(), 1u);
    // The ray leaves the wall through its top at y = 2; a surface met from the inside is no hit.
    EXPECT_FALSE(physics.Raycast({6, 0, 0}, {0, 1, 0}, 100.f, LayerMask::Bit(kWall)));
}

// Unlike a change of size or centre, a moved transform does not reach the queries at once. Code
// that moves an object and queries it in the same frame has to call SyncTransforms in between.
TEST_F(Corridor, QueriesSeeMovedObjectsAfterThePassOrASync) {
    nearProp->GetGameObject().transform.SetPosition({3, 10, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, kEast, 100.f, LayerMask::Everything, hit));
    EXPECT_EQ(hit.Collider.Get(), nearProp);  // still where the last pass saw it
    physics.SyncTransforms();
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, kEast, 100.f, LayerMask::Everything, hit));
    EXPECT_EQ(hit.Collider.Get(), wall);
}

TEST_F(Corridor, ScaleAndRotationApplyToTheShape) {
    Transform& t = farProp->GetGameObject().transform;
    t.SetLocalScale({2, 2, 2});
    t.SetEulerAngles({0, 45, 0});
    // The pass takes over the new scale and rotation. Scaled to 2 and turned by 45 degrees, the
    // cube shows a corner at half its diagonal, sqrt(1 + 1) = 1.414 in front of its centre;
    // unturned, its face would be at -1.
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({12, 0, -10}, {0, 0, 1}, 100.f, LayerMask::Bit(kProp), hit));
    EXPECT_NEAR(hit.Point.z, -std::sqrt(2.f), 1e-3f);  // a 2 x 2 square on its corner
}

TEST_F(Corridor, ZeroDirectionIsRefused) {
    // Has to exist before the query, so that it catches the error logged there.
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 10.f, LayerMask::Everything, hit));
    EXPECT_TRUE(log.ContainsError("needs a direction"));
}

TEST_F(Corridor, OverlapSphereFindsEachTouchingColliderOnce) {
    std::vector<Collider*> found;
    // The sphere reaches from 5.9 to 9.1. It touches the wall, whose face at 6.1 is 1.4 away, and
    // the volume, which is left out because triggers are ignored by default.
    EXPECT_EQ(physics.OverlapSphere({7.5f, 0, 0}, 1.6f, LayerMask::Everything, found), 1);
    EXPECT_EQ(found.front(), wall);
    // The list still holds the wall from the call before. A size of 2 shows that it is refilled;
    // appending would give 3.
    physics.OverlapSphere({7.5f, 0, 0}, 1.6f, LayerMask::Everything, found, QueryTriggers::Collide);
    EXPECT_EQ(found.size(), 2u);
    // The volume is the one prop in reach, and it is a trigger, so nothing is left.
    EXPECT_TRUE(physics.OverlapSphere({7.5f, 0, 0}, 1.6f, LayerMask::Bit(kProp)).empty());
}

// A bullet of radius 0.3 that covers 3 units in a frame, across a wall 0.2 thick.
TEST_F(Corridor, SweepCatchesAFastBulletPassingAThinWall) {
    const Vector3 from{4.5f, 0, 0}, to{7.5f, 0, 0};
    // At the start the ball reaches 4.8, short of the wall at 5.9; at the end it begins at 7.2,
    // past 6.1. Neither end touches, so testing positions alone would miss the wall.
    EXPECT_TRUE(physics.OverlapSphere(from, 0.3f, LayerMask::Bit(kWall)).empty());
    EXPECT_TRUE(physics.OverlapSphere(to, 0.3f, LayerMask::Bit(kWall)).empty());
    RaycastHit hit;
    ASSERT_TRUE(physics.SweepSphere(from, to, 0.3f, LayerMask::Bit(kWall), hit));
    EXPECT_EQ(hit.Collider.Get(), wall);
    EXPECT_NEAR(hit.Distance, 1.1f, 1e-2f);  // the surface at 5.9 less the radius
    // The distance is how far the centre travels, to 5.6, while the point lies on the wall's
    // surface, one radius further on.
    EXPECT_NEAR(hit.Point.x, 5.9f, 1e-2f);
    EXPECT_NEAR(hit.Normal.x, -1.f, 1e-3f);
}

TEST_F(Corridor, SphereCastMissesWhatItsPathDoesNotTouch) {
    RaycastHit hit;
    // At height 1.4 the lowest part of the path is 1.1, above the prop's top at 0.5. At 0.7 it is
    // 0.4, which touches.
    EXPECT_FALSE(physics.SphereCast({0, 1.4f, 0}, 0.3f, kEast, 5.f, LayerMask::Bit(kProp), hit));
    EXPECT_TRUE(physics.SphereCast({0, 0.7f, 0}, 0.3f, kEast, 5.f, LayerMask::Bit(kProp), hit));
    EXPECT_EQ(hit.Collider.Get(), nearProp);
}

// The strike fan: 19 horizontal rays over +-135 degrees, straight first, then +15, -15, ...
TEST_F(PhysicsFixture, FanOfRaysFindsTargetsOnEitherSide) {
    Box("right", {2, 2.5f, 0}, {0.5f, 4, 0.5f}, kProp);
    Box("behindLeft", {-1.5f, 2.5f, -1.5f}, {0.5f, 4, 0.5f}, kProp);
    Box("straightBehind", {0, 2.5f, -2}, {0.5f, 4, 0.5f}, kProp);
    std::vector<std::string> found;
    std::vector<RaycastHit> hits;
    for (int i = 0; i < 19; ++i) {
        const int k = (i + 1) / 2;
        // Odd rays turn to the positive side and even ones to the negative: i = 1 gives k = 1 and
        // +15, i = 2 gives -15, i = 17 and 18 give k = 9 and +135 and -135.
        const float angle = 15.f * static_cast<float>(i % 2 ? k : -k);
        const Vector3 dir = math::AngleAxis(angle, math::Up) * math::Forward;
        physics.RaycastAll({0, 2.5f, 0}, dir, 3.f, LayerMask::Bit(kProp), hits);
        for (const auto& h : hits) {
            const std::string& n = h.Collider->GetGameObject().Name();
            // Keeps a target that several rays hit to one entry, in the order in which the fan
            // first met it.
            if (std::find(found.begin(), found.end(), n) == found.end()) found.push_back(n);
        }
    }
    // "right" lies 90 degrees off and "behindLeft" 135, so they are met in that order. The box
    // straight behind is 45 degrees beyond the fan's edge and no ray reaches it.
    EXPECT_EQ(found, (std::vector<std::string>{"right", "behindLeft"}));
}

}  // namespace
