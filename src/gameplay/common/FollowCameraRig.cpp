#include "gameplay/common/FollowCameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace hideout {

float FollowCameraRig::DistanceFor(float fieldOfView) const {
    const float fov = std::clamp(fieldOfView, 1.f, 179.f) * 0.5f * math::Deg2Rad;
    const float reference = std::clamp(ReferenceFieldOfView, 1.f, 179.f) * 0.5f * math::Deg2Rad;
    return Distance * std::tan(fov) / std::tan(reference);
}

Vector3 FollowCameraRig::StickToWorld(const Vector2& stick, const Quaternion& view) {
    Vector3 forward = view * math::Forward;
    forward.y = 0.f;
    if (glm::dot(forward, forward) < 1e-8f) {
        // Looking straight down: the view's up is where forward is on screen.
        forward = view * math::Up;
        forward.y = 0.f;
    }
    forward = math::Normalized(forward);
    const Vector3 right = glm::cross(math::Up, forward);
    return right * stick.x + forward * stick.y;
}

void FollowCameraRig::OnEnable() {
    hookId = GetWorld().AddPhaseHook(Phase::LateUpdate, [self = Handle<FollowCameraRig>(this)] {
        if (FollowCameraRig* rig = self.Get()) rig->Place();
    });
}

void FollowCameraRig::OnDisable() { GetWorld().RemovePhaseHook(hookId); }

void FollowCameraRig::Place() {
    GameObject* target = Target.Get();
    GameObject* pivot = Pivot.Get();
    Camera* camera = ViewCamera ? ViewCamera.Get() : GetComponent<Camera>();
    if (!target || !pivot || !camera) return;

    const Vector3 pivotPos = target->transform.Position() + PivotOffset;
    pivot->transform.SetPosition(pivotPos);
    const float wanted = DistanceFor(camera->FieldOfView);
    const Physics& physics = Physics::Of(GetWorld());
    // How far the camera may stand at `raise` degrees above Pitch.
    auto clearance = [&](float raise) {
        const Quaternion v = pivot->transform.Rotation() * math::AngleAxis(Pitch + raise, math::Right);
        RaycastHit hit;
        if (!physics.SphereCast(pivotPos, CollisionRadius, -(v * math::Forward), wanted, CollisionMask, hit))
            return wanted;
        return std::clamp(hit.Distance, std::min(MinDistance, wanted), wanted);
    };
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    // The lowest view at or above the current one that sees the pivot from the whole distance;
    // else the one that comes nearest to it. It rises at once and sinks back slowly.
    constexpr float kRaiseStep = 6.f;
    constexpr float kSteepest = 85.f;  // degrees
    float raise = std::max(0.f, currentRaise - PitchRecoverSpeed * dt);
    float allowed = clearance(raise);
    // Never over the top: the whole pitch stays below straight down.
    float pivotPitch = pivot->transform.EulerAngles().x;
    if (pivotPitch > 180.f) pivotPitch -= 360.f;
    const float maxRaise = std::min(RaisePitch, kSteepest - Pitch - pivotPitch);
    if (allowed < wanted && maxRaise > 0.f) {
        float bestRaise = raise, best = allowed;
        for (float r = raise + kRaiseStep; r <= maxRaise + 1e-3f && best < wanted; r += kRaiseStep) {
            const float c = clearance(r);
            if (c > best + 1e-3f) best = c, bestRaise = r;
        }
        if (best > allowed + 1e-3f) raise = bestRaise, allowed = best;
        // Sinking back into a wall: stay up instead.
        if (allowed < wanted && currentRaise > raise) {
            const float up = clearance(currentRaise);
            if (up > allowed) raise = currentRaise, allowed = up;
        }
    }
    currentRaise = raise;
    const Quaternion view = pivot->transform.Rotation() * math::AngleAxis(Pitch + raise, math::Right);
    const Vector3 back = -(view * math::Forward);

    if (currentDistance < 0.f || allowed <= currentDistance)
        currentDistance = allowed;
    else
        currentDistance = std::min(allowed, currentDistance + RecoverSpeed * dt);
    camera->GetTransform().SetPositionAndRotation(pivotPos + back * currentDistance, view);
}

}  // namespace hideout
