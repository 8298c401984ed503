#pragma once
// What a build produces and the caches keep: the tile-cache layers of every tile (uncompressed
// bytes as Detour's tile cache stores them), the grid they sit on, the settings they were built
// with and the off-mesh links (re-applied whenever a tile is rebuilt around an obstacle).
#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

struct NavMeshData {
    // Bumped whenever the layout of the cached bytes or the build pipeline changes.
    static constexpr uint32_t FormatVersion = 1;

    uint64_t Key = 0;  // geometry hash combined with the settings
    NavBuildSettings Settings;
    Vector3 Origin{0};  // minimum corner of the tile grid
    Vector3 BoundsMax{0};
    int TilesX = 0, TilesZ = 0;
    std::vector<NavOffMeshLink> Links;
    std::vector<std::vector<uint8_t>> Layers;  // one blob per tile layer, in build order

    // The cache key of geometry built with these settings.
    static uint64_t MakeKey(uint64_t geometryHash, const NavBuildSettings& settings);
};

}  // namespace hideout
