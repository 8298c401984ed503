/*
 * Makes a component block walkers in one of two ways: by cutting a hole in the navigation mesh, or
 * by standing in the crowd as a member that does not move. Refresh compares what is wanted with
 * what is held (ObstacleRef, CrowdIndex) and adds or removes to match; OnEnable, OnDisable and
 * Tick all go through it. Tick also decides when the obstacle counts as moved, and Pin holds a
 * crowd member in place and pushes walkers out of it.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {

bool OwnAgentActive(const GameObject& go) {
    for (NavMeshAgent* a : go.GetComponents<NavMeshAgent>())
        if (a->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

void NavMeshObstacle::OnEnable() {
    NavWorld& nav = NavWorld::Of(GetWorld());
    nav.AddObstacle(*this);
    // Anchoring here with Moving false lets even a stationary-only obstacle cut at once, without
    // waiting out the still time.
    state.V.Anchor = CenterWorld();
    state.V.StillTime = 0.f;
    state.V.Moving = false;
    Refresh(nav);
}

void NavMeshObstacle::OnDisable() {
    if (NavWorld* nav = GetWorld().FindService<NavWorld>()) {
        Refresh(*nav);  // no longer wanted: the cut or crowd member goes
        nav->RemoveObstacle(*this);
    }
}

bool NavMeshObstacle::WantsCarve() const {
    if (!IsActiveAndEnabled() || !GetGameObject().ActiveInHierarchy() || !Carving) return false;
    if (CarveOnlyStationary && state.V.Moving) return false;
    return !OwnAgentActive(GetGameObject());
}

// Carving must be off here and on in WantsCarve, so an obstacle never wants both forms together.
bool NavMeshObstacle::WantsCrowd() const {
    return IsActiveAndEnabled() && GetGameObject().ActiveInHierarchy() && !Carving && !OwnAgentActive(GetGameObject());
}

// Can be called repeatedly: it does nothing when the held state already matches. Removals come
// before additions, so one call can switch from cut to crowd member.
void NavMeshObstacle::Refresh(NavWorld& nav) {
    State& s = state.V;
    NavMesh* mesh = nav.Mesh();
    const bool carve = mesh && WantsCarve();
    if (!carve && s.ObstacleRef) {
        mesh->RemoveObstacle(s.ObstacleRef);
        s.ObstacleRef = 0;
    }
    if (carve && !s.ObstacleRef) {
        const Vector3 c = CenterWorld();
        const float h = ScaledHeight();
        s.Anchor = c;
        // The position passed is the base, half a height below the centre. The mesh is already
        // shrunk by the agent radius, so the cut grows by it: radius 0.5 and agent 0.3 cut 0.8.
        s.ObstacleRef = mesh->AddObstacle(c - Vector3{0, h * 0.5f, 0}, ScaledRadius() + nav.Settings().AgentRadius, h);
    }
    NavCrowd* crowd = nav.Crowd();
    const bool member = crowd && WantsCrowd();
    if (!member && s.CrowdIndex >= 0) {
        crowd->Remove(s.CrowdIndex);
        s.CrowdIndex = -1;
    }
    if (member && s.CrowdIndex < 0) {
        nav.FlushObstacles();  // a cut just given up must not push the member to its edge
        NavAgentParams p;
        p.Radius = ScaledRadius();
        p.Height = ScaledHeight();
        p.Speed = 0.f;
        p.Acceleration = 0.f;
        p.Priority = 0;
        p.Steering = false;
        const Vector3 c = CenterWorld();
        s.Anchor = c;
        s.CrowdIndex = crowd->Add(c - Vector3{0, p.Height * 0.5f, 0}, p);
        // If Add gives a negative index, the next Refresh tries again.
        if (s.CrowdIndex >= 0) {
            const float* np = crowd->Agent(s.CrowdIndex)->npos;
            s.PinnedPos = {np[0], np[1], np[2]};
        }
    }
}

void NavMeshObstacle::Tick(NavWorld& nav, float dt) {
    State& s = state.V;
    const Vector3 c = CenterWorld();
    if (OwnAgentActive(GetGameObject())) {
        // Its agent stands in for it: walking around is not "moving" the obstacle.
        s.Anchor = c;
        s.Moving = false;
        s.StillTime = 0.f;
        Refresh(nav);
        return;
    }
    // Distance is measured from the anchor, not the last tick, so slow drift adds up: at 0.04 per
    // tick, a threshold of 0.1 is passed on the third.
    if (math::Distance(c, s.Anchor) > CarvingMoveThreshold) {
        s.Anchor = c;
        s.StillTime = 0.f;
        // Without CarveOnlyStationary this stays false, and Refresh cuts at the new place in the
        // same tick.
        s.Moving = Carving && CarveOnlyStationary;
        // Leave the old place; Refresh below takes the new one if the obstacle should be there.
        if (s.ObstacleRef) {
            nav.Mesh()->RemoveObstacle(s.ObstacleRef);
            s.ObstacleRef = 0;
        }
        if (s.CrowdIndex >= 0) {
            nav.Crowd()->Remove(s.CrowdIndex);
            s.CrowdIndex = -1;
        }
    } else if (s.Moving) {
        // With a limit of 0.5 and ticks of 0.25, the second still tick ends the move. Another move
        // past the threshold restarts the count.
        s.StillTime += dt;
        if (s.StillTime >= CarvingTimeToStationary || !CarveOnlyStationary) s.Moving = false;
    }
    Refresh(nav);  // also takes up changed settings (Carving switched, say)
}

void NavMeshObstacle::Pin(NavWorld& nav) {
    State& s = state.V;
    if (s.CrowdIndex < 0 || !nav.Crowd()) return;
    dtCrowdAgent* ag = nav.Crowd()->Agent(s.CrowdIndex);
    const float p[3] = {s.PinnedPos.x, s.PinnedPos.y, s.PinnedPos.z};
    dtVcopy(ag->npos, p);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    // The corridor keeps its own position, so it has to be reset along with npos.
    ag->corridor.reset(ag->corridor.getFirstPoly(), p);
    // Contact in the crowd pushes both sides half way; a still obstacle does not give, so push
    // the walkers out of it entirely (along the mesh).
    dtCrowd& crowd = nav.Crowd()->Detour();
    const float reach = ag->params.radius;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        dtCrowdAgent* other = crowd.getEditableAgent(i);
        if (!other->active || other == ag || other->params.maxSpeed <= 0.f ||
            other->state != DT_CROWDAGENT_STATE_WALKING)
            continue;
        float d[3];
        dtVsub(d, other->npos, p);
        d[1] = 0.f;
        const float len = dtVlen(d);
        const float minDist = reach + other->params.radius;
        // Height is compared separately because d is flattened. Nearly coinciding centres are
        // skipped, as they give no direction to push in.
        if (len >= minDist || len < 1e-4f || std::abs(other->npos[1] - p[1]) > other->params.height) continue;
        float target[3];
        // Scales the offset to the contact distance: radii 0.5 and 0.3 with centres 0.4 apart give
        // a factor of 2, so the walker lands 0.8 away.
        dtVmad(target, p, d, minDist / len);
        target[1] = other->npos[1];
        // Moving through the corridor keeps the walker on the mesh, so near a wall it may stop
        // short of target; npos takes the position reached.
        other->corridor.movePosition(target, nav.Crowd()->Query(), crowd.getFilter(other->params.queryFilterType));
        dtVcopy(other->npos, other->corridor.getPos());
    }
}

Vector3 NavMeshObstacle::CenterWorld() const { return GetTransform().TransformPoint(Center); }

// The larger horizontal scale wins, so the circle covers a stretched shape: radius 0.5 at scale
// (2, 1, -3) gives 1.5.
float NavMeshObstacle::ScaledRadius() const {
    const Vector3 s = GetTransform().LossyScale();
    return Radius * std::max(std::abs(s.x), std::abs(s.z));
}

float NavMeshObstacle::ScaledHeight() const { return Height * std::abs(GetTransform().LossyScale().y); }

}  // namespace hideout
