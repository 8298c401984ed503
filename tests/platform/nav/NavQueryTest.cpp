// Paths, nearest-point sampling, ray casts along the mesh and edge queries on the test map.
#include <gtest/gtest.h>

#include "NavFixture.h"

namespace hideout::test {
namespace {

using NavQueries = NavFixture;

// True when the segment a-b crosses the line x = wallX below z = endZ (through the free wall).
bool CrossesFreeWall(const Vector3& a, const Vector3& b) {
    const float x = NavTestMap::FreeWallX();
    if ((a.x - x) * (b.x - x) >= 0.f) return false;
    const float t = (x - a.x) / (b.x - a.x);
    return a.z + (b.z - a.z) * t < NavTestMap::FreeWallEndZ();
}

TEST_F(NavQueries, PathGoesRoundTheEndOfTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(NavTestMap::WestSpot(), NavTestMap::EastOfFreeWall(), kWalkable, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.Corners.size(), 3u);
    EXPECT_LT(Dist2D(path.Corners.front(), NavTestMap::WestSpot()), 0.05f);
    EXPECT_LT(Dist2D(path.Corners.back(), NavTestMap::EastOfFreeWall()), 0.05f);
    for (size_t i = 1; i + 1 < path.Corners.size(); ++i) {
        // Turning corners hug the wall's end: past it, within a metre of it.
        const Vector3& c = path.Corners[i];
        EXPECT_GT(c.z, NavTestMap::FreeWallEndZ());
        EXPECT_LT(c.z, NavTestMap::FreeWallEndZ() + 1.f);
        EXPECT_LT(std::abs(c.x - NavTestMap::FreeWallX()), 1.f);
    }
    for (size_t i = 1; i < path.Corners.size(); ++i)
        EXPECT_FALSE(CrossesFreeWall(path.Corners[i - 1], path.Corners[i]));
    // About 2 x (5 + 3) metres round the wall, not the 6 straight across.
    EXPECT_GT(path.Length(), 12.f);
    EXPECT_LT(path.Length(), 16.f);
}

TEST_F(NavQueries, PathToTheClosedBoothIsPartialAndEndsInsideTheHouse) {
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(NavTestMap::EastSpot(), NavTestMap::BoothCenter(), NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.Corners.empty());
    EXPECT_LT(path.Corners.back().x, NavTestMap::HouseMax().x);
    EXPECT_GT(path.Corners.back().x, NavTestMap::HouseMax().x - 1.5f);
}

TEST_F(NavQueries, PathFromOffTheMeshIsInvalid) {
    NavMeshPath path;
    EXPECT_FALSE(nav.CalculatePath({100.f, 0.f, 100.f}, NavTestMap::EastSpot(), NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.Corners.empty());
}

struct SampleCase {
    const char* Name;
    Vector3 Point;
    float MaxDistance;
    bool Found;
    float Distance;  // when found
};

TEST_F(NavQueries, SamplePositionUsesTrueDistance) {
    // Inside the free wall, 0.85 up: the mesh edge is about 0.65 to the side. The box of half
    // size 0.95 reaches it, the true distance (about 1.1) does not.
    const Vector3 inWall{NavTestMap::FreeWallX(), 0.85f, -3.f};
    const SampleCase cases[] = {
        {"on the floor", {5.f, 0.f, 0.f}, 0.5f, true, 0.f},
        {"one above the floor", {5.f, 1.f, 0.f}, 1.2f, true, 1.f},
        {"one above, radius too small", {5.f, 1.f, 0.f}, 0.9f, false, 0.f},
        {"box corner beyond the radius", inWall, 0.95f, false, 0.f},
        {"same point, radius enough", inWall, 1.3f, true, 1.1f},
        {"far from everything", {100.f, 0.f, 0.f}, 5.f, false, 0.f},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NavMeshHit hit;
        EXPECT_EQ(nav.SamplePosition(c.Point, c.MaxDistance, kWalkable, hit), c.Found);
        EXPECT_EQ(hit.Hit, c.Found);
        if (!c.Found) continue;
        EXPECT_NEAR(hit.Distance, c.Distance, 0.12f);
        EXPECT_NEAR(math::Distance(hit.Position, c.Point), hit.Distance, 1e-4f);
        EXPECT_EQ(hit.Mask, kWalkable);
    }
}

// A floor of two areas: walkable (0) on x < 10 and area 3 on x > 10.
struct NavAreas : ::testing::Test {
    static constexpr int kGrass = 3;
    World world;
    NavWorld& nav = NavWorld::Of(world);
    void SetUp() override {
        NavGeometry g;
        g.AddFloor(0.f, 0.f, 10.f, 6.f);
        g.AddFloor(10.f, 0.f, 20.f, 6.f, 0.f, kGrass);
        ASSERT_TRUE(nav.Build(g));
    }
};

TEST_F(NavAreas, MasksPickTheAreasThatCount) {
    const Vector3 onGrass{15.f, 0.f, 3.f};
    struct Case {
        int Mask;
        bool Found;
    } cases[] = {{kWalkable, false}, {NavArea::Mask(kGrass), true}, {NavArea::AllAreas, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        NavMeshHit hit;
        EXPECT_EQ(nav.SamplePosition(onGrass, 1.f, c.Mask, hit), c.Found);
        if (c.Found) {
            EXPECT_EQ(hit.Mask, NavArea::Mask(kGrass));
        }
    }
    NavMeshPath path;
    // Five metres from the nearest walkable polygon: no end to walk to.
    EXPECT_FALSE(nav.CalculatePath({5.f, 0.f, 3.f}, onGrass, kWalkable, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Invalid);
    ASSERT_TRUE(nav.CalculatePath({5.f, 0.f, 3.f}, onGrass, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
}

struct RayCase {
    const char* Name;
    Vector3 From, To;
    bool Blocked;
    Vector3 Expected;  // the hit, or the end when not blocked
};

TEST_F(NavQueries, RaycastStopsAtWallsAndPassesTheDoor) {
    const RayCase cases[] = {
        // The dividing wall at x = 0 is 0.3 thick; the mesh stops 0.5 short of its face.
        {"into the dividing wall", {-3.f, 0.f, -4.f}, {3.f, 0.f, -4.f}, true, {-0.65f, 0.f, -4.f}},
        {"through the door", {-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, false, {3.f, 0.f, 0.f}},
        {"into the free wall", NavTestMap::WestSpot(), NavTestMap::EastOfFreeWall(), true, {-6.65f, 0.f, -3.f}},
        {"starting off the mesh", {100.f, 0.f, 0.f}, {101.f, 0.f, 0.f}, true, {100.f, 0.f, 0.f}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NavMeshHit hit;
        EXPECT_EQ(nav.Raycast(c.From, c.To, NavArea::AllAreas, hit), c.Blocked);
        EXPECT_EQ(hit.Hit, c.Blocked);
        EXPECT_LT(Dist2D(hit.Position, c.Expected), 0.15f);
    }
}

TEST_F(NavQueries, ClosestEdgeIsTheNearestWallLessTheAgentRadius) {
    NavMeshHit hit;
    ASSERT_TRUE(nav.FindClosestEdge({-11.f, 0.f, -3.f}, NavArea::AllAreas, hit));
    // The west wall's face is at x = -11.85; the mesh ends 0.5 inside it.
    EXPECT_NEAR(hit.Position.x, -11.35f, 0.12f);
    EXPECT_NEAR(hit.Distance, 0.35f, 0.12f);
    EXPECT_GT(hit.Normal.x, 0.9f);
}

TEST_F(NavQueries, QueriesWithoutAMeshFindNothing) {
    nav.Clear();
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 5.f, NavArea::AllAreas, hit));
    EXPECT_FALSE(nav.Raycast({0, 0, 0}, {1, 0, 0}, NavArea::AllAreas, hit));
    EXPECT_FALSE(nav.FindClosestEdge({0, 0, 0}, NavArea::AllAreas, hit));
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 0}, NavArea::AllAreas, path));
}

}  // namespace
}  // namespace hideout::test
