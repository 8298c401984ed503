/*
 * Stateless helpers that query an already built navigation mesh, load map text and turn collected
 * problems into a quit request, reporting failures through return values, the log and an optional
 * error list.
 */
#include "gameplay/common/MapChecks.h"

#include <cmath>
#include <cstdio>

#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/MapLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

std::string FormatPoint(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

MapReach WalkTo(NavWorld& nav, const Vector3& from, const Vector3& point, float tolerance, float beside) {
    NavMeshHit hit;
    if (!nav.SamplePosition(point, tolerance, NavArea::AllAreas, hit)) return MapReach::OffMesh;
    // Height is left out of this distance: a point 0.4 above the mesh passes with a `beside` of
    // 0.1, provided `tolerance` let the sample find the mesh at all.
    if (std::hypot(hit.Position.x - point.x, hit.Position.z - point.z) > beside) return MapReach::OffMesh;
    NavMeshPath path;
    // The path is asked for to the sampled position, not to the raw point, and one that stops
    // short of it counts as Unreachable.
    if (!nav.CalculatePath(from, hit.Position, NavArea::AllAreas, path) || path.Status != NavMeshPathStatus::Complete)
        return MapReach::Unreachable;
    return MapReach::Reachable;
}

std::optional<std::string> LoadMapText(World& world, const std::string& mapName, std::vector<std::string>* errors) {
    const std::string name = MapLoader::ResourceName(mapName);
    auto text = world.GetResources().LoadText(name);
    if (!text) {
        const std::string problem = name + ".json: no such map in " + world.GetResources().Root().string();
        Log::Error(problem);
        if (errors) errors->push_back(problem);
    }
    return text;
}

void RefuseMap(World& world, const std::string& what, const std::vector<std::string>& problems) {
    for (const std::string& p : problems) Log::Error(p);
    // RequestQuit is reached even with an empty list, so callers decide beforehand whether the map
    // is to be refused.
    world.Service<Application>().RequestQuit(
        StaticDataManagerZuro::BadDataExitCode,
        what + " cannot be played (" + std::to_string(problems.size()) + " problems, the log names each)");
}

}  // namespace hideout
