#pragma once
// The Hunt pick-up item (pool 8): a glowing gift that drops onto the house every 20 s of the hunt
// and, when a hider touches it, blinds the seekers for a while. The spawner places it 4 above an
// item point (the pool's root is at the floor's height) and calls Setup: it falls to the floor in
// 0.5 s, tips onto its side as it lands, sparkles and plays its drop sound; a hider player sees a
// hint over it. It returns itself to the pool `recycleTime` seconds after it was taken from the
// pool (18 s in assets/data/pools.json) unless someone takes it first.
//
// Taking it: whatever enters its trigger and carries a BaseObjectControllerZuro is offered it
// through CollectItem(); hider bots and a hider player take it (and tell the match, which starts
// the effect), props and seekers do not and the item stays. Once taken it bursts (the pick-up
// effect of pool 26 and sound 29 there), hides, and goes back to the pool 0.5 s later.
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/models/AutoRecycleObjectZuro.h"
#include "platform/core/Event.h"
#include "platform/tween/SequenceHandle.h"

namespace hideout {

class BaseObjectControllerZuro;
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;

class ItemControllerZuro : public AutoRecycleObjectZuro {
public:
    static constexpr int PickUpEffectPool = 26;
    static constexpr int DropSound = 28;
    static constexpr int TakeSound = 29;
    static constexpr float FallSeconds = 0.5f;
    static constexpr float TipAt = 0.4f, TipSeconds = 0.15f;
    static constexpr float GoneAfterTaken = 0.5f;

    ItemControllerZuro() = default;
    ItemControllerZuro(const ItemControllerZuro& other) = default;

    std::vector<Handle<ParticleSystem>> effect;  // [0] plays when the item is placed
    Handle<MeshRenderer> itemRenderer;
    Handle<Collider> itemCollider;
    Handle<GameObject> cube;      // the part of the model turned as the item lands
    Handle<GameObject> tutorial;  // the hint a hider player sees

    // Raised when someone takes the item, with the taker.
    Event<BaseObjectControllerZuro*> OnTaken;

    // After being placed: shown, falling, sparkling; the hint only for a hider player.
    void Setup(TeamZuro playerTeam);
    bool IsTaken() const { return taken; }
    bool IsDropping() const { return dropDown.IsActive(); }

    void OnEnable() override;
    void TurnOffObject() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Take(BaseObjectControllerZuro& taker);

    SequenceHandle dropDown;
    bool taken = false;
};

}  // namespace hideout
