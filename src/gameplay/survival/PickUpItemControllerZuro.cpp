#include "gameplay/survival/PickUpItemControllerZuro.h"

#include "data/GameplayConstantZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hideout {

std::string_view EnumName(PickUpItemState v) {
    switch (v) {
        case PickUpItemState::NotPickedUp:
            return "NotPickedUp";
        case PickUpItemState::PickedUp:
            return "PickedUp";
        case PickUpItemState::Collected:
            return "Collected";
    }
    return "NotPickedUp";
}

void PickUpItemControllerZuro::SetPhysical(bool simulated) {
    if (Collider* c = collider.Get()) c->SetEnabled(simulated);
    if (Rigidbody* body = rigi.Get()) {
        body->SetKinematic(!simulated);
        body->SetVelocity(Vector3{0.f});
        body->SetAngularVelocity(Vector3{0.f});
    }
}

Transform* PickUpItemControllerZuro::PoolRoot() {
    PoolManagerZuro* pool = Pool() ? Pool() : PoolManagerZuro::Ins;
    return pool ? &pool->GetTransform() : nullptr;
}

void PickUpItemControllerZuro::Setup() {
    State = PickUpItemState::NotPickedUp;
    SetPhysical(true);
    GetTransform().SetLocalScale(Vector3{size});
}

void PickUpItemControllerZuro::Collect(Transform& parent, const Vector3& pos) {
    if (PoolManagerZuro* pool = Pool() ? Pool() : PoolManagerZuro::Ins)
        if (PoolableObjectControllerZuro* burst = pool->GetPoolObject(PickUpEffectPool))
            burst->GetTransform().SetPosition(GetTransform().Position());
    constexpr float k = GameplayConstantZuro::CollectItemOnCollectorScale;
    State = PickUpItemState::PickedUp;
    SetPhysical(false);
    GetTransform().SetParent(&parent, true);
    GetTransform().SetLocalPosition(pos * k);
    GetTransform().SetLocalRotation(math::Identity);
    GetTransform().SetLocalScale(GetTransform().LocalScale() * k);
}

void PickUpItemControllerZuro::RelocateXCollect(float x) {
    Vector3 p = GetTransform().LocalPosition();
    p.x = GameplayConstantZuro::CollectItemOnCollectorScale * x;
    GetTransform().SetLocalPosition(p);
}

void PickUpItemControllerZuro::Drop() {
    GetTransform().SetParent(PoolRoot(), true);
    State = PickUpItemState::NotPickedUp;
    SetPhysical(true);
    GetTransform().SetLocalScale(Vector3{size});
}

void PickUpItemControllerZuro::DropOff(const Pose& slot) {
    GetTransform().SetParent(PoolRoot(), true);
    GetTransform().SetPositionAndRotation(slot.Position, slot.Rotation);
    State = PickUpItemState::Collected;
    SetPhysical(false);
    GetTransform().SetLocalScale(Vector3{size});
}

void PickUpItemControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    State = PickUpItemState::NotPickedUp;
    PoolableObjectControllerZuro::TurnOffObject();
}

}  // namespace hideout
