#pragma once
// A Survival pick-up item (pools 10 to 14, one per mode): what collectors gather and carry to the
// drop-off points. It lies free (a simulated body that settles on the ground, its solid collider
// on layer 7 touched by the collectors' pick-up triggers), is carried (attached to a collector's
// carry point, collider off, kinematic) or has been delivered (laid on a drop-off slot, final for
// the match). The state is read by the target queries and the bots.
//
// Mended: a free item that has fallen out of the world (dropped into a wall by a collector caught
// beside it, pushed through the ground) or has come to rest where no collector can touch it (in a
// pond, on an obstacle) is put back at the walkable ground nearest to where it was let go, so every
// item of a match stays within reach and the match can still be won.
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

    // A free item is put back (see above) once it lies FallLimit metres below where it was let go,
    // or has lain still (below StillSpeed) for StillSeconds out of reach: a collector standing on
    // walkable ground touches it with its pick-up sphere (Reach metres across its centre, 1 m up).
    // It is put back on the walkable ground nearest to where it was let go (within SearchRadius),
    // HoldBack metres above it.
    static constexpr float FallLimit = 5.f;
    static constexpr float StillSeconds = 0.5f;
    static constexpr float StillSpeed = 0.2f;
    static constexpr float Reach = 1.f;
    static constexpr float SearchRadius = 10.f;
    static constexpr float HoldBack = 0.5f;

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

    // Whether a collector standing on walkable ground can touch it where it lies now.
    bool InReach();
    // How often it has been put back since it was taken from the pool.
    int PutBackCount() const { return putBack; }

    void Update() override;
    void TurnOffObject() override;

private:
    void SetPhysical(bool simulated);
    Transform* PoolRoot();
    void PutBack();

    Vector3 letGoAt{0.f};  // where it was let go (dropped, or first seen lying after its set-up)
    bool hasLetGo = false;
    float stillFor = 0.f;
    bool restChecked = false;
    int putBack = 0;
};

}  // namespace hideout
