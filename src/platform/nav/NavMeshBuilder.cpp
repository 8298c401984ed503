/*
 * Turns a map's triangles into the layer blobs that Detour's tile cache loads. Build works out the
 * tile grid from the geometry's bounds, then TileRasterizer runs the Recast steps tile by tile and
 * appends the layers to the shared NavMeshData. Two TriangleSets feed those steps, surfaces with
 * areas chosen by slope and obstacles with the null area; both point into the geometry, so it must
 * outlive the rasterizer. Origin and BoundsMax have to be set before the first tile is built, and
 * one failed tile discards the whole result.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavTileCompressor.h"

namespace hideout {

namespace {

// Most floors have one layer per tile; a ledge over a floor adds one. Recast allows at most 255.
constexpr int kMaxLayersPerTile = 32;

// Does not own the vertices or indices. Set both pointers before Prepare, and give Areas one entry
// per triangle before Rasterize.
struct TriangleSet {
    const std::vector<float>* Vertices = nullptr;
    const std::vector<int>* Indices = nullptr;
    std::vector<uint8_t> Areas;  // Recast area per triangle
    std::vector<float> Bounds;   // minX, minZ, maxX, maxZ per triangle

    // Caches each triangle's x,z box once, so that Rasterize can reject triangles for each tile
    // without reading the vertices. Height is left out because tiles divide only the ground plane.
    void Prepare() {
        const size_t n = Indices->size() / 3;
        Bounds.resize(n * 4);
        for (size_t t = 0; t < n; ++t) {
            float mnx = 1e30f, mnz = 1e30f, mxx = -1e30f, mxz = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const float* v = &(*Vertices)[static_cast<size_t>((*Indices)[t * 3 + k]) * 3];
                mnx = std::min(mnx, v[0]);
                mxx = std::max(mxx, v[0]);
                mnz = std::min(mnz, v[2]);
                mxz = std::max(mxz, v[2]);
            }
            Bounds[t * 4 + 0] = mnx;
            Bounds[t * 4 + 1] = mnz;
            Bounds[t * 4 + 2] = mxx;
            Bounds[t * 4 + 3] = mxz;
        }
    }

    // Rasterises the triangles that overlap the tile's box (x, z).
    bool Rasterize(rcContext& ctx, rcHeightfield& hf, const float* bmin, const float* bmax, int mergeThreshold,
                   std::vector<int>& scratchTris, std::vector<uint8_t>& scratchAreas) const {
        scratchTris.clear();
        scratchAreas.clear();
        const size_t n = Indices->size() / 3;
        for (size_t t = 0; t < n; ++t) {
            const float* b = &Bounds[t * 4];
            // Boxes that merely touch the tile still count as overlapping.
            if (b[0] > bmax[0] || b[2] < bmin[0] || b[1] > bmax[2] || b[3] < bmin[2]) continue;
            scratchTris.insert(scratchTris.end(), Indices->begin() + static_cast<long>(t * 3),
                               Indices->begin() + static_cast<long>(t * 3 + 3));
            scratchAreas.push_back(Areas[t]);
        }
        // A tile without triangles is a success that adds no spans.
        if (scratchAreas.empty()) return true;
        return rcRasterizeTriangles(&ctx, Vertices->data(), static_cast<int>(Vertices->size() / 3), scratchTris.data(),
                                    scratchAreas.data(), static_cast<int>(scratchAreas.size()), hf, mergeThreshold);
    }
};

// Walkable when the triangle is flat enough, whichever way it winds.
std::vector<uint8_t> SurfaceAreas(const NavGeometry& g, float maxSlopeDegrees) {
    const auto& v = g.SurfaceVertices();
    const auto& idx = g.SurfaceIndices();
    // The y part of a unit normal is the cosine of the slope, so a limit of 45 degrees needs at
    // least about 0.707.
    const float minUp = std::cos(maxSlopeDegrees * math::Deg2Rad);
    std::vector<uint8_t> out(idx.size() / 3, RC_NULL_AREA);
    for (size_t t = 0; t < out.size(); ++t) {
        const float* a = &v[static_cast<size_t>(idx[t * 3]) * 3];
        const float* b = &v[static_cast<size_t>(idx[t * 3 + 1]) * 3];
        const float* c = &v[static_cast<size_t>(idx[t * 3 + 2]) * 3];
        const Vector3 n =
            glm::cross(Vector3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Vector3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        const float len = glm::length(n);
        // Degenerate triangles have a near-zero normal and would spoil the division, so they keep
        // RC_NULL_AREA. That value is 0, which is why areas shift by one: game area 0 would
        // otherwise read as unwalkable.
        if (len > 1e-9f && std::abs(n.y) / len >= minUp - 1e-5f)
            out[t] = static_cast<uint8_t>(g.SurfaceAreas()[t] + 1);  // Recast area = game area + 1
    }
    return out;
}

// Holds the settings in cells and scratch buffers reused from tile to tile, so one instance must
// not build two tiles at once.
class TileRasterizer {
public:
    TileRasterizer(const NavGeometry& g, const NavBuildSettings& s, NavMeshData& out) : data(out) {
        surfaces.Vertices = &g.SurfaceVertices();
        surfaces.Indices = &g.SurfaceIndices();
        surfaces.Areas = SurfaceAreas(g, s.MaxSlope);
        surfaces.Prepare();
        obstacles.Vertices = &g.ObstacleVertices();
        obstacles.Indices = &g.ObstacleIndices();
        obstacles.Areas.assign(g.ObstacleIndices().size() / 3, RC_NULL_AREA);
        obstacles.Prepare();

        std::memset(&cfg, 0, sizeof cfg);
        cfg.cs = s.CellSize;
        cfg.ch = s.CellHeight;
        cfg.walkableSlopeAngle = s.MaxSlope;
        cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
        // Climb rounds down and height up, to err towards less walkable space. The 1e-4 absorbs
        // float error: a quotient of 2.99999 counts as 3 cells, not 2.
        cfg.walkableClimb = static_cast<int>(std::floor(s.MaxClimb / cfg.ch + 1e-4f));
        // Here the tolerance works the other way: 3.00001 stays 3, while 2.5 becomes 3.
        cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs - 1e-4f));
        cfg.tileSize = s.TileSize;
        cfg.borderSize = cfg.walkableRadius + 3;  // enough for erosion to see across tile edges
        cfg.width = cfg.tileSize + cfg.borderSize * 2;
        cfg.height = cfg.width;
    }

    // StoreLayer narrows layer sizes to single bytes. The check includes both borders: with a
    // border of 6, a tile size of 243 passes and 244 does not.
    bool Valid() const { return cfg.width <= 255 && cfg.tileSize > 0; }

    bool BuildTile(int tx, int tz) {
        const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        // Example: 48 cells of 0.2 with a border of 6 put tile 1 between 8.4 and 20.4 past the
        // origin, which is the 60 cells of cfg.width.
        float bmin[3] = {data.Origin.x + tx * tileWorld - border, data.Origin.y,
                         data.Origin.z + tz * tileWorld - border};
        float bmax[3] = {data.Origin.x + (tx + 1) * tileWorld + border, data.BoundsMax.y,
                         data.Origin.z + (tz + 1) * tileWorld + border};

        // No early return from here on: each step runs only while ok holds, so the frees at the
        // end are reached whichever step fails.
        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
        bool ok =
            hf && chf && layers && rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, bmin, bmax, cfg.cs, cfg.ch);
        // Surfaces first, obstacles after with no merge threshold: a solid's span then keeps its
        // null area even where it stands on a floor, so box tops never become walkable.
        ok = ok && surfaces.Rasterize(ctx, *hf, bmin, bmax, cfg.walkableClimb, scratchTris, scratchAreas);
        ok = ok && obstacles.Rasterize(ctx, *hf, bmin, bmax, 0, scratchTris, scratchAreas);
        if (ok) {
            // This filter can make spans walkable again, so it runs before the two that take away
            // ledges and spots with too little headroom.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
            // Erosion comes before the split because the layers copy the areas as they stand.
            // Passing borderSize keeps the border cells out of the stored layers.
            ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
                 rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
                 rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers);
        }
        // Testing ok first matters, since layers may be null after a failed allocation. Layers
        // past the limit are not stored.
        for (int i = 0; ok && i < std::min(layers->nlayers, kMaxLayersPerTile); ++i)
            ok = StoreLayer(tx, tz, i, layers->layers[i]);
        rcFreeHeightfieldLayerSet(layers);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightField(hf);
        return ok;
    }

private:
    bool StoreLayer(int tx, int tz, int index, const rcHeightfieldLayer& layer) {
        dtTileCacheLayerHeader header;
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = index;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        // Detour allocates the blob, header included, so it is copied into a vector and released
        // with dtFree.
        unsigned char* bytes = nullptr;
        int size = 0;
        const dtStatus st =
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &bytes, &size);
        if (dtStatusFailed(st)) return false;
        data.Layers.emplace_back(bytes, bytes + size);
        dtFree(bytes);
        return true;
    }

    NavMeshData& data;
    TriangleSet surfaces, obstacles;
    rcConfig cfg;
    rcContext ctx{false};
    NavTileCompressor compressor;
    std::vector<int> scratchTris;
    std::vector<uint8_t> scratchAreas;
};

}  // namespace

std::shared_ptr<const NavMeshData> NavMeshBuilder::Build(const NavGeometry& geometry,
                                                         const NavBuildSettings& settings) {
    if (geometry.Empty()) {
        Log::Error("NavMeshBuilder: no walkable surface to build a mesh from");
        return nullptr;
    }
    auto data = std::make_shared<NavMeshData>();
    data->Key = NavMeshData::MakeKey(geometry.Hash(), settings);
    data->Settings = settings;
    data->Links = geometry.Links();
    data->Origin = geometry.BoundsMin();
    data->BoundsMax = geometry.BoundsMax();
    // Room above the highest surface for the agent to stand.
    data->BoundsMax.y += settings.AgentHeight;
    int gw = 0, gh = 0;
    const float bmin[3] = {data->Origin.x, data->Origin.y, data->Origin.z};
    const float bmax[3] = {data->BoundsMax.x, data->BoundsMax.y, data->BoundsMax.z};
    rcCalcGridSize(bmin, bmax, settings.CellSize, &gw, &gh);
    // Rounds up to keep a partly filled last tile: 100 cells at a tile size of 48 give 147 / 48 =
    // 3 tiles.
    data->TilesX = (gw + settings.TileSize - 1) / settings.TileSize;
    data->TilesZ = (gh + settings.TileSize - 1) / settings.TileSize;

    TileRasterizer rasterizer(geometry, settings, *data);
    if (!rasterizer.Valid()) {
        Log::Error("NavMeshBuilder: tile size " + std::to_string(settings.TileSize) + " is too large for a layer");
        return nullptr;
    }
    // Layers end up ordered by z, then x, then layer index.
    for (int tz = 0; tz < data->TilesZ; ++tz)
        for (int tx = 0; tx < data->TilesX; ++tx)
            if (!rasterizer.BuildTile(tx, tz)) {
                Log::Error("NavMeshBuilder: Recast failed on tile " + std::to_string(tx) + "," + std::to_string(tz));
                return nullptr;
            }
    return data;
}

}  // namespace hideout
