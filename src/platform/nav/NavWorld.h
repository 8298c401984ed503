#pragma once
// The navigation of a world: the current map's mesh, its crowd of agents and its obstacles, and
// the queries game code asks of them.
//
//     auto& nav = NavWorld::Of(world);
//     nav.Build(geometry);                      // once per map load; cached by the geometry's hash
//     NavMeshHit hit;
//     if (nav.SamplePosition(p, 10.f, NavArea::Mask(NavArea::Walkable), hit)) agent->SetDestination(hit.Position);
//
// The frame: agents move in the Update phase (hook order 0), after every component's Update, so
// destinations and Move() calls made in Update take effect in the same frame, and routines (a
// bot's jump over a link) and physics see the new positions. The step is the clock's DeltaTime
// (game time, already clamped to 0.1 s), clamped again by Simulate for direct calls, and split
// into sub-steps of at most MaxSubStep so a long frame neither tunnels nor scatters the crowd.
// Obstacle changes are carved before the crowd moves, before every query and agent placement,
// and at the end of the frame (LateUpdate phase, order 1000).
//
// One mesh at a time: Build replaces the previous one and re-places every enabled agent and
// obstacle on the new one.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;
class NavQuery;
struct NavMeshData;

class NavWorld : public WorldService {
public:
    static constexpr float MaxSubStep = 1.f / 30.f;  // seconds

    explicit NavWorld(World& world);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    static NavWorld& Of(World& world) { return world.Service<NavWorld>(); }

    // --- the mesh ------------------------------------------------------------------------------
    // Builds (or finds in the memory or disk cache) the mesh of `geometry`. False, with an error
    // line, when nothing walkable comes out; the previous mesh is then gone too.
    bool Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    void Clear();
    bool HasMesh() const { return mesh != nullptr; }
    NavBuildSource LastBuildSource() const { return source; }
    // Folder for cached meshes on disk; empty (the default) keeps them in memory only.
    void SetCacheFolder(std::string folder) { cacheFolder = std::move(folder); }
    const std::string& CacheFolder() const { return cacheFolder; }
    const NavBuildSettings& Settings() const { return settings; }

    // --- queries (see NavQuery); false without a mesh ------------------------------------------
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out);
    bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& out);
    bool Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& out);
    bool FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& out);
    // Path cost multiplier of an area (1 by default, 2 for Jump). Kept across builds.
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    // --- the frame -----------------------------------------------------------------------------
    // Moves every agent by `seconds` (what the phase hook runs each frame).
    void Simulate(float seconds);

    // --- debug ---------------------------------------------------------------------------------
    NavDebugCounts Counts() const;
    // The walkable polygons as triangles (three vertices each) and each triangle's area.
    void GetTriangles(std::vector<Vector3>& vertices, std::vector<int>& areas);

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    // Re-evaluates the obstacles on `object` (its agent was switched on or off).
    void RefreshObstaclesOf(const GameObject& object);
    void FlushObstacles();
    bool Install(std::shared_ptr<const NavMeshData> data);
    NavMesh* Mesh() { return mesh.get(); }
    NavQuery* Query() { return query.get(); }
    NavCrowd* Crowd() { return crowd.get(); }
    float FrameDeltaTime() const { return world.GetTime().DeltaTime(); }

    World& world;
    int updateHook = 0, flushHook = 0;
    NavBuildSettings settings;
    NavBuildSource source = NavBuildSource::None;
    std::string cacheFolder;
    float areaCosts[NavArea::Count];
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<NavQuery> query;
    std::unique_ptr<NavCrowd> crowd;
    std::vector<Handle<NavMeshAgent>> agents;  // enabled agents, in the order they were enabled
    std::vector<Handle<NavMeshObstacle>> obstacles;
};

}  // namespace hideout
