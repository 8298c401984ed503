// Mesh building from the test map, the off-mesh link to the ledge, caching and debug output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "NavFixture.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"

namespace hideout::test {
namespace {

using NavBuild = NavFixture;

TEST_F(NavBuild, TestMapHasPolygonsAndTrianglesInsideItsBounds) {
    const NavDebugCounts counts = nav.Counts();
    EXPECT_GT(counts.Tiles, 0);
    EXPECT_GT(counts.Polygons, 0);
    std::vector<Vector3> verts;
    std::vector<int> areas;
    // The list is flat, with three vertices per triangle and one area per triangle, and no index
    // buffer.
    nav.GetTriangles(verts, areas);
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(verts.size(), areas.size() * 3);
    for (const Vector3& v : verts) {
        EXPECT_GE(v.x, -12.f);
        EXPECT_LE(v.x, 18.f);
        EXPECT_LE(v.y, NavTestMap::LedgeHeight() + 0.3f);
    }
    for (int a : areas) EXPECT_EQ(a, NavArea::Walkable);
}

TEST_F(NavBuild, LedgeIsReachedOnlyThroughTheLink) {
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(NavTestMap::EastSpot(), NavTestMap::LedgeTop(), NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
    bool passesStart = false, passesEnd = false;
    for (const Vector3& c : path.Corners) {
        // The flags gather over all corners, so this proves that the path touches both ends of the
        // link, not in which order.
        passesStart |= math::Distance(c, NavTestMap::LinkStart()) < 0.6f;
        passesEnd |= math::Distance(c, NavTestMap::LinkEnd()) < 0.6f;
    }
    EXPECT_TRUE(passesStart && passesEnd);
    EXPECT_NEAR(path.Corners.back().y, NavTestMap::LedgeHeight(), 0.2f);

    // Walking only: the ledge's sides are too high to climb.
    ASSERT_TRUE(nav.CalculatePath(NavTestMap::EastSpot(), NavTestMap::LedgeTop(), kWalkable, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Partial);
    // The partial path ends down on the floor rather than on the ledge.
    EXPECT_LT(path.Corners.back().y, 0.2f);
}

TEST_F(NavBuild, ObstacleTopsAreNotWalkable) {
    // The 2-high box prop at (4, -3) and the 4.5-high walls: nothing to stand on up there.
    NavMeshHit hit;
    // The reach of 0.5 m keeps the floor, 2 m below, out of the search, so a hit could only come
    // from the top of the box.
    EXPECT_FALSE(nav.SamplePosition({4.f, 2.f, -3.f}, 0.5f, NavArea::AllAreas, hit));
    EXPECT_FALSE(nav.SamplePosition({0.f, 4.5f, -4.f}, 0.5f, NavArea::AllAreas, hit));
    // The counter-check: the same reach does find a surface that can be stood on.
    EXPECT_TRUE(nav.SamplePosition(NavTestMap::LedgeTop(), 0.5f, NavArea::AllAreas, hit));
}

TEST(NavCache, SameGeometryIsBuiltOnceThenFoundInMemory) {
    // The memory cache belongs to the process, not to a world. Other tests build this same
    // geometry, so without clearing it the first build could already be a cache hit.
    NavMeshCache::ClearMemory();
    {
        World w;
        ASSERT_TRUE(NavWorld::Of(w).Build(NavTestMap::Geometry()));
        EXPECT_EQ(NavWorld::Of(w).LastBuildSource(), NavBuildSource::Built);
    }
    // The first world is gone by now, so the hit shows that the cached mesh outlives the world
    // that built it.
    World w;
    NavWorld& nav = NavWorld::Of(w);
    ASSERT_TRUE(nav.Build(NavTestMap::Geometry()));
    EXPECT_EQ(nav.LastBuildSource(), NavBuildSource::MemoryCache);

    NavGeometry changed = NavTestMap::Geometry();
    changed.AddObstacleBox({-3.f, 1.f, 4.f}, {1.f, 2.f, 1.f});
    ASSERT_TRUE(nav.Build(changed));
    EXPECT_EQ(nav.LastBuildSource(), NavBuildSource::Built);

    // The geometry is the cached one again; a changed setting alone has to lead to a new build.
    NavBuildSettings wider;
    wider.AgentRadius = 0.6f;
    ASSERT_TRUE(nav.Build(NavTestMap::Geometry(), wider));
    EXPECT_EQ(nav.LastBuildSource(), NavBuildSource::Built);
}

TEST(NavCache, DiskCacheSurvivesTheProcessCacheAndIgnoresDamagedFiles) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("hideout-nav-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const NavGeometry geometry = NavTestMap::Geometry();
    // Has to use the default settings, as Build does below, or the key would name a different
    // file.
    const uint64_t key = NavMeshData::MakeKey(geometry.Hash(), NavBuildSettings{});
    World w;
    NavWorld& nav = NavWorld::Of(w);
    nav.SetCacheFolder(folder.string());

    NavMeshCache::ClearMemory();
    ASSERT_TRUE(nav.Build(geometry));
    EXPECT_EQ(nav.LastBuildSource(), NavBuildSource::Built);
    const std::string file = NavMeshCache::FilePath(folder.string(), key);
    ASSERT_TRUE(std::filesystem::exists(file));
    const int polygons = nav.Counts().Polygons;

    // The memory cache would otherwise answer first and the file would not be read.
    NavMeshCache::ClearMemory();
    ASSERT_TRUE(nav.Build(geometry));
    EXPECT_EQ(nav.LastBuildSource(), NavBuildSource::DiskCache);
    EXPECT_EQ(nav.Counts().Polygons, polygons);

    // Cut short: ignored, rebuilt and rewritten whole.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    NavMeshCache::ClearMemory();
    ASSERT_TRUE(nav.Build(geometry));
    EXPECT_EQ(nav.LastBuildSource(), NavBuildSource::Built);
    NavMeshCache::ClearMemory();
    // A disk hit here proves that the rebuild replaced the halved file; had it been left as it
    // was, this would be Built again.
    ASSERT_TRUE(nav.Build(geometry));
    EXPECT_EQ(nav.LastBuildSource(), NavBuildSource::DiskCache);
    std::filesystem::remove_all(folder);
}

TEST(NavCache, EmptyGeometryFailsWithAnErrorAndLeavesNoMesh) {
    World w;
    NavWorld& nav = NavWorld::Of(w);
    // A good mesh comes first, so that the failed build can be seen to remove it rather than keep
    // the old one in use.
    ASSERT_TRUE(nav.Build(NavTestMap::Geometry()));
    LogCapture log;
    NavGeometry empty;
    // Geometry with an obstacle and no floor: it is not literally empty, but nothing in it can be
    // walked on.
    empty.AddObstacleBox({0, 1, 0}, {1, 2, 1});
    EXPECT_FALSE(nav.Build(empty));
    EXPECT_TRUE(log.ContainsError("no walkable surface"));
    EXPECT_FALSE(nav.HasMesh());
    NavMeshPath path;
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 0}, NavArea::AllAreas, path));
}

}  // namespace
}  // namespace hideout::test
