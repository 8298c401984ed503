#pragma once
// A simulated body: the collider on the same object falls under gravity, slides with friction
// and rests on solid colliders, stepped at the engine's fixed step (FrameClock::FixedDeltaTime)
// in game time. After each pass the body's pose is written to the transform; moving the
// transform yourself teleports the body (its velocity is kept).
//
// Kinematic bodies are not simulated: their colliders follow the transform like any other.
// The simulated shape is the first enabled collider on the Rigidbody's own object; further
// colliders (on it or on its children) follow the transform one pass behind. Colliders under one
// Rigidbody never report to each other.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class PhysicsBody;

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    // A clone copies the settings and the velocity; it builds its own body when it is enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool on);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    // Kilograms; must be above zero.
    float Mass() const { return mass; }
    void SetMass(float kg);
    // Coulomb friction coefficient of the body's surface (0 = ice).
    float Friction() const { return friction; }
    void SetFriction(float f);
    // Fraction of linear and angular speed lost per second (0..1).
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);

    // Metres per second; radians per second about each world axis.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // True while a collider of this object is simulated under this body.
    bool IsSimulated() const { return body != nullptr; }
    // A body that has come to rest stops being stepped until something wakes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    friend class PhysicsBody;
    void Changed();

    PhysicsBody* body = nullptr;  // the simulated body, owned by the Physics service
    Vector3 velocity{0};
    Vector3 angularVelocity{0};
    float mass = 1.f;
    float friction = 0.6f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
};

}  // namespace hideout
