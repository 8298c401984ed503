#pragma once
// A simple player walker for the sandbox and tests (the match's player controllers come later):
// it listens to UserInputZuro::UpdateMove, reads the joystick direction in the view of its camera
// (stick right walks to the camera's right, stick up away from it), moves its agent along the
// mesh by Speed (NavMeshAgent::Move, so walls stop it and bots steer round it), turns to face the
// way it walks, and hops on the "Jump" action by raising its Body child.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace hideout {

class Camera;
class NavMeshAgent;

class StickWalker : public Component {
public:
    float Speed = 9.f;                    // m/s
    float TurnSpeed = 720.f;              // degrees per second
    float HopHeight = 1.2f;               // metres
    float HopDuration = 0.5f;             // seconds
    Handle<hideout::Camera> View;         // the stick is read in this camera's view
    Handle<hideout::NavMeshAgent> Agent;  // on this object when unset
    Handle<GameObject> Body;              // raised during a hop (none: no hop shown)

    // The last joystick direction published (unit or zero).
    const Vector2& Stick() const { return stick; }
    bool IsHopping() const { return IsRoutineRunning(hop); }

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    Routine Hop();

    Vector2 stick{0};
    RoutineHandle hop;
};

}  // namespace hideout
