/*
 * Moves one collectable item between lying on the ground, being carried and standing on a drop-off
 * slot. Each change sets the state, the physics, the parent and the scale together, so that they
 * agree. While the item lies loose, Update watches for it falling too far or coming to rest out of
 * reach, and returns it to walkable ground near where it was let go.
 */
#include "gameplay/survival/PickUpItemControllerZuro.h"

#include "data/GameplayConstantZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"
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

// Switches collider and body together. Both velocities are cleared either way, so a dropped item
// does not resume the motion it had when it was picked up.
void PickUpItemControllerZuro::SetPhysical(bool simulated) {
    if (Collider* c = collider.Get()) c->SetEnabled(simulated);
    if (Rigidbody* body = rigi.Get()) {
        body->SetKinematic(!simulated);
        body->SetVelocity(Vector3{0.f});
        body->SetAngularVelocity(Vector3{0.f});
    }
}

// Prefers the pool the item belongs to over the global one; null when there is neither.
Transform* PickUpItemControllerZuro::PoolRoot() {
    PoolManagerZuro* pool = Pool() ? Pool() : PoolManagerZuro::Ins;
    return pool ? &pool->GetTransform() : nullptr;
}

void PickUpItemControllerZuro::Setup() {
    State = PickUpItemState::NotPickedUp;
    // Makes the first Update record the item's position as its let-go point, so the caller must
    // place the item after Setup and before that update.
    hasLetGo = false;
    stillFor = 0.f;
    restChecked = false;
    putBack = 0;
    SetPhysical(true);
    GetTransform().SetLocalScale(Vector3{size});
}

void PickUpItemControllerZuro::Collect(Transform& parent, const Vector3& pos) {
    // The burst is placed before the item is moved to its carrier, so it shows where the item lay.
    if (PoolManagerZuro* pool = Pool() ? Pool() : PoolManagerZuro::Ins)
        if (PoolableObjectControllerZuro* burst = pool->GetPoolObject(PickUpEffectPool))
            burst->GetTransform().SetPosition(GetTransform().Position());
    constexpr float k = GameplayConstantZuro::CollectItemOnCollectorScale;
    State = PickUpItemState::PickedUp;
    SetPhysical(false);
    GetTransform().SetParent(&parent, true);
    GetTransform().SetLocalPosition(pos * k);
    GetTransform().SetLocalRotation(math::Identity);
    // Multiplies the current scale, while Setup, Drop and DropOff write the full size outright, so
    // repeated pick-ups do not shrink the item further.
    GetTransform().SetLocalScale(GetTransform().LocalScale() * k);
}

void PickUpItemControllerZuro::RelocateXCollect(float x) {
    Vector3 p = GetTransform().LocalPosition();
    // Uses the same factor as Collect, so x is given in unscaled units: with a factor of 0.5, x =
    // 2 becomes 1. Height and depth stay as they were.
    p.x = GameplayConstantZuro::CollectItemOnCollectorScale * x;
    GetTransform().SetLocalPosition(p);
}

void PickUpItemControllerZuro::Drop() {
    // Let go above its carrier's feet: the ground there is walkable.
    letGoAt = GetTransform().Position();
    // Climbs to the topmost ancestor below the pool root: for item, holder, bot, pool root it
    // stops at the bot. This has to happen before the item is reparented, which loses the chain.
    if (Transform* carrier = GetTransform().Parent()) {
        while (carrier->Parent() && carrier->Parent() != PoolRoot()) carrier = carrier->Parent();
        letGoAt = carrier->Position();
    }
    hasLetGo = true;
    stillFor = 0.f;
    restChecked = false;
    GetTransform().SetParent(PoolRoot(), true);
    State = PickUpItemState::NotPickedUp;
    SetPhysical(true);
    GetTransform().SetLocalScale(Vector3{size});
}

void PickUpItemControllerZuro::DropOff(const Pose& slot) {
    GetTransform().SetParent(PoolRoot(), true);
    GetTransform().SetPositionAndRotation(slot.Position, slot.Rotation);
    // Collected takes the item out of Update's checks, so it is not put back from its slot.
    State = PickUpItemState::Collected;
    SetPhysical(false);
    GetTransform().SetLocalScale(Vector3{size});
}

// Tests against a point 1 above the nearest walkable spot. An item 2.5 straight above that spot is
// 1.5 from the point, and half its size is added to the allowed reach.
bool PickUpItemControllerZuro::InReach() {
    const Vector3 at = GetTransform().Position();
    NavMeshHit hit;
    if (!NavWorld::Of(GetWorld()).SamplePosition(at, Reach + 1.f, NavArea::AllAreas, hit)) return false;
    const Vector3 sphere = hit.Position + Vector3{0.f, 1.f, 0.f};
    return math::Distance(at, sphere) <= Reach + 0.5f * size;
}

void PickUpItemControllerZuro::Update() {
    Rigidbody* body = rigi.Get();
    if (State != PickUpItemState::NotPickedUp || !body || body->IsKinematic()) return;
    const Vector3 at = GetTransform().Position();
    if (!hasLetGo) {
        letGoAt = at;
        hasLetGo = true;
    }
    // Tested before the speed, because a falling item is moving and would otherwise leave by the
    // branch below.
    if (at.y < letGoAt.y - FallLimit) {
        PutBack();
        return;
    }
    if (glm::length(body->Velocity()) > StillSpeed) {
        stillFor = 0.f;
        restChecked = false;
        return;
    }
    // Still time adds up over frames: with a limit of 1 s and 0.25 s frames, the fourth still
    // frame goes on to the check. After that restChecked skips it until the item moves again.
    if (restChecked || (stillFor += GetWorld().GetTime().DeltaTime()) < StillSeconds) return;
    restChecked = true;
    if (!InReach()) PutBack();
}

void PickUpItemControllerZuro::PutBack() {
    NavMeshHit hit;
    NavWorld& nav = NavWorld::Of(GetWorld());
    // With no walkable ground within the search radius the item stays where it is and the count is
    // unchanged.
    if (!nav.SamplePosition(letGoAt, SearchRadius, NavArea::AllAreas, hit)) return;
    ++putBack;
    stillFor = 0.f;
    // The new resting place gets its own reach check.
    restChecked = false;
    GetTransform().SetPositionAndRotation(hit.Position + Vector3{0.f, HoldBack, 0.f}, math::Identity);
    if (Rigidbody* body = rigi.Get()) {
        body->SetVelocity(Vector3{0.f});
        body->SetAngularVelocity(Vector3{0.f});
    }
}

void PickUpItemControllerZuro::TurnOffObject() {
    // An item already back in the pool is left alone, so a second call does not return it twice.
    if (IsFree()) return;
    State = PickUpItemState::NotPickedUp;
    PoolableObjectControllerZuro::TurnOffObject();
}

}  // namespace hideout
