#pragma once
// Vocabulary of the navigation module: area ids and masks, build settings, off-mesh links, paths,
// query hits and debug counts.
//
// Areas: every walkable polygon and off-mesh link carries an area id in [0, NavArea::Count). A
// mask has bit i set for area i, so the game's "walkable only" mask is 1 (area 0) and
// NavArea::AllAreas (-1) accepts every area.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

namespace NavArea {
inline constexpr int Walkable = 0;     // floors, ramps
inline constexpr int NotWalkable = 1;  // reserved: never on a polygon, kept so ids match the editor's
inline constexpr int Jump = 2;         // the default area of off-mesh links
inline constexpr int Count = 15;       // area ids 0..14 (Detour's polygon flags are 16 bits)
// Flag bit set on off-mesh links besides their area bit, so a filter can leave links out.
inline constexpr unsigned short LinkFlag = 0x8000;
inline constexpr int AllAreas = -1;
constexpr int Mask(int area) { return 1 << area; }
}  // namespace NavArea

// How the mesh is built. The defaults fit the game's agents (radius 0.5, height 3) on maps with
// 3-wide doors and 1.2-wide lanes beside standing hiders: a 0.1 cell keeps a lane that narrow
// open after the walls are pushed in by the agent radius.
struct NavBuildSettings {
    float AgentRadius = 0.5f;    // metres; walls are pushed in by this much
    float AgentHeight = 3.f;     // metres of free space a walkable cell needs above it
    float MaxClimb = 0.6f;       // metres; steps up to this are walkable
    float MaxSlope = 45.f;       // degrees; steeper triangles are not walkable
    float CellSize = 0.1f;       // metres, horizontal voxel size
    float CellHeight = 0.1f;     // metres, vertical voxel size
    int TileSize = 48;           // cells per tile side (4.8 m with the default cell)
    float EdgeMaxLength = 12.f;  // metres; longer polygon edges are split
    float EdgeMaxError = 1.3f;   // cells; how far a simplified contour may leave the raster
    int RegionMinSize = 8;       // cells (side of a square); smaller islands are dropped
    int RegionMergeSize = 20;    // cells (side of a square); smaller regions merge into neighbours
    int MaxObstacles = 1024;     // carving obstacles alive at once
};

// A link the mesh cannot express by walking: a jump over a gap, onto or off a ledge. Both ends
// must lie within `Radius` of the mesh.
struct NavOffMeshLink {
    Vector3 Start{0};
    Vector3 End{0};
    float Radius = 0.5f;
    bool Bidirectional = true;
    int Area = NavArea::Jump;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// Result of a path query: the corners from start to end, off-mesh link ends included.
struct NavMeshPath {
    NavMeshPathStatus Status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> Corners;

    void Clear() {
        Status = NavMeshPathStatus::Invalid;
        Corners.clear();
    }
    // Sum of the straight distances between consecutive corners (0 with fewer than two).
    float Length() const;
};

// Result of SamplePosition, Raycast and FindClosestEdge.
struct NavMeshHit {
    Vector3 Position{0};
    Vector3 Normal{0};
    float Distance = std::numeric_limits<float>::infinity();
    int Mask = 0;  // area mask of the polygon hit (one bit)
    bool Hit = false;
};

// The link an agent is standing on (start and end on the mesh, without the agent's base offset).
struct OffMeshLinkData {
    bool Valid = false;
    Vector3 StartPos{0};
    Vector3 EndPos{0};
};

// Where the current mesh came from.
enum class NavBuildSource { None, Built, MemoryCache, DiskCache };

struct NavDebugCounts {
    int Agents = 0;          // agents placed in the crowd
    int Obstacles = 0;       // obstacles carving the mesh
    int Tiles = 0;           // navigation tiles holding polygons
    int Polygons = 0;        // walkable polygons (off-mesh links not counted)
    int PendingUpdates = 0;  // obstacle changes not yet carved into the tiles
};

}  // namespace hideout
