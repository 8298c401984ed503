#pragma once
// Builds the tile-cache layers of a map with Recast: per tile, rasterise the surfaces (walkable
// where flat enough) and then the obstacles (never walkable), filter ledges and low ceilings,
// push the walkable area in by the agent radius, split the result into height layers and store
// each layer for Detour's tile cache. Runtime meshes (NavMesh) are made from the result.
#include <memory>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshData.h"

namespace hideout {

class NavMeshBuilder {
public:
    // Null (with an error line) when the geometry is empty or Recast fails.
    static std::shared_ptr<const NavMeshData> Build(const NavGeometry& geometry, const NavBuildSettings& settings);
};

}  // namespace hideout
