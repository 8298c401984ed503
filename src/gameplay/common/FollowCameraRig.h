#pragma once
// The follow camera: a pivot above the player that CameraControllerZuro turns, and the camera
// looking at the pivot from behind it.
//
//  - The pivot stands at Target + PivotOffset; its rotation is the camera controller's.
//  - The camera looks along the pivot's rotation pitched down a further Pitch degrees, from
//    Distance behind the pivot. The distance follows the camera's field of view: it is Distance
//    at ReferenceFieldOfView and scales with tan(fov / 2), so the near / mid / far presets of the
//    matches (fields of view 52, 62, 72, tweened) bring the camera in and out while the player's
//    size on screen changes only gently.
//  - Walls: a sphere of CollisionRadius is swept from the pivot towards the camera against
//    CollisionMask ("MapCollider", layer 11, by default); the camera stops where the sphere would
//    touch, no nearer than MinDistance. It comes in at once and goes back out at RecoverSpeed, so
//    passing a pillar does not make it jump. With RaisePitch, the view first rises (in steps, up
//    to RaisePitch degrees) to look over what is in the way, and only comes nearer when even that
//    is blocked.
//  - It runs in a LateUpdate-phase hook, after every component's LateUpdate: the player has
//    moved (Update phase) and the pivot has turned (CameraControllerZuro::LateUpdate).
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/GameLayers.h"

namespace hideout {

class Camera;

class FollowCameraRig : public Component {
public:
    Handle<GameObject> Target;           // who is followed (the player)
    Handle<GameObject> Pivot;            // turned by CameraControllerZuro
    Handle<hideout::Camera> ViewCamera;  // the camera placed; on this object when unset
    Vector3 PivotOffset{0, 1.5f, 0};     // metres above the target's origin
    float Pitch = 38.f;                  // degrees, added to the pivot's own pitch
    float Distance = 14.f;               // metres at ReferenceFieldOfView
    float ReferenceFieldOfView = 62.f;   // degrees
    float MinDistance = 1.5f;            // metres
    float CollisionRadius = 0.35f;       // metres
    int CollisionMask = LayerMask::Bit(GameLayers::MapCollider);
    float RecoverSpeed = 8.f;  // metres per second (real time) going back out
    // Degrees the view may rise above Pitch to look over what blocks it (a wall right behind the
    // player) before coming nearer; 0: it only comes nearer. It rises at once and sinks back at
    // PitchRecoverSpeed.
    float RaisePitch = 0.f;
    float PitchRecoverSpeed = 60.f;  // degrees per second (real time)

    // Metres from the pivot for a field of view (degrees), walls aside.
    float DistanceFor(float fieldOfView) const;
    // Where the camera stood at the last placement (metres from the pivot).
    float CurrentDistance() const { return currentDistance; }
    // Puts pivot and camera in place now (the hook runs it every frame).
    void Place();

    // A stick direction (x right, y forward) as a flat world direction seen from `view`: right is
    // the view's right, forward the view's forward laid flat. Length kept.
    static Vector3 StickToWorld(const Vector2& stick, const Quaternion& view);

    void OnEnable() override;
    void OnDisable() override;

private:
    int hookId = 0;
    float currentDistance = -1.f;  // none yet
    float currentRaise = 0.f;      // degrees above Pitch
};

}  // namespace hideout
