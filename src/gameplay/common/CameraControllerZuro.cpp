/*
 * Collects drags into a target angle and eases the pivot's local rotation towards it, one step per
 * LateUpdate.
 */
#include "gameplay/common/CameraControllerZuro.h"

#include <algorithm>

#include "gameplay/common/UserInputZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

void CameraControllerZuro::OnEnable() {
    UserInputZuro::UpdateRotate = [self = Handle<CameraControllerZuro>(this)](Vector2 v) {
        if (CameraControllerZuro* c = self.Get()) c->SetTargetRotate(v);
    };
    ResetAngle();
}

void CameraControllerZuro::SetTargetRotate(const Vector2& v) {
    // With RotateSpeed 0.15, a drag of 100 in y takes the pitch from 0 to -15, the default lower
    // limit.
    targetAngle.x = std::clamp(targetAngle.x - RotateSpeed * v.y, MinXAngle, MaxXAngle);
    targetAngle.y += RotateSpeed * v.x;
}

void CameraControllerZuro::ResetAngle() {
    targetAngle = Vector3(0);
    if (GameObject* pivot = CamFollowTarget.Get()) pivot->transform.SetLocalRotation(math::Identity);
}

void CameraControllerZuro::LateUpdate() {
    GameObject* pivot = CamFollowTarget.Get();
    if (!pivot) return;
    const Quaternion target = math::Euler(targetAngle);
    const Quaternion current = pivot->transform.LocalRotation();
    if (math::Angle(current, target) < Thresold) return;
    // At time scale 1 the factor is 0.15: a gap of 10 degrees shrinks to 8.5, then 7.2, and is
    // left alone once below Thresold.
    const float factor = RotateSpeed * GetWorld().GetTime().TimeScale();
    pivot->transform.SetLocalRotation(math::SlerpUnclamped(current, target, factor));
}

}  // namespace hideout
