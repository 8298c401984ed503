/*
 * Ties a collider's life to the physics service: enabling adds it, disabling removes it, and later
 * changes are passed on only while it has a body. A change made before that stays in the fields.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hideout {

// Leaves body null, so the clone never shares the source's body.
Collider::Collider(const Collider& other) : Component(other), trigger(other.trigger), continuous(other.continuous) {}

Collider::~Collider() = default;

void Collider::OnEnable() { Physics::Of(GetWorld()).Add(*this); }

void Collider::OnDisable() {
    if (!body) return;
    if (Physics* p = GetWorld().FindService<Physics>()) p->Remove(*this);
}

void Collider::OnDestroy() {
    if (Physics* p = GetWorld().FindService<Physics>()) p->ColliderDestroyed();
}

void Collider::SetTrigger(bool on) {
    // Setting the same value again must not rebuild the body and restart its pairs.
    if (trigger == on) return;
    trigger = on;
    if (body) Physics::Of(GetWorld()).Rebuild(*this);
}

void Collider::SetContinuous(bool on) {
    if (continuous == on) return;
    continuous = on;
    if (body) Physics::Of(GetWorld()).ContinuousChanged(*this);
}

void Collider::ShapeChanged() {
    if (body) Physics::Of(GetWorld()).ShapeChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object; a disabled Rigidbody is skipped and the search
    // continues upwards.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (Rigidbody* rb : t->GetGameObject().GetComponents<Rigidbody>())
            if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace hideout
