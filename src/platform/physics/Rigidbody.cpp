/*
 * Stores the body's settings and velocities and passes them on to Bullet while a simulated body
 * exists. Enabling, disabling and switching kinematic go to the Physics service through
 * RigidbodyChanged, while the other settings go through Changed, which does nothing without a
 * body. Velocities are read from Bullet while there is a body and from the stored fields
 * otherwise.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"

namespace hideout {

// The body pointer is not copied and stays null, so the clone does not point at the source's
// Bullet body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity),
      mass(o.mass),
      friction(o.friction),
      drag(o.drag),
      angularDrag(o.angularDrag),
      kinematic(o.kinematic),
      useGravity(o.useGravity) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { Physics::Of(GetWorld()).RigidbodyChanged(*this); }

void Rigidbody::OnDisable() {
    if (Physics* p = GetWorld().FindService<Physics>()) p->RigidbodyChanged(*this);
}

void Rigidbody::Changed() {
    if (body)
        if (Physics* p = GetWorld().FindService<Physics>()) p->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool on) {
    if (kinematic == on) return;
    kinematic = on;
    if (IsActiveAndEnabled()) Physics::Of(GetWorld()).RigidbodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    Changed();
}

void Rigidbody::SetMass(float kg) {
    // Written as a negated test so that NaN is refused along with zero and negatives; the old mass
    // stays.
    if (!(kg > 0)) {
        Log::Error("Rigidbody: a mass must be above zero");
        return;
    }
    mass = kg;
    Changed();
}

void Rigidbody::SetFriction(float f) {
    friction = f < 0 ? 0 : f;
    Changed();
}

void Rigidbody::SetDrag(float d) {
    drag = d;
    Changed();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag = d;
    Changed();
}

Vector3 Rigidbody::Velocity() const {
    if (body) return FromBt(body->RigidBody()->getLinearVelocity());
    return velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity = v;
    // Without a body the value waits in the field.
    if (!body) return;
    body->RigidBody()->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // woke it.
    body->RigidBody()->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    if (body) return FromBt(body->RigidBody()->getAngularVelocity());
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity = w;
    if (!body) return;
    body->RigidBody()->setAngularVelocity(ToBt(w));
    body->RigidBody()->activate(true);
}

bool Rigidbody::IsSleeping() const { return body && !body->Object().isActive(); }

void Rigidbody::WakeUp() {
    if (body) body->Object().activate(true);
}

}  // namespace hideout
