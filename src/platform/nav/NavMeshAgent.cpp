/*
 * Carries out an agent's commands and answers questions about its path by keeping its own state in
 * step with one slot in the Detour crowd. Placing snaps the agent to the mesh and gives it a slot.
 * A destination then becomes a crowd move request, cut short at the first off-mesh link unless
 * links are crossed automatically. A link or an unplacement gives the slot up, so the crowd may be
 * read only while the agent is in walking mode. Obstacle changes are flushed before a point is
 * looked up, because carving can replace the polygons a reference names.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQuery.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {

// A path with more corners than this is measured in a straight line from the last one found to the
// target.
constexpr int kMaxRemainingCorners = 32;
// At a radius of 0.5 m, 64 steps cover 32 m; a longer Move takes steps longer than the radius.
constexpr int kMaxMoveSteps = 64;
constexpr int kMaxRoutePolys = 512;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Clears the actual, desired and avoidance-adjusted velocities together, since one left over could
// set the agent drifting again.
void ZeroMotion(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
}

// True between a move request and its answer. It does not tell a first search from a replan;
// callers read targetReplan for that.
bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Code that skips the null test relies on the agent holding a crowd slot, which Place gives only
// when a NavWorld exists.
NavWorld* NavMeshAgent::Nav() const { return GetWorld().FindService<NavWorld>(); }

// Builds the crowd settings from the public fields and the current state, so state must be changed
// before this is called. A stall of 2 s gives priority -1 - 4 = -5 and one of 2.5 s gives -6, both
// ahead of the 0 to 99 range. Steering is off while the agent rests, brakes or drives its own last
// stretch.
NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.Radius = Radius;
    p.Height = Height;
    p.Speed = Speed;
    p.Acceleration = Acceleration;
    // Impatient agents rank above everyone, the longer stalled first.
    p.Priority = state.V.Impatient ? -1 - static_cast<int>(state.V.StallTime * 2.f) : AvoidancePriority;
    p.AreaMask = AreaMask;
    p.Links = AutoTraverseOffMeshLink;
    p.Steering = !state.V.Resting && !state.V.Stopped && !state.V.FinalApproach;
    return p;
}

// --- lifecycle ----------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
    NavWorld& nav = NavWorld::Of(GetWorld());
    nav.AddAgent(*this);
    nav.RefreshObstaclesOf(GetGameObject());  // our own obstacle stops carving first
    state.V.PlaceErrorLogged = false;
    Place(GetTransform().Position() - Vector3{0, BaseOffset, 0}, false);
}

// Unplace leaves HasDestination alone so that Place can keep a path, so it is cleared separately
// here. Obstacles are refreshed after the agent is removed, as one on the same object may carve
// again.
void NavMeshAgent::OnDisable() {
    NavWorld* nav = Nav();
    if (!nav) return;
    Unplace();
    state.V.HasDestination = false;
    nav->RemoveAgent(*this);
    nav->RefreshObstaclesOf(GetGameObject());
}

// Looks for the mesh point before giving up the old slot, so a failed search leaves a walking
// agent where it was. The error is logged once until PlaceErrorLogged is cleared, since PreFrame
// may try again frame after frame.
bool NavMeshAgent::Place(const Vector3& point, bool keepPath) {
    State& s = state.V;
    NavWorld* nav = Nav();
    if (!nav || !nav->Crowd() || !IsActiveAndEnabled()) return false;
    nav->FlushObstacles();
    Vector3 nearest;
    if (!nav->Query()->Nearest(point, AreaMask, nearest)) {
        if (!s.PlaceErrorLogged)
            Log::Error("NavMeshAgent '" + GetGameObject().Name() + "': no navigation mesh near (" +
                       std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z) + ")");
        s.PlaceErrorLogged = true;
        return false;
    }
    Unplace();
    const bool keep = keepPath && s.HasDestination;
    s.HasDestination = keep;
    // Must follow Unplace, which sets Resting, and precede Params, which derives Steering from it.
    s.Resting = !keep;
    s.Pushed = Params();
    s.Index = nav->Crowd()->Add(nearest, s.Pushed);
    if (s.Index < 0) return false;
    s.Mode = AgentMode::Walking;
    // Read back from the crowd, so both sides start from the same point.
    s.Position = V(nav->Crowd()->Agent(s.Index)->npos);
    // Needs the new Index and walking mode, because the request goes to that crowd slot.
    if (keep) RequestDestination();
    return true;
}

// Also works without a slot, as after TakeLink. HasDestination and Stopped survive, so a new
// placement can resume the path or stay stopped.
void NavMeshAgent::Unplace() {
    State& s = state.V;
    NavWorld* nav = Nav();
    if (s.Index >= 0 && nav && nav->Crowd()) nav->Crowd()->Remove(s.Index);
    s.Index = -1;
    s.Mode = AgentMode::Unplaced;
    s.Velocity = Vector3{0};
    s.ApproachingLink = s.FinalApproach = s.Arrived = false;
    s.Link = OffMeshLinkData{};
    s.Resting = true;
}

// --- commands -----------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& target, float goalRadius) {
    State& s = state.V;
    NavWorld* nav = Nav();
    if (s.Mode == AgentMode::Unplaced || !nav || !nav->Query()) {
        Log::Error("NavMeshAgent '" + GetGameObject().Name() + "': SetDestination needs an agent on a mesh");
        return false;
    }
    nav->FlushObstacles();
    Vector3 snapped;
    if (!nav->Query()->Nearest(target, AreaMask, snapped)) return false;
    s.HasDestination = true;
    s.DestinationPos = snapped;
    // A negative radius becomes 0, which turns the goal volume test off.
    s.GoalRadius = std::max(0.f, goalRadius);
    s.Arrived = false;
    s.Partial = false;
    // At zero, the first request the crowd gives up is repeated at once.
    s.RetryIn = 0.f;
    if (s.Mode == AgentMode::OnLink) return true;  // taken up at the link's end
    RequestDestination();
    return true;
}

// Starts a fresh leg towards DestinationPos; used for new destinations, retries, resuming after a
// stop and the far side of a link. The caller must hold a valid crowd slot. The destination is
// looked up again because its polygon may have changed since it was snapped.
void NavMeshAgent::RequestDestination() {
    State& s = state.V;
    NavWorld* nav = Nav();
    s.ApproachingLink = s.FinalApproach = s.Arrived = false;
    nav->Crowd()->ClearArrived(s.Index);
    s.BlockStall = 0.f;
    s.BlockBest = std::numeric_limits<float>::infinity();
    s.Link = OffMeshLinkData{};
    // Infinity makes the first finite distance measured count as progress, so stall timing starts
    // from there.
    s.ProgressBest = std::numeric_limits<float>::infinity();
    s.StallTime = s.ProgressClock = 0.f;
    s.Impatient = false;
    SetResting(false);
    Vector3 target;
    dtPolyRef ref = nav->Query()->Nearest(s.DestinationPos, AreaMask, target);
    if (ref && !AutoTraverseOffMeshLink) RouteToFirstLink(ref, target);
    const float p[3] = {target.x, target.y, target.z};
    // While stopped, no request is sent; SetStopped(false) calls this again. A missing polygon or
    // a refused request leaves the agent resting with its destination kept.
    if (!ref || (!s.Stopped && !nav->Crowd()->Detour().requestMoveTarget(s.Index, ref, p))) SetResting(true);
}

// The crowd plans these agents without links, so it never crosses one by itself. The whole route
// is planned here; when it uses a link, the crowd's target becomes the link's start.
void NavMeshAgent::RouteToFirstLink(dtPolyRef& ref, Vector3& target) {
    State& s = state.V;
    NavWorld& nav = *Nav();
    NavQuery& query = *nav.Query();
    const dtCrowdAgent* ag = nav.Crowd()->Agent(s.Index);
    dtQueryFilter filter;
    // The final true lets this search use links, unlike the crowd's own planning for this agent.
    query.FillFilter(AreaMask, filter, true);
    const float end[3] = {target.x, target.y, target.z};
    dtPolyRef path[kMaxRoutePolys];
    int n = 0;
    // On failure ref and target stay as they were, so the crowd is asked for the destination
    // itself.
    if (dtStatusFailed(query.Detour().findPath(ag->corridor.getFirstPoly(), ref, ag->npos, end, &filter, path, &n,
                                               kMaxRoutePolys)))
        return;
    const dtNavMesh& mesh = query.Mesh();
    // Starts at 1 because a link's end points are ordered by the polygon it is entered from,
    // path[i - 1].
    for (int i = 1; i < n; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh.getTileAndPolyByRef(path[i], &tile, &poly)) ||
            poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
            continue;
        float a[3], b[3];
        if (dtStatusFailed(mesh.getOffMeshConnectionPolyEndPoints(path[i - 1], path[i], a, b))) return;
        s.ApproachingLink = true;
        s.Link = {true, V(a), V(b)};
        // The crowd's goal becomes the ground polygon just before the link. For a path A, B, link,
        // C the target is the link's start on B; C is planned after the crossing.
        ref = path[i - 1];
        target = V(a);
        return;
    }
}

// On a link only the flags change: the agent stays there until CompleteOffMeshLink, which then
// places it without a path. When walking, a Link left from an approach is dropped by AfterStep.
void NavMeshAgent::ResetPath() {
    State& s = state.V;
    s.HasDestination = false;
    s.ApproachingLink = s.FinalApproach = s.Arrived = false;
    if (s.Mode == AgentMode::Walking) {
        Nav()->Crowd()->ClearArrived(s.Index);
        Nav()->Crowd()->Detour().resetMoveTarget(s.Index);
        SetResting(true);
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    state.V.PlaceErrorLogged = false;
    state.V.HasDestination = false;
    if (!Place(position, false)) return false;
    // Writes the transform and records the written position together, so PreFrame does not take
    // the jump for a move from outside.
    WriteTransform();
    return true;
}

void NavMeshAgent::Move(const Vector3& offset) {
    State& s = state.V;
    NavWorld* nav = Nav();
    if (s.Mode != AgentMode::Walking || !nav) {
        Log::Error("NavMeshAgent '" + GetGameObject().Name() + "': Move needs an agent walking on a mesh");
        return;
    }
    nav->FlushObstacles();
    NavCrowd& crowd = *nav->Crowd();
    dtCrowdAgent* ag = crowd.Agent(s.Index);
    const dtQueryFilter* filter = crowd.Filter(s.Index);
    if (!crowd.Query()->isValidPolyRef(ag->corridor.getFirstPoly(), filter)) {
        // Its tile was just rebuilt around an obstacle: find its polygon again.
        Vector3 nearest;
        const dtPolyRef ref = nav->Query()->Nearest(s.Position, AreaMask, nearest);
        if (!ref) return;
        const float p[3] = {nearest.x, nearest.y, nearest.z};
        ag->corridor.reset(ref, p);
        dtVcopy(ag->npos, p);
    }
    const Vector3 from = V(ag->npos);
    // A surface move looks for the best point within a circle round the step; in steps no longer
    // than the agent's radius that circle cannot reach round a wall.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(glm::length(offset) / std::max(Radius, 0.1f))), 1, kMaxMoveSteps);
    // With a radius of 0.5 m, an offset of 1.2 m gives ceil(2.4) = 3 steps of 0.4 m. Each starts
    // where the last one ended, so distance lost to a wall is not made up. A zero offset still
    // runs one step.
    for (int i = 1; i <= steps; ++i) {
        const Vector3 to = V(ag->npos) + offset / static_cast<float>(steps);
        const float target[3] = {to.x, to.y, to.z};
        ag->corridor.movePosition(target, crowd.Query(), filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
    }
    // Moving extends the corridor back to its old target. Without a destination it is cut to the
    // current polygon so that no trail builds up.
    if (!s.HasDestination) ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
    s.Position = V(ag->npos);
    s.Moved = true;
    // AfterStep uses this polygon to pin an agent without a destination where Move left it.
    s.MovedRef = ag->corridor.getFirstPoly();
    const float dt = nav->FrameDeltaTime();
    // Uses the distance really covered, so a mover held by a wall shows others no false speed.
    s.MoveVelocity = dt > 0.f ? (s.Position - from) / dt : Vector3{0};
    WriteTransform();
}

// The flag is stored in any mode and read when the next leg is requested. The zero velocity
// request replaces the crowd's move target, so resuming has to plan the path again.
void NavMeshAgent::SetStopped(bool stopped) {
    State& s = state.V;
    if (s.Stopped == stopped) return;
    s.Stopped = stopped;
    if (s.Mode != AgentMode::Walking) return;
    NavCrowd& crowd = *Nav()->Crowd();
    if (stopped) {
        const float zero[3] = {0, 0, 0};
        crowd.Detour().requestMoveVelocity(s.Index, zero);  // brake at Acceleration
        s.FinalApproach = false;
    } else if (s.HasDestination && !s.Arrived) {
        RequestDestination();
    }
}

// Sets the velocity the crowd's next step starts from; steering then carries on from it. A resting
// agent still reports zero.
void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    State& s = state.V;
    if (s.Mode != AgentMode::Walking) return;
    dtCrowdAgent* ag = Nav()->Crowd()->Agent(s.Index);
    const float v[3] = {velocity.x, velocity.y, velocity.z};
    dtVcopy(ag->vel, v);
    dtVcopy(ag->nvel, v);
    s.Velocity = s.Resting ? Vector3{0} : velocity;
}

void NavMeshAgent::CompleteOffMeshLink() {
    State& s = state.V;
    if (s.Mode != AgentMode::OnLink) {
        Log::Error("NavMeshAgent '" + GetGameObject().Name() + "': CompleteOffMeshLink while not on a link");
        return;
    }
    // Copied first, because Link is cleared before Place runs.
    const Vector3 end = s.Link.EndPos;
    // If Place fails, the agent is then plainly off the mesh instead of on a link that is no
    // longer known.
    s.Mode = AgentMode::Unplaced;
    s.Link = OffMeshLinkData{};
    if (!Place(end, true)) return;
    WriteTransform();
}

// --- state --------------------------------------------------------------------------------------

Vector3 NavMeshAgent::DesiredVelocity() const {
    const State& s = state.V;
    if (s.Mode != AgentMode::Walking || s.Resting) return Vector3{0};
    return V(Nav()->Crowd()->Agent(s.Index)->dvel);
}

Vector3 NavMeshAgent::Destination() const { return state.V.HasDestination ? state.V.DestinationPos : state.V.Position; }

Vector3 NavMeshAgent::NextPosition() const {
    if (state.V.Mode == AgentMode::Unplaced) return GetTransform().Position();
    return state.V.Position + Vector3{0, BaseOffset, 0};
}

// A replan still counts as having a path, since the old corridor is in use meanwhile. A stopped
// agent has no crowd target, so its remaining corridor is the evidence instead.
bool NavMeshAgent::HasPath() const {
    const State& s = state.V;
    if (!s.HasDestination || s.Mode == AgentMode::Unplaced) return false;
    if (s.Mode == AgentMode::OnLink || s.Arrived || s.ApproachingLink || s.FinalApproach) return true;
    const dtCrowdAgent* ag = Nav()->Crowd()->Agent(s.Index);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID || (ag->targetReplan && Pending(ag->targetState)) ||
           (s.Stopped && ag->corridor.getPathCount() > 0);
}

// True only for a first search; a replan is reported by HasPath, so the two do not overlap there.
bool NavMeshAgent::PathPending() const {
    const State& s = state.V;
    if (!s.HasDestination || s.Mode != AgentMode::Walking || s.Stopped) return false;
    const dtCrowdAgent* ag = Nav()->Crowd()->Agent(s.Index);
    return Pending(ag->targetState) && !ag->targetReplan;
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    if (!HasPath()) return NavMeshPathStatus::Invalid;
    return state.V.Partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

// Covers both kinds of crossing: one driven by the game, with no crowd slot, and one the crowd
// slides the agent across.
bool NavMeshAgent::IsOnOffMeshLink() const {
    const State& s = state.V;
    if (s.Mode == AgentMode::OnLink) return true;
    return s.Mode == AgentMode::Walking && Nav()->Crowd()->Agent(s.Index)->state == DT_CROWDAGENT_STATE_OFFMESH;
}

OffMeshLinkData NavMeshAgent::CurrentOffMeshLinkData() const {
    return IsOnOffMeshLink() ? state.V.Link : OffMeshLinkData{};
}

// Picks its measure by phase. For a link, 2 m to its start, 3 m across and 5 m on to the
// destination give 10 m; the last part ignores walls.
float NavMeshAgent::RemainingDistance() {
    State& s = state.V;
    if (!s.HasDestination || s.Mode == AgentMode::Unplaced) return 0.f;
    if (s.Arrived) return math::Distance(s.Position, s.PathEnd);
    if (s.Mode == AgentMode::OnLink || s.ApproachingLink)
        return math::Distance(s.Position, s.Link.StartPos) + math::Distance(s.Link.StartPos, s.Link.EndPos) +
               math::Distance(s.Link.EndPos, s.DestinationPos);
    if (s.FinalApproach) return math::Distance(s.Position, s.FinalPoint);
    if (PathPending()) return std::numeric_limits<float>::infinity();
    NavCrowd& crowd = *Nav()->Crowd();
    dtCrowdAgent* ag = crowd.Agent(s.Index);
    if (ag->corridor.getPathCount() == 0) return std::numeric_limits<float>::infinity();
    float verts[kMaxRemainingCorners * 3];
    unsigned char flags[kMaxRemainingCorners];
    dtPolyRef polys[kMaxRemainingCorners];
    const int n =
        ag->corridor.findCorners(verts, flags, polys, kMaxRemainingCorners, crowd.Query(), crowd.Filter(s.Index));
    float sum = 0.f;
    Vector3 at = s.Position;
    for (int i = 0; i < n; ++i) {
        sum += math::Distance(at, V(&verts[i * 3]));
        at = V(&verts[i * 3]);
    }
    // Closes the gap when no corner was found or the corner limit cut the path short.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) sum += math::Distance(at, V(ag->corridor.getTarget()));
    if (n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) sum += math::Distance(at, s.DestinationPos);
    return sum;
}

// --- the frame (driven by NavWorld) -------------------------------------------------------------

void NavMeshAgent::SetResting(bool resting) {
    State& s = state.V;
    s.Resting = resting;
    if (resting) s.Velocity = Vector3{0};
    if (s.Mode != AgentMode::Walking) return;
    NavCrowd& crowd = *Nav()->Crowd();
    if (resting) ZeroMotion(*crowd.Agent(s.Index));
    PushParams();
}

// Sends settings only when they differ from the last ones sent. PreFrame calls it for walking
// agents, which is how edits to the public fields reach the crowd. Needs a valid Index.
void NavMeshAgent::PushParams() {
    State& s = state.V;
    const NavAgentParams p = Params();
    if (p == s.Pushed) return;
    Nav()->Crowd()->SetParams(s.Index, p);
    s.Pushed = p;
}

void NavMeshAgent::Arrive(const Vector3& pathEnd) {
    State& s = state.V;
    s.Arrived = true;
    s.FinalApproach = false;
    s.Impatient = false;
    s.PathEnd = pathEnd;
    // Registers the goal, not the path's end, because neighbours compare their own destinations
    // with it to settle by contact.
    Nav()->Crowd()->SetArrived(s.Index, s.DestinationPos);
    Nav()->Crowd()->Detour().resetMoveTarget(s.Index);
    SetResting(true);
}

// Hands the agent over to the game: PostFrame writes the transform only in walking mode, so this
// is the last write until the crossing is completed. Link and the destination are kept for
// CompleteOffMeshLink.
void NavMeshAgent::TakeLink() {
    State& s = state.V;
    WriteTransform();  // where it stands on the link
    NavCrowd& crowd = *Nav()->Crowd();
    crowd.Remove(s.Index);
    s.Index = -1;
    s.Mode = AgentMode::OnLink;
    s.ApproachingLink = s.FinalApproach = false;
    s.Velocity = Vector3{0};
}

}  // namespace hideout
