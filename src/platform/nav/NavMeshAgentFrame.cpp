// NavMeshAgent, the part NavWorld drives every frame: before and after each crowd step, and the
// transform written at the end of the frame.
#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavQuery.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {

// An agent that gets no closer to its end than this over kFinalStallSeconds stops short.
constexpr float kProgressEpsilon = 0.01f;
constexpr float kFinalStallSeconds = 0.5f;
constexpr float kProgressCheckSeconds = 0.5f;
constexpr float kProgressGain = 0.25f;  // metres closer that count as progress
constexpr float kImpatientSeconds = 2.f;
// Braking never goes below this share of the speed, so the last centimetres take no time.
constexpr float kMinBrakeFraction = 0.25f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

float Dist2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

void ZeroMotion(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
}

}  // namespace

void NavMeshAgent::PreFrame() {
    State& s = state.V;
    if (s.Mode != AgentMode::Walking) return;
    NavCrowd& crowd = *Nav()->Crowd();
    const dtCrowdAgent* ag = crowd.Agent(s.Index);
    const Vector3 here = GetTransform().Position();
    if (ag->state == DT_CROWDAGENT_STATE_INVALID ||
        (UpdatePosition && s.Written && math::Distance(here, s.WrittenPos) > 1e-3f)) {
        // Moved from outside (or lost its polygon): go where the transform is, keep the path.
        if (Place(here - Vector3{0, BaseOffset, 0}, true)) WriteTransform();
        return;
    }
    PushParams();
}

float NavMeshAgent::CornerDistance(bool& reachesEnd) const {
    const State& s = state.V;
    const dtCrowdAgent* ag = Nav()->Crowd()->Agent(s.Index);
    const int n = ag->ncorners;
    if (n == 0) {
        // Detour drops the last corner within a centimetre of it: at the target if the path is there.
        reachesEnd = ag->corridor.getPathCount() > 0;
        return Dist2D(s.Position, V(ag->corridor.getTarget()));
    }
    float sum = Dist2D(s.Position, V(ag->cornerVerts));
    for (int i = 1; i < n; ++i) sum += Dist2D(V(&ag->cornerVerts[(i - 1) * 3]), V(&ag->cornerVerts[i * 3]));
    reachesEnd = (ag->cornerFlags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    return sum;
}

void NavMeshAgent::BeforeStep(float dt) {
    State& s = state.V;
    if (s.Mode != AgentMode::Walking) return;
    NavCrowd& crowd = *Nav()->Crowd();
    dtCrowdAgent* ag = crowd.Agent(s.Index);
    s.HasSavedCorner = false;
    if (s.Moved) {
        // Others see the displacement as this agent's velocity and steer round it.
        const float v[3] = {s.MoveVelocity.x, s.MoveVelocity.y, s.MoveVelocity.z};
        dtVcopy(ag->vel, v);
        dtVcopy(ag->dvel, v);
    }
    if (!s.HasDestination || s.Arrived || s.Stopped || s.Resting || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    const int n = ag->ncorners;
    if (n > 0 && (ag->cornerFlags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) {
        s.SavedCorner = V(&ag->cornerVerts[(n - 1) * 3]);  // where a crowd-driven crossing starts
        s.HasSavedCorner = true;
    }
    // The last stretch is ours: straight at the end, no avoidance, braking over two radii (not
    // onto a link). The crowd's own braking crawls when the end lies against a wall.
    const float brakeZone = ag->params.radius * 2.f;
    if (!s.FinalApproach && ag->targetState == DT_CROWDAGENT_TARGET_VALID && n == 1 &&
        (ag->cornerFlags[0] & DT_STRAIGHTPATH_END) &&
        Dist2D(s.Position, V(ag->cornerVerts)) < StoppingDistance + brakeZone) {
        s.FinalApproach = true;
        s.FinalPoint = V(ag->cornerVerts);
        s.FinalBest = Dist2D(s.Position, s.FinalPoint);
        s.FinalStall = 0.f;
        PushParams();
    }
    if (s.FinalApproach) {
        Vector3 d = s.FinalPoint - s.Position;
        d.y = 0.f;
        const float len = glm::length(d);
        float speed = Speed;
        if (AutoBraking && !s.ApproachingLink)
            speed *= std::clamp((len - StoppingDistance) / brakeZone, kMinBrakeFraction, 1.f);
        speed = std::min(speed, len / dt);
        const Vector3 v = len > 1e-4f ? d / len * speed : Vector3{0};
        const float vel[3] = {v.x, 0.f, v.z};
        crowd.Detour().requestMoveVelocity(s.Index, vel);
        dtVcopy(ag->vel, vel);
    }
}

void NavMeshAgent::AfterStep(float dt) {
    State& s = state.V;
    if (s.Mode != AgentMode::Walking) return;
    dtCrowdAgent* ag = Nav()->Crowd()->Agent(s.Index);
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
        // The crowd slides an auto-traversing agent across; the corridor already starts past it.
        if (!s.Link.Valid) s.Link = {true, s.HasSavedCorner ? s.SavedCorner : s.Position, V(ag->corridor.getPos())};
        s.Velocity = Vector3{0};
        s.Position = V(ag->npos);
        return;
    }
    if (s.Link.Valid && !s.ApproachingLink) s.Link = OffMeshLinkData{};  // a crowd-driven crossing ended
    if (s.Moved && !s.HasDestination) {
        // Pinned where Move put it: bots give way, the mover is not pushed.
        const float p[3] = {s.Position.x, s.Position.y, s.Position.z};
        dtVcopy(ag->npos, p);
        ag->corridor.reset(s.MovedRef, p);
        ZeroMotion(*ag);
        return;
    }
    const Vector3 before = s.Position;
    s.Position = V(ag->npos);
    if (s.Resting) {
        s.Shove += s.Position - before;  // the crowd pushed it aside: shown as its walk
        ZeroMotion(*ag);
        return;
    }
    if (s.Stopped) {
        if (dtVlen(ag->vel) < RestSpeed)
            SetResting(true);
        else
            s.Velocity = V(ag->vel);
        return;
    }
    if (!s.HasDestination) {
        SetResting(true);
        return;
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        SetResting(true);
        if ((s.RetryIn -= dt) <= 0.f) {
            s.RetryIn = RetrySeconds;
            RequestDestination();
        }
        return;
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) s.Partial = ag->partial;
    if (!s.ApproachingLink && ArrivesByContact(s.FinalApproach ? s.FinalPoint : V(ag->corridor.getTarget()), dt))
        return;
    bool reachesEnd = false;
    float remaining = 0.f;
    if (s.FinalApproach) {
        remaining = Dist2D(s.Position, s.FinalPoint);
        reachesEnd = true;
        // Held off its end (another agent stands there): it stops, or takes the link, from here.
        if (remaining < s.FinalBest - kProgressEpsilon) {
            s.FinalBest = remaining;
            s.FinalStall = 0.f;
        } else if ((s.FinalStall += dt) >= kFinalStallSeconds) {
            if (s.ApproachingLink)
                TakeLink();
            else
                Arrive(s.FinalPoint);
            return;
        }
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        remaining = CornerDistance(reachesEnd);
    }
    const float reach = s.ApproachingLink ? LinkReach : std::max(StoppingDistance, ArrivalTolerance);
    if (!(reachesEnd && remaining <= reach)) CheckProgress(dt);
    if (reachesEnd && remaining <= reach) {
        if (s.ApproachingLink) {
            TakeLink();
            return;
        }
        Arrive(s.FinalApproach ? s.FinalPoint : V(ag->corridor.getTarget()));
        return;
    }
    s.Velocity = V(ag->vel);
}

// A crowd sent to one goal settles: the first agents reach it, each later one stops as soon as it
// touches one of them (or, with a goal radius, the goal's volume) instead of pushing on for ever.
bool NavMeshAgent::ArrivesByContact(const Vector3& pathEnd, float dt) {
    State& s = state.V;
    const float toGoal = Dist2D(s.Position, s.DestinationPos);
    bool arrives =
        s.GoalRadius > 0.f && toGoal <= s.GoalRadius + Radius && std::fabs(s.Position.y - s.DestinationPos.y) <= Height;
    if (!arrives) {
        const float gap = Nav()->Crowd()->GapToArrivedAt(s.Index, s.DestinationPos, SameGoalDistance);
        if (gap <= ContactMargin) {
            arrives = true;
        } else if (gap > BlockMargin) {
            s.BlockStall = 0.f;
            s.BlockBest = toGoal;
        } else if (toGoal < s.BlockBest - kProgressGain * 0.4f) {
            s.BlockBest = toGoal;
            s.BlockStall = 0.f;
        } else {
            arrives = (s.BlockStall += dt) >= BlockSeconds;
        }
    }
    if (arrives) Arrive(pathEnd);
    return arrives;
}

// A jam breaker: an agent that has not come closer along its path for kImpatientSeconds acts as
// the most important agent (others give way, contact pushes them aside) until it gets closer.
void NavMeshAgent::CheckProgress(float dt) {
    State& s = state.V;
    if ((s.ProgressClock += dt) < kProgressCheckSeconds) return;
    s.ProgressClock = 0.f;
    const float remaining = RemainingDistance();
    if (remaining < s.ProgressBest - kProgressGain) {
        s.ProgressBest = remaining;
        s.StallTime = 0.f;
        s.Impatient = false;
    } else if ((s.StallTime += kProgressCheckSeconds) >= kImpatientSeconds) {
        s.Impatient = true;
    }
    PushParams();
}

void NavMeshAgent::PostFrame(float dt) {
    State& s = state.V;
    if (s.Mode == AgentMode::Walking) {
        if (s.Resting) s.Velocity = dt > 0.f && glm::length(s.Shove) > ShoveEpsilon ? s.Shove / dt : Vector3{0};
        WriteTransform();
        Vector3 v = s.Velocity;
        v.y = 0.f;
        if (UpdateRotation && dt > 0.f && glm::length(v) > RestSpeed) {
            Transform& t = GetTransform();
            t.SetRotation(math::RotateTowards(t.Rotation(), math::LookRotation(glm::normalize(v)), AngularSpeed * dt));
        }
    }
    if (!UpdatePosition) s.Written = false;
    s.Moved = false;
    s.MoveVelocity = Vector3{0};
    s.Shove = Vector3{0};
}

void NavMeshAgent::WriteTransform() {
    State& s = state.V;
    if (!UpdatePosition || s.Mode == AgentMode::Unplaced) return;
    Transform& t = GetTransform();
    t.SetPosition(s.Position + Vector3{0, BaseOffset, 0});
    s.Written = true;
    s.WrittenPos = t.Position();
}

}  // namespace hideout
