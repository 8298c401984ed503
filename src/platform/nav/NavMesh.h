#pragma once
// A runtime navigation mesh: Detour's tiled mesh, fed by a tile cache that keeps every tile's
// layers so that obstacles can be carved in and out.
//
// Obstacle changes are queued (AddObstacle, RemoveObstacle) and carved by Flush(), which runs the
// tile cache until it is up to date; NavWorld flushes before anything reads the mesh, so a read
// never sees a half-carved state. Polygon flags are area bits: flag 1 << a for game area a.
#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavTileCompressor.h"

namespace hideout {

class NavMesh {
public:
    // Null (with an error line) when Detour refuses the data.
    static std::unique_ptr<NavMesh> Create(std::shared_ptr<const NavMeshData> data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& Detour() { return *navMesh; }
    const dtNavMesh& Detour() const { return *navMesh; }
    const NavMeshData& Data() const { return *data; }

    // A carving cylinder from `bottom` up `height`; 0 when the cache is full (error line).
    dtObstacleRef AddObstacle(const Vector3& bottom, float radius, float height);
    void RemoveObstacle(dtObstacleRef ref);
    // Carves every queued change into the tiles. True when some tile was rebuilt.
    bool Flush();
    int PendingChanges() const { return pending; }

    int TileCount() const;
    int PolygonCount() const;
    // Walkable polygons as triangles: three vertices each, and the game area of each triangle.
    void GetTriangles(std::vector<Vector3>& vertices, std::vector<int>& areas) const;

private:
    NavMesh() = default;
    bool Init(std::shared_ptr<const NavMeshData> d);

    std::shared_ptr<const NavMeshData> data;
    dtNavMesh* navMesh = nullptr;
    dtTileCache* tileCache = nullptr;
    NavTileCompressor compressor;
    dtTileCacheAlloc allocator;
    std::unique_ptr<dtTileCacheMeshProcess> process;
    int pending = 0;
};

}  // namespace hideout
