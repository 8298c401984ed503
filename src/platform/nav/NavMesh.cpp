/*
 * Builds a Detour navigation mesh from prepared tile layers and carves round obstacles into it
 * afterwards. Create runs Init, which sizes the tile cache and the mesh to match, loads the layers
 * and builds each tile; a failure there makes Create return null. MeshProcess finishes each tile
 * as it is built. AddObstacle and RemoveObstacle queue requests counted in `pending`, and the mesh
 * changes when Flush works them off. Area ids are stored in Detour one higher than ours, because
 * its tile cache keeps 0 for no area.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

namespace {

// Tiles are rebuilt one per tile-cache update; this bounds a flush that cannot finish.
constexpr int kMaxFlushSteps = 1 << 16;
// Stacked floors give one tile several layers. This is an average used to size the whole grid, so
// one tile may hold more if others hold fewer.
constexpr int kExpectedLayersPerTile = 4;

// Copies the highest set bit into all lower ones, then adds one: 5 becomes 4, then 7, then 8. The
// first decrement keeps exact powers as they are. 0 would wrap round to 0, so pass at least 1.
unsigned int NextPow2(unsigned int v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

// Rounds down, and is exact for the powers of two that NextPow2 returns: 512 gives 9.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1) ++r;
    return r;
}

// Gives every rebuilt tile its polygon flags (area bits) and the map's off-mesh links; Detour
// keeps, per tile, the links that start inside it.
class MeshProcess : public dtTileCacheMeshProcess {
public:
    // Flattens the links into parallel arrays, the layout Detour expects: entry i of each
    // describes link i, with six floats per link in `verts`.
    explicit MeshProcess(const std::vector<NavOffMeshLink>& links) {
        for (size_t i = 0; i < links.size(); ++i) {
            const NavOffMeshLink& l = links[i];
            verts.insert(verts.end(), {l.Start.x, l.Start.y, l.Start.z, l.End.x, l.End.y, l.End.z});
            radii.push_back(l.Radius);
            areas.push_back(static_cast<unsigned char>(l.Area + 1));
            // The area bit puts a link under the same masks as ground polygons; LinkFlag lets a
            // filter tell the two apart.
            flags.push_back(static_cast<unsigned short>((1u << l.Area) | NavArea::LinkFlag));
            dirs.push_back(l.Bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
            ids.push_back(static_cast<unsigned int>(i));
        }
    }

    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        // Rasterised spans end on the cell above a surface that lies on a cell boundary; lower
        // the tile by one cell so that polygons lie on such surfaces (floors, ledge tops).
        params->bmin[1] -= params->ch;
        params->bmax[1] -= params->ch;
        for (int i = 0; i < params->polyCount; ++i) {
            // Detour's own walkable value must be mapped first, or the clamp below would turn it
            // into the highest area id.
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = NavArea::Walkable + 1;
            // A stored 3 is area 2 and gets flag 4.
            const int area = std::clamp(polyAreas[i] - 1, 0, NavArea::Count - 1);
            polyFlags[i] = static_cast<unsigned short>(1u << area);
        }
        if (radii.empty()) return;
        // Detour receives pointers into this object's arrays, which stay unchanged after
        // construction, so they hold for each tile built later.
        params->offMeshConVerts = verts.data();
        params->offMeshConRad = radii.data();
        params->offMeshConAreas = areas.data();
        params->offMeshConFlags = flags.data();
        params->offMeshConDir = dirs.data();
        params->offMeshConUserID = ids.data();
        params->offMeshConCount = static_cast<int>(radii.size());
    }

private:
    std::vector<float> verts, radii;
    std::vector<unsigned char> areas, dirs;
    std::vector<unsigned short> flags;
    std::vector<unsigned int> ids;
};

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Create(std::shared_ptr<const NavMeshData> data) {
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    // When Init fails, the destructor releases whatever it had allocated.
    if (!data || !mesh->Init(std::move(data))) return nullptr;
    return mesh;
}

NavMesh::~NavMesh() {
    // Both calls accept null, so a mesh whose Init stopped early is fine here. The process object
    // is a member and is destroyed after this body, so it outlives the cache that points to it.
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(navMesh);
}

bool NavMesh::Init(std::shared_ptr<const NavMeshData> d) {
    data = std::move(d);
    const NavBuildSettings& s = data->Settings;
    // Must exist before the tile cache is initialised, which keeps the pointer and calls it for
    // each tile.
    process = std::make_unique<MeshProcess>(data->Links);

    const unsigned int slots =
        NextPow2(static_cast<unsigned int>(std::max(1, data->TilesX * data->TilesZ)) * kExpectedLayersPerTile);
    // Detour packs tile, polygon and a salt of at least 10 bits into a 32-bit reference, leaving
    // 22 to share. A 10 by 10 grid needs 400 slots, rounded to 512: 9 tile bits and 13 polygon
    // bits, or 8192 polygons per tile.
    const int tileBits = static_cast<int>(std::min(Log2(slots), 14u));
    const int polyBits = 22 - tileBits;

    dtTileCacheParams tc;
    std::memset(&tc, 0, sizeof tc);
    tc.orig[0] = data->Origin.x;
    tc.orig[1] = data->Origin.y;
    tc.orig[2] = data->Origin.z;
    tc.cs = s.CellSize;
    tc.ch = s.CellHeight;
    tc.width = s.TileSize;
    tc.height = s.TileSize;
    tc.walkableHeight = s.AgentHeight;
    tc.walkableRadius = s.AgentRadius;
    tc.walkableClimb = s.MaxClimb;
    tc.maxSimplificationError = s.EdgeMaxError;
    tc.maxTiles = data->TilesX * data->TilesZ * kExpectedLayersPerTile;
    tc.maxObstacles = s.MaxObstacles;

    dtNavMeshParams nm;
    std::memset(&nm, 0, sizeof nm);
    // Origin and tile size must equal the cache's, so that tile coordinates mean the same place in
    // both.
    std::memcpy(nm.orig, tc.orig, sizeof nm.orig);
    nm.tileWidth = static_cast<float>(s.TileSize) * s.CellSize;
    nm.tileHeight = nm.tileWidth;
    nm.maxTiles = 1 << tileBits;
    nm.maxPolys = 1 << polyBits;

    tileCache = dtAllocTileCache();
    navMesh = dtAllocNavMesh();
    if (!tileCache || !navMesh || dtStatusFailed(tileCache->init(&tc, &allocator, &compressor, process.get())) ||
        dtStatusFailed(navMesh->init(&nm))) {
        Log::Error("NavMesh: Detour could not set up the tile cache");
        return false;
    }
    for (const auto& layer : data->Layers) {
        // The free-data flag hands these bytes to the cache, which releases them with dtFree, so
        // they must be a dtAlloc copy and not the shared layer itself.
        auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.size()), DT_ALLOC_PERM));
        if (!bytes) return false;
        std::memcpy(bytes, layer.data(), layer.size());
        if (dtStatusFailed(
                tileCache->addTile(bytes, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // A refused tile was not taken over, so the copy is still ours to free.
            dtFree(bytes);
            Log::Error("NavMesh: a cached tile layer was refused (stale cache data?)");
            return false;
        }
    }
    // Runs after all layers are loaded, since one call builds every layer at its grid position.
    for (int tz = 0; tz < data->TilesZ; ++tz)
        for (int tx = 0; tx < data->TilesX; ++tx)
            if (dtStatusFailed(tileCache->buildNavMeshTilesAt(tx, tz, navMesh))) {
                Log::Error("NavMesh: tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed to build");
                return false;
            }
    return true;
}

// Returns 0 on failure. The new obstacle does not show in the mesh until Flush.
dtObstacleRef NavMesh::AddObstacle(const Vector3& bottom, float radius, float height) {
    const float pos[3] = {bottom.x, bottom.y, bottom.z};
    dtObstacleRef ref = 0;
    dtStatus st = tileCache->addObstacle(pos, radius, height, &ref);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        // The request queue is full: carve what is queued, then queue this one.
        Flush();
        st = tileCache->addObstacle(pos, radius, height, &ref);
    }
    // Reached with a failure when the obstacle slots are used up, which flushing the queue did not
    // cure or was not tried for.
    if (dtStatusFailed(st)) {
        Log::Error("NavMesh: no room for another obstacle (at most " + std::to_string(data->Settings.MaxObstacles) +
                   ")");
        return 0;
    }
    ++pending;
    return ref;
}

// Ignores 0, so the result of a failed AddObstacle may be passed in.
void NavMesh::RemoveObstacle(dtObstacleRef ref) {
    if (!ref) return;
    dtStatus st = tileCache->removeObstacle(ref);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        Flush();
        st = tileCache->removeObstacle(ref);
    }
    if (dtStatusSucceed(st)) ++pending;
}

// Returns whether there was anything to do, not whether it succeeded. The count is cleared after
// an error too, so the next call does nothing until another request is queued.
bool NavMesh::Flush() {
    if (pending == 0) return false;
    bool upToDate = false;
    for (int i = 0; i < kMaxFlushSteps && !upToDate; ++i)
        if (dtStatusFailed(tileCache->update(0.f, navMesh, &upToDate))) {
            Log::Error("NavMesh: a tile failed to rebuild around an obstacle");
            break;
        }
    pending = 0;
    return true;
}

int NavMesh::TileCount() const {
    int n = 0;
    const dtNavMesh& m = *navMesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // Links count as polygons in the header, so a tile with nothing but links is left out.
        // Unused tile slots have no header.
        if (t && t->header && t->header->polyCount > t->header->offMeshConCount) ++n;
    }
    return n;
}

int NavMesh::PolygonCount() const {
    int n = 0;
    const dtNavMesh& m = *navMesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // A tile with 10 polygons of which 2 are links adds 8.
        if (t && t->header) n += t->header->polyCount - t->header->offMeshConCount;
    }
    return n;
}

// Replaces the contents of both vectors: three vertices and one area per triangle, without sharing
// vertices.
void NavMesh::GetTriangles(std::vector<Vector3>& vertices, std::vector<int>& areas) const {
    vertices.clear();
    areas.clear();
    const dtNavMesh& m = *navMesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            auto vert = [&](int k) {
                const float* v = &t->verts[poly.verts[k] * 3];
                return Vector3{v[0], v[1], v[2]};
            };
            // Polygons are convex, so a fan from vertex 0 covers them: five vertices give (0,1,2),
            // (0,2,3) and (0,3,4).
            for (int k = 2; k < poly.vertCount; ++k) {
                vertices.push_back(vert(0));
                vertices.push_back(vert(k - 1));
                vertices.push_back(vert(k));
                areas.push_back(poly.getArea() - 1);
            }
        }
    }
}

}  // namespace hideout
