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
    const Quaternion view = pivot->transform.Rotation() * math::AngleAxis(Pitch, math::Right);
    const Vector3 back = -(view * math::Forward);

    const float wanted = DistanceFor(camera->FieldOfView);
    float allowed = wanted;
    RaycastHit hit;
    if (Physics::Of(GetWorld()).SphereCast(pivotPos, CollisionRadius, back, wanted, CollisionMask, hit))
        allowed = std::clamp(hit.Distance, std::min(MinDistance, wanted), wanted);

    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (currentDistance < 0.f || allowed <= currentDistance)
        currentDistance = allowed;
    else
        currentDistance = std::min(allowed, currentDistance + RecoverSpeed * dt);
    camera->GetTransform().SetPositionAndRotation(pivotPos + back * currentDistance, view);
}

}  // namespace hideout
