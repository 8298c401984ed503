#pragma once
// The crowd all agents of a mesh share (Detour's crowd), with what the crowd has no notion of:
//
// Avoidance priority. The crowd treats every pair alike; we approximate "lower value = more
// important, the less important one gives way" through each agent's own parameters, which scale
// with its priority p in [0, 99] (t = p / 99):
//   - avoidance preset: one of four bands (p / 25); an important band looks 0.8 s ahead with weak
//     side and collision weights, so it keeps its line and reacts late; the least important looks
//     2.6 s ahead with strong weights and swerves early;
//   - neighbour range radius * (6 + 10 t) and separation weight 0.5 + 2.5 t: a less important
//     agent notices others from farther and keeps more distance.
//   - contact: the crowd pushes two touching agents apart half way each; afterwards the less
//     important one is pushed out of a moving more important one entirely (along the mesh), so an
//     important agent walks through a jam in a narrow lane instead of deadlocking in it.
// Two agents of one priority share an encounter evenly. An important agent is not blind to a less
// important one: it still steers a little, and still gets half of the crowd's contact push.
//
// Arrivals: each slot may record the goal its agent has arrived at, so an agent can tell that a
// neighbour it touches has arrived where it is going (NavMeshAgent settles on that contact).
//
// Area masks become query filters: the crowd has 16 filter slots, handed out per distinct mask
// (and per "may cross links": agents that cross by hand plan without links, see NavMeshAgent).
#include <DetourCrowd.h>

#include "platform/core/MathTypes.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class NavMesh;
class NavQuery;

struct NavAgentParams {
    // 0 (most important) .. 99; below 0 only for agents breaking a jam (see NavMeshAgent).
    float Radius = 0.5f;
    float Height = 3.f;
    float Speed = 3.5f;
    float Acceleration = 8.f;
    int Priority = 50;
    int AreaMask = NavArea::AllAreas;
    // Whether the crowd may path over off-mesh links (and slide the agent across them).
    bool Links = false;
    // Off while the agent rests: no avoidance or separation nudges, so it stays exactly still.
    bool Steering = true;

    bool operator==(const NavAgentParams&) const = default;
};

class NavCrowd {
public:
    static constexpr int MaxAgents = 256;

    NavCrowd(NavMesh& mesh, const NavQuery& costs);  // `costs` outlives the crowd
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool Valid() const { return crowd != nullptr; }
    // -1 (with an error line) when the crowd is full.
    int Add(const Vector3& position, const NavAgentParams& params);
    void Remove(int index);
    void SetParams(int index, const NavAgentParams& params);
    dtCrowd& Detour() { return *crowd; }
    dtCrowdAgent* Agent(int index) { return crowd->getEditableAgent(index); }
    const dtQueryFilter* Filter(int index);
    dtNavMeshQuery* Query() { return query; }
    // One crowd step, then contact made one-sided (see the top of this file).
    void Update(float dt);
    // Re-reads the area costs of the mesh query into every filter slot.
    void RefreshFilters();
    int Count() const { return count; }
    // The goal the agent in `index` has arrived at (SetArrived), or none (ClearArrived, removal).
    void SetArrived(int index, const Vector3& goal);
    void ClearArrived(int index);
    // The gap (metres between the discs, 0 when they overlap) from the agent in `index` to the
    // nearest neighbour that has arrived at a goal within `sameGoal` of `goal`; +infinity when none
    // is near. Neighbours are those of the last crowd step.
    float GapToArrivedAt(int index, const Vector3& goal, float sameGoal);

private:
    unsigned char FilterSlot(int areaMask, bool links);
    dtCrowdAgentParams ToDetour(const NavAgentParams& p);

    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    const NavQuery& costSource;
    int slotMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE];
    bool slotLinks[DT_CROWD_MAX_QUERY_FILTER_TYPE];
    int slotsUsed = 0;
    int priorities[MaxAgents];
    bool arrived[MaxAgents] = {};
    Vector3 arrivedGoal[MaxAgents];
    // The crowd's active agents of the last step by their neighbour numbers: slot of each.
    int activeSlots[MaxAgents];
    int activeCount = 0;
    int count = 0;
};

}  // namespace hideout
