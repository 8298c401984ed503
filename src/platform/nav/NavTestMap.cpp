#include "platform/nav/NavTestMap.h"

namespace hideout {

namespace {

constexpr float kWallHeight = 4.5f;
constexpr float kWallThickness = 0.3f;

// A wall along x (from x0 to x1 at z) or along z (from z0 to z1 at x), standing on y = 0.
void WallX(NavGeometry& g, float x0, float x1, float z) {
    g.AddObstacleBox({(x0 + x1) * 0.5f, kWallHeight * 0.5f, z},
                     {x1 - x0 + kWallThickness, kWallHeight, kWallThickness});
}

void WallZ(NavGeometry& g, float z0, float z1, float x) {
    g.AddObstacleBox({x, kWallHeight * 0.5f, (z0 + z1) * 0.5f},
                     {kWallThickness, kWallHeight, z1 - z0 + kWallThickness});
}

}  // namespace

NavGeometry NavTestMap::Geometry() {
    NavGeometry g;
    // The house: two rooms joined by a door.
    g.AddFloor(-12.f, -6.f, 12.f, 6.f);
    WallX(g, -12.f, 12.f, -6.f);
    WallX(g, -12.f, 12.f, 6.f);
    WallZ(g, -6.f, 6.f, -12.f);
    WallZ(g, -6.f, 6.f, 12.f);
    WallZ(g, -6.f, -DoorHalfWidth(), DividingWallX());
    WallZ(g, DoorHalfWidth(), 6.f, DividingWallX());
    // The free wall in the west room.
    WallZ(g, -6.f, FreeWallEndZ(), FreeWallX());
    // The ledge, its top reached only by the link.
    g.AddSurfaceBox({9.f, LedgeHeight() * 0.5f, 4.25f}, {6.f, LedgeHeight(), 3.5f});
    g.AddOffMeshLink({LinkStart(), LinkEnd(), 0.5f, true, NavArea::Jump});
    // Box props.
    g.AddObstacleBox({4.f, 1.f, -3.f}, {1.5f, 2.f, 1.5f});
    g.AddObstacleBox({-9.5f, 0.75f, 0.5f}, {1.2f, 1.5f, 1.2f}, 30.f);
    g.AddObstacleBox({8.f, 1.f, -3.5f}, {1.f, 2.f, 1.f});
    // The booth: closed on all sides.
    g.AddFloor(14.f, -2.f, 18.f, 2.f);
    WallX(g, 14.f, 18.f, -2.f);
    WallX(g, 14.f, 18.f, 2.f);
    WallZ(g, -2.f, 2.f, 14.f);
    WallZ(g, -2.f, 2.f, 18.f);
    return g;
}

}  // namespace hideout
