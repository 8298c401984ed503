/*
 * Owns the current mesh with its query and crowd, and tracks agents and obstacles through handles.
 * Build gets mesh data from memory, disk or the builder, and Install swaps it in and puts the
 * registered components back on it. Simulate then advances obstacles and agents together in
 * sub-steps. Obstacle changes queue up in the mesh until FlushObstacles applies them, so the code
 * here flushes before it reads or moves on the mesh.
 */
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavQuery.h"

namespace hideout {

namespace {

// Returns a snapshot without dead handles, so a loop over it stays valid if a component is added
// to or removed from the list meanwhile.
template <class T>
std::vector<T*> Alive(const std::vector<Handle<T>>& handles) {
    std::vector<T*> out;
    out.reserve(handles.size());
    for (const auto& h : handles)
        if (T* p = h.Get()) out.push_back(p);
    return out;
}

// Also sweeps out handles whose object is gone.
template <class T>
void Erase(std::vector<Handle<T>>& handles, const T* item) {
    handles.erase(
        std::remove_if(handles.begin(), handles.end(), [item](const Handle<T>& h) { return !h || h == item; }),
        handles.end());
}

}  // namespace

NavWorld::NavWorld(World& w) : world(w) {
    for (float& c : areaCosts) c = 1.f;
    areaCosts[NavArea::Jump] = 2.f;
    updateHook = world.AddPhaseHook(
        Phase::Update, [this] { Simulate(FrameDeltaTime()); }, 0);
    flushHook = world.AddPhaseHook(
        Phase::LateUpdate, [this] { FlushObstacles(); }, 1000);
}

NavWorld::~NavWorld() {
    // The hooks capture `this`, so they must go before the world can call them again.
    world.RemovePhaseHook(updateHook);
    world.RemovePhaseHook(flushHook);
    // The crowd was built on the query and the mesh, and the query on the mesh, so they are
    // released in the reverse order.
    crowd.reset();
    query.reset();
    mesh.reset();
}

// --- the mesh ---------------------------------------------------------------------------------

bool NavWorld::Build(const NavGeometry& geometry, const NavBuildSettings& buildSettings) {
    // The key covers the settings as well as the geometry, so the same map with another cell size
    // is not taken from the cache.
    const uint64_t key = NavMeshData::MakeKey(geometry.Hash(), buildSettings);
    NavBuildSource from = NavBuildSource::MemoryCache;
    std::shared_ptr<const NavMeshData> data = NavMeshCache::FindInMemory(key);
    if (!data) {
        from = NavBuildSource::DiskCache;
        data = NavMeshCache::Load(cacheFolder, key);
        if (data) NavMeshCache::StoreInMemory(data);
    }
    if (!data) {
        from = NavBuildSource::Built;
        data = NavMeshBuilder::Build(geometry, buildSettings);
        if (data) {
            NavMeshCache::StoreInMemory(data);
            if (!cacheFolder.empty()) NavMeshCache::Save(cacheFolder, *data);
        }
    }
    // A failed build also ends here with no mesh: Clear drops the old one, or whatever Install had
    // set up before it failed.
    if (!data || !Install(std::move(data))) {
        Clear();
        return false;
    }
    // Set after Install, whose own Clear resets it to None.
    source = from;
    return true;
}

void NavWorld::Clear() {
    for (NavMeshAgent* a : Alive(agents)) a->Unplace();
    // The stored reference and crowd index belong to the mesh and crowd about to be destroyed;
    // kept, they would point at unrelated entries in the next ones. The components stay
    // registered, so Install can add them again.
    for (NavMeshObstacle* o : Alive(obstacles)) o->state.V = {};
    crowd.reset();
    query.reset();
    mesh.reset();
    source = NavBuildSource::None;
}

bool NavWorld::Install(std::shared_ptr<const NavMeshData> data) {
    Clear();
    // Read before `data` is moved into the mesh.
    settings = data->Settings;
    mesh = NavMesh::Create(std::move(data));
    if (mesh) {
        query = std::make_unique<NavQuery>(*mesh);
        // A new query starts with its own default costs, so those set earlier are copied in.
        for (int a = 0; a < NavArea::Count; ++a) query->SetAreaCost(a, areaCosts[a]);
        crowd = query->Valid() ? std::make_unique<NavCrowd>(*mesh, *query) : nullptr;
    }
    if (!mesh || !crowd || !crowd->Valid()) {
        Log::Error("NavWorld: the navigation mesh could not be set up");
        return false;
    }
    // Obstacles are carved before the agents are placed, so that no agent is put on ground that is
    // about to be cut away.
    for (NavMeshObstacle* o : Alive(obstacles)) o->Refresh(*this);
    FlushObstacles();
    for (NavMeshAgent* a : Alive(agents)) {
        a->state.V.PlaceErrorLogged = false;
        // The transform sits BaseOffset above the mesh: at y = 1 with an offset of 1, the agent is
        // placed at y = 0.
        a->Place(a->GetTransform().Position() - Vector3{0, a->BaseOffset, 0}, false);
    }
    return true;
}

// --- queries ----------------------------------------------------------------------------------

bool NavWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out) {
    // Reset even without a mesh, so a reused result does not keep old corners. The other queries
    // do the same with their hit.
    out.Clear();
    if (!query) return false;
    FlushObstacles();
    return query->CalculatePath(from, to, areaMask, out);
}

bool NavWorld::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& out) {
    out = NavMeshHit{};
    if (!query) return false;
    FlushObstacles();
    return query->SamplePosition(point, maxDistance, areaMask, out);
}

bool NavWorld::Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& out) {
    out = NavMeshHit{};
    if (!query) return false;
    FlushObstacles();
    return query->Raycast(from, to, areaMask, out);
}

bool NavWorld::FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& out) {
    out = NavMeshHit{};
    if (!query) return false;
    FlushObstacles();
    return query->FindClosestEdge(point, areaMask, out);
}

void NavWorld::SetAreaCost(int area, float cost) {
    // The negated test also refuses NaN. Costs below 1 are refused because Detour's search
    // estimates the remaining cost by straight distance; cheaper ground would break that estimate
    // and the route found might not be the cheapest.
    if (area < 0 || area >= NavArea::Count || !(cost >= 1.f)) {
        Log::Error("NavWorld: area cost needs an area id in [0, 15) and a cost of at least 1");
        return;
    }
    areaCosts[area] = cost;
    // The array above outlives a rebuild; the live query and the crowd's filters hold costs of
    // their own and are updated too.
    if (query) query->SetAreaCost(area, cost);
    if (crowd) crowd->RefreshFilters();
}

// 0 marks an unknown area; SetAreaCost cannot store it.
float NavWorld::GetAreaCost(int area) const { return area >= 0 && area < NavArea::Count ? areaCosts[area] : 0.f; }

// --- the frame --------------------------------------------------------------------------------

void NavWorld::Simulate(float seconds) {
    if (!crowd) return;
    // std::clamp would let NaN through, so any value that is not finite becomes 0 first.
    const float dt = std::clamp(std::isfinite(seconds) ? seconds : 0.f, 0.f, FrameClock::MaximumDeltaTime);
    FlushObstacles();
    const std::vector<NavMeshObstacle*> obs = Alive(obstacles);
    for (NavMeshObstacle* o : obs) o->Tick(*this, dt);
    // Applies what the ticks have just changed, so the crowd moves on the updated mesh.
    FlushObstacles();
    const std::vector<NavMeshAgent*> list = Alive(agents);
    for (NavMeshAgent* a : list) a->PreFrame();
    // With no time passed the crowd stands still, but PreFrame and PostFrame still run.
    if (dt > 0.f) {
        // 0.05 s gives 1.5, so two steps of 0.025 s. The small subtraction keeps rounding from
        // turning 0.1 s into four steps instead of three, and max keeps a tiny dt from giving zero
        // steps and a division by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(dt / MaxSubStep - 1e-4f)));
        const float h = dt / static_cast<float>(steps);
        for (int s = 0; s < steps; ++s) {
            for (NavMeshAgent* a : list) a->BeforeStep(h);
            crowd->Update(h);
            // Obstacles standing in the crowd are members that the update can shift, so they are
            // pinned after every sub-step, not once a frame.
            for (NavMeshObstacle* o : obs) o->Pin(*this);
            for (NavMeshAgent* a : list) a->AfterStep(h);
        }
    }
    for (NavMeshAgent* a : list) a->PostFrame(dt);
}

void NavWorld::FlushObstacles() {
    // The end-of-frame hook also runs while there is no mesh.
    if (mesh) mesh->Flush();
}

// --- registration -----------------------------------------------------------------------------

void NavWorld::AddAgent(NavMeshAgent& agent) {
    // Removing first keeps a component from being listed twice; adding it again moves it to the
    // end.
    Erase(agents, &agent);
    agents.emplace_back(&agent);
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) { Erase(agents, &agent); }

void NavWorld::AddObstacle(NavMeshObstacle& obstacle) {
    Erase(obstacles, &obstacle);
    obstacles.emplace_back(&obstacle);
}

void NavWorld::RemoveObstacle(NavMeshObstacle& obstacle) { Erase(obstacles, &obstacle); }

void NavWorld::RefreshObstaclesOf(const GameObject& object) {
    // An object may carry several obstacles, so the loop goes on after a match.
    for (NavMeshObstacle* o : Alive(obstacles))
        if (&o->GetGameObject() == &object) o->Refresh(*this);
}

// --- debug ------------------------------------------------------------------------------------

NavDebugCounts NavWorld::Counts() const {
    // Nothing is flushed here, so PendingUpdates shows the queue as it stands. Obstacles standing
    // in the crowd are counted along with the carving ones.
    NavDebugCounts c;
    for (const auto& h : agents)
        if (h && h->IsOnNavMesh()) ++c.Agents;
    for (const auto& h : obstacles)
        if (h && (h->IsCarving() || h->state.V.CrowdIndex >= 0)) ++c.Obstacles;
    if (mesh) {
        c.Tiles = mesh->TileCount();
        c.Polygons = mesh->PolygonCount();
        c.PendingUpdates = mesh->PendingChanges();
    }
    return c;
}

void NavWorld::GetTriangles(std::vector<Vector3>& vertices, std::vector<int>& areas) {
    vertices.clear();
    areas.clear();
    if (!mesh) return;
    // Flushed first so the triangles show the latest cuts.
    FlushObstacles();
    mesh->GetTriangles(vertices, areas);
}

}  // namespace hideout
