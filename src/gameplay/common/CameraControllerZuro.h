#pragma once
// Turns the camera pivot from the camera area's drags: dragging right raises the yaw (no limit,
// no wrap), dragging up lowers the pitch, which is kept within [MinXAngle, MaxXAngle]. The pivot
// eases towards the target each frame by the factor RotateSpeed times the game's time scale (so a
// paused game holds the camera), and stays put once it is within Thresold degrees.
//
// Enabling assigns SetTargetRotate as UserInputZuro::UpdateRotate (replacing any earlier
// listener; the listener holds this controller weakly) and resets target and pivot to (0, 0, 0).
// The easing runs in LateUpdate, after every Update has published this frame's drags.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace hideout {

class CameraControllerZuro : public Component {
public:
    // Degrees of turn per pixel of drag, and also the per-frame easing factor towards the target.
    float RotateSpeed = 0.15f;
    // The pivot whose local rotation the camera rig follows.
    Handle<GameObject> CamFollowTarget;
    // Pitch limits (degrees; negative looks up).
    float MinXAngle = -15.f;
    float MaxXAngle = 30.f;
    // Smallest difference between pivot and target (degrees) still corrected.
    float Thresold = 0.5f;

    // Pitch (x) and yaw (y) the pivot heads for, degrees; roll (z) stays 0.
    const Vector3& TargetAngle() const { return targetAngle; }

    void SetTargetRotate(const Vector2& v);
    // Target and pivot back to (0, 0, 0); the match controllers call it when a match is set up.
    void ResetAngle();

    void OnEnable() override;
    void LateUpdate() override;

private:
    Vector3 targetAngle{0};
};

}  // namespace hideout
