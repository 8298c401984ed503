#pragma once
// A Survival pick-up item (pools 10 to 14, one per mode): what collectors gather and carry to the
// drop-off points. It lies free (a simulated body that settles on the ground, its solid collider
// on layer 7 touched by the collectors' pick-up triggers), is carried (attached to a collector's
// carry point, collider off, kinematic) or has been delivered (laid on a drop-off slot, final for
// the match). The state is read by the target queries and the bots.
//
//   auto* item = pool->GetPoolObject<PickUpItemControllerZuro>(mode.ItemCollectPoolId);
//   item->Setup();                                // free, physical, at its size
//   item->GetTransform().SetPosition(point);      // then it settles
//   item->Collect(holdParent, {0.5f, 0.f, 0.f});  // carried
//   item->Drop();                                 // falls where it is, free again
//   item->DropOff(slot);                          // delivered
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "gameplay/survival/DropOffShape.h"
#include "platform/core/Object.h"

namespace hideout {

class Collider;
class Rigidbody;
class Transform;

enum class PickUpItemState : int32_t { NotPickedUp = 0, PickedUp = 1, Collected = 2 };

std::string_view EnumName(PickUpItemState v);

class PickUpItemControllerZuro : public PoolableObjectControllerZuro {
public:
    // The burst played where an item is picked up.
    static constexpr int PickUpEffectPool = 26;

    PickUpItemControllerZuro() = default;
    PickUpItemControllerZuro(const PickUpItemControllerZuro& other) = default;

    PickUpItemState State = PickUpItemState::NotPickedUp;
    Handle<Rigidbody> rigi;
    Handle<Collider> collider;
    // Uniform local scale when not carried (the mesh is one unit across).
    float size = 0.8f;

    // Taken from the pool: free, collider on, simulated with no velocity, at its size.
    void Setup();
    // Picked up: the burst where it lay, then attached to `parent` at `pos` (scaled by
    // CollectItemOnCollectorScale), unturned; carried, collider off, kinematic.
    void Collect(Transform& parent, const Vector3& pos);
    // Moves a carried item sideways in the stack (local x), keeping its height and row.
    void RelocateXCollect(float x);
    // Let go where it is: back under the pool's object, free, falling to the ground again.
    void Drop();
    // Laid on a drop-off slot (world pose): delivered, collider off, kinematic.
    void DropOff(const Pose& slot);

    void TurnOffObject() override;

private:
    void SetPhysical(bool simulated);
    Transform* PoolRoot();
};

}  // namespace hideout
