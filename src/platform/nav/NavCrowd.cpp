/*
 * Runs a Detour crowd and keeps extra facts beside it in arrays indexed by the crowd's agent slot.
 * Agent parameters pass through ToDetour, which turns priority into steering settings and the area
 * mask into a filter slot, before the crowd sees them. Update steps the crowd, notes which slot
 * each neighbour number stands for, then resolves contacts. GapToArrivedAt reads those notes, so
 * its answer dates from the last Update. After a failed setup the crowd is null, so check Valid
 * before using the rest.
 */
#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQuery.h"

namespace hideout {

namespace {

// The largest agent radius the crowd plans for (its neighbour grid and placement box).
constexpr float kMaxAgentRadius = 2.f;
// Detour's avoidance presets 0 to 3 are overwritten, one per band; priority / 25 picks among them.
constexpr int kPriorityBands = 4;

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, const NavQuery& costs) : costSource(costs) {
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(MaxAgents, kMaxAgentRadius, &mesh.Detour())) {
        Log::Error("NavCrowd: Detour could not set up the crowd");
        dtFreeCrowd(crowd);
        crowd = nullptr;
        return;
    }
    // The crowd hands its query out as const, but movePosition in Update needs a mutable one.
    query = const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery());
    for (int b = 0; b < kPriorityBands; ++b) {
        dtObstacleAvoidanceParams p;
        // From the second round on this copies the already changed preset 0, which does no harm
        // because each field changed below is set again for every band.
        std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof p);
        p.velBias = 0.5f;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        // Band 0 gets 0.8 s, collision weight 1 and side weight 0.25; band 3 gets 2.6 s, 2.5 and
        // 1.
        p.horizTime = 0.8f + 0.6f * static_cast<float>(b);
        p.weightToi = 1.f + 0.5f * static_cast<float>(b);
        p.weightSide = 0.25f + 0.25f * static_cast<float>(b);
        crowd->setObstacleAvoidanceParams(b, &p);
    }
    // Slot 0 is reserved for all areas without links, because FilterSlot and Filter fall back to
    // it.
    slotMasks[0] = NavArea::AllAreas;
    slotLinks[0] = false;
    slotsUsed = 1;
    RefreshFilters();
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd); }

// Finds the slot of an equal mask and link pair or fills the next one. Slots are not given back,
// so the limit counts distinct pairs over the crowd's whole life.
unsigned char NavCrowd::FilterSlot(int areaMask, bool links) {
    for (int i = 0; i < slotsUsed; ++i)
        if (slotMasks[i] == areaMask && slotLinks[i] == links) return static_cast<unsigned char>(i);
    if (slotsUsed == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Error("NavCrowd: more than 16 distinct area masks; mask " + std::to_string(areaMask) +
                   " walks on every area");
        return 0;
    }
    dtQueryFilter* f = crowd->getEditableFilter(slotsUsed);
    costSource.FillFilter(areaMask, *f, links);
    slotMasks[slotsUsed] = areaMask;
    slotLinks[slotsUsed] = links;
    return static_cast<unsigned char>(slotsUsed++);
}

const dtQueryFilter* NavCrowd::Filter(int index) {
    const dtCrowdAgent* ag = crowd->getAgent(index);
    return crowd->getFilter(ag ? ag->params.queryFilterType : 0);
}

void NavCrowd::RefreshFilters() {
    for (int i = 0; i < slotsUsed; ++i) costSource.FillFilter(slotMasks[i], *crowd->getEditableFilter(i), slotLinks[i]);
}

// Negative priorities steer like 0 here. Priority 50 with radius 0.5 gives t = 0.505, a neighbour
// range of about 5.5, a separation weight of about 1.76 and band 2.
dtCrowdAgentParams NavCrowd::ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d;
    std::memset(&d, 0, sizeof d);
    const int priority = std::clamp(p.Priority, 0, 99);
    const float t = static_cast<float>(priority) / 99.f;
    d.radius = p.Radius;
    d.height = p.Height;
    d.maxSpeed = std::max(0.f, p.Speed);
    d.maxAcceleration = std::max(0.f, p.Acceleration);
    d.collisionQueryRange = p.Radius * (6.f + 10.f * t);
    d.pathOptimizationRange = p.Radius * 30.f;
    d.separationWeight = 0.5f + 2.5f * t;
    d.obstacleAvoidanceType = static_cast<unsigned char>(std::min(kPriorityBands - 1, priority / 25));
    d.queryFilterType = FilterSlot(p.AreaMask, p.Links);
    d.updateFlags = p.Steering ? (DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO)
                               : 0;
    return d;
}

int NavCrowd::Add(const Vector3& position, const NavAgentParams& params) {
    const dtCrowdAgentParams d = ToDetour(params);
    const float pos[3] = {position.x, position.y, position.z};
    const int index = crowd->addAgent(pos, &d);
    if (index < 0) {
        Log::Error("NavCrowd: the crowd is full (" + std::to_string(MaxAgents) + " agents)");
        return -1;
    }
    ++count;
    // Capped only at the top: Update needs the negative values to break ties.
    priorities[index] = std::min(params.Priority, 99);
    // Slots are reused, so a new agent must not inherit an arrival.
    arrived[index] = false;
    return index;
}

// Ignores the -1 of a failed Add. Remove each agent once, since the count drops on every call with
// an index.
void NavCrowd::Remove(int index) {
    if (index < 0) return;
    crowd->removeAgent(index);
    arrived[index] = false;
    --count;
}

void NavCrowd::SetParams(int index, const NavAgentParams& params) {
    const dtCrowdAgentParams d = ToDetour(params);
    crowd->updateAgentParameters(index, &d);
    priorities[index] = std::min(params.Priority, 99);
}

void NavCrowd::Update(float dt) {
    crowd->update(dt, nullptr);
    // Neighbours are numbered in the list of active agents, not by slot.
    dtCrowdAgent* active[MaxAgents];
    const int n = crowd->getActiveAgents(active, MaxAgents);
    const dtCrowdAgent* first = crowd->getAgent(0);
    activeCount = n;
    // Agents sit in one array, so the pointer difference is the slot.
    for (int i = 0; i < n; ++i) activeSlots[i] = static_cast<int>(active[i] - first);
    for (int i = 0; i < n; ++i) {
        const dtCrowdAgent* a = active[i];
        // Only a moving agent clears its way; one standing still is walked round like any other.
        if (a->state != DT_CROWDAGENT_STATE_WALKING || dtVlenSqr(a->vel) < 0.01f) continue;
        for (int k = 0; k < a->nneis; ++k) {
            if (a->neis[k].idx < 0 || a->neis[k].idx >= n) continue;
            dtCrowdAgent* b = active[a->neis[k].idx];
            // Each touching pair can turn up from both sides, but at most one side ranks first.
            // With 10 against 50 the 50 is pushed; with 50 against 50 neither is.
            const int pa = priorities[a - first], pb = priorities[b - first];
            // Equal impatient agents (negative priorities) are ranked by slot, so one goes first.
            const bool aFirst = pa < pb || (pa == pb && pa < 0 && a < b);
            if (!aFirst || b->params.maxSpeed <= 0.f || b->state != DT_CROWDAGENT_STATE_WALKING) continue;
            float d[3];
            dtVsub(d, b->npos, a->npos);
            d[1] = 0.f;
            const float len = dtVlen(d);
            const float minDist = a->params.radius + b->params.radius;
            if (len >= minDist || len < 1e-4f) continue;
            float target[3];
            // Places b exactly minDist from a: with radii of 0.5 and centres 0.6 apart, d is
            // scaled by 1 / 0.6 and b moves 0.4. The length check above avoids dividing by almost
            // zero.
            dtVmad(target, a->npos, d, minDist / len);
            target[1] = b->npos[1];
            // Moving through the corridor keeps b on the mesh and its path in step with its
            // position; a wall may stop it short of the target.
            b->corridor.movePosition(target, query, crowd->getFilter(b->params.queryFilterType));
            dtVcopy(b->npos, b->corridor.getPos());
        }
    }
}

void NavCrowd::SetArrived(int index, const Vector3& goal) {
    if (index < 0 || index >= MaxAgents) return;
    arrived[index] = true;
    arrivedGoal[index] = goal;
}

void NavCrowd::ClearArrived(int index) {
    if (index >= 0 && index < MaxAgents) arrived[index] = false;
}

float NavCrowd::GapToArrivedAt(int index, const Vector3& goal, float sameGoal) {
    float best = std::numeric_limits<float>::infinity();
    const dtCrowdAgent* a = crowd->getAgent(index);
    if (!a || !a->active) return best;
    for (int k = 0; k < a->nneis; ++k) {
        const int idx = a->neis[k].idx;
        if (idx < 0 || idx >= activeCount) continue;
        const int slot = activeSlots[idx];
        // The arrival flag is read by slot, so an agent removed since the last step no longer
        // counts.
        if (slot == index || !arrived[slot] || math::Distance(arrivedGoal[slot], goal) > sameGoal) continue;
        const dtCrowdAgent* b = crowd->getAgent(slot);
        const float gap =
            std::hypot(b->npos[0] - a->npos[0], b->npos[2] - a->npos[2]) - a->params.radius - b->params.radius;
        // Centres 1.3 apart with radii of 0.5 leave a gap of 0.3; at 0.8 the discs overlap and the
        // gap is 0.
        best = std::min(best, std::max(0.f, gap));
    }
    return best;
}

}  // namespace hideout
