/*
 * Derives the cache key by folding the format version and each build setting into the geometry
 * hash.
 */
#include "platform/nav/NavMeshData.h"

#include <cstring>

namespace hideout {

uint64_t NavMeshData::MakeKey(uint64_t geometryHash, const NavBuildSettings& s) {
    uint64_t h = geometryHash ^ 0x9E3779B97F4A7C15ull;
    auto mix = [&h](uint32_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    auto mixFloat = [&mix](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    };
    // A new format version changes the keys, and with them the file names, so older files are no
    // longer looked up.
    mix(FormatVersion);
    for (float f : {s.AgentRadius, s.AgentHeight, s.MaxClimb, s.MaxSlope, s.CellSize, s.CellHeight, s.EdgeMaxLength,
                    s.EdgeMaxError})
        mixFloat(f);
    for (int i : {s.TileSize, s.RegionMinSize, s.RegionMergeSize, s.MaxObstacles}) mix(static_cast<uint32_t>(i));
    return h;
}

}  // namespace hideout
