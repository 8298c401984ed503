#pragma once
// Base of every character that gathers items in a Survival match: the player (PlayerControllerSurvivalZuro)
// and the bot collectors (BotCollectorControllerZuro). It carries picked-up items in a stack on its
// back, hands them over at a drop-off point, switches between its own body and a box disguise,
// dies when a monster strikes it and shows short speech bubbles.
//
// The object's layout (made by SurvivalPrefabs): the root carries this class, its pick-up trigger
// (a sphere of 1 m at 1 m) and a kinematic Rigidbody; the solid capsule on layer 6 that monsters
// strike sits on a child, so the root's handlers hear only the trigger's contacts. Under the root:
// `modelParent` (the body and the box hang there), the name label and the speech bubble.
//
// Contacts: a free item (layer 7) that touches the trigger is picked up; a drop-off point (layer 8)
// that the trigger enters takes every carried item. An item picked up while the trigger is already
// inside a drop-off point is delivered at once: walking in would otherwise be the only way to
// deliver, and a collector standing in the point would carry it for ever.
//
// Subclasses first attach their body (AttachBody) and then call the base Setup. The base StartGame,
// ContinueGame and ChangeSpeed do nothing.
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/GameEnums.h"
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "gameplay/survival/DropOffShape.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class BoxModelControllerZuro;
class CharacterModelControllerZuro;
class Collider;
class DropOffPosControllerZuro;
class GameObject;
class ParticleSystem;
class PickUpItemControllerZuro;
class WorldText;

class CollectorControllerZuro : public PoolableObjectControllerZuro {
public:
    // Sound effects (3D, at the collector).
    static constexpr int ChangeFormSound = 2;
    static constexpr int CollectSound = 5;
    static constexpr int DropOffSound = 6;
    // The speech bubble: grows in, stays, shrinks away (seconds).
    static constexpr float BubbleInSeconds = 0.5f, BubbleStaySeconds = 2.f, BubbleOutSeconds = 0.5f;

    CollectorControllerZuro() = default;
    CollectorControllerZuro(const CollectorControllerZuro& other) = default;

    // --- parts (set by the template) ---------------------------------------------------------
    Handle<GameObject> modelParent;
    Handle<GameObject> textBox;
    Handle<WorldText> text;
    Handle<WorldText> playerName;
    Handle<ParticleSystem> transformEffect;

    // --- the match's calls -----------------------------------------------------------------
    // Name, slot id, normal form, Idle, normal speed, bubble hidden, the box of `usedBox` taken
    // and hidden under the model parent, placed at the spawn point, carrying nothing.
    virtual void Setup(int id, const std::string& name, const Pose& spawnPos, const SkinDataZuro& usedSkin,
                       const BoxDataZuro& usedBox);
    virtual void StartGame() {}
    // A collector in box form changes back.
    virtual void EndGame(bool isWin);
    virtual void ContinueGame() {}
    virtual void ChangeSpeed(bool normal) { (void)normal; }
    // Takes the item onto the stack (nothing when dead).
    virtual void CollectItem(PickUpItemControllerZuro& item);
    // Hands every carried item to the point, each on its next slot (each counts as a delivery).
    virtual void DropOffItem(DropOffPosControllerZuro& dropOff);
    // Back to normal form, Die, everything carried falls.
    virtual void OnDie();
    virtual bool CanBeAttack() const { return curState != AnimationState::Die; }

    bool IsBox() const { return collectorState == CollectorFormZuro::Box; }
    int GetId() const { return id; }
    const std::string& Name() const { return name; }
    CollectorFormZuro Form() const { return collectorState; }
    AnimationState CurState() const { return curState; }
    bool IsDead() const { return curState == AnimationState::Die; }
    // Changes between the body and the box (nothing when dead).
    void Transform();
    // Every carried item falls back into the world, free again.
    void DropItem();
    // A monster's strike: dies unless already dead.
    void OnAttacked();
    void ShowText(const std::string& line);
    void TurnOffText();
    // Moving or acting: neither Idle nor dead (a box standing still is no target).
    bool CanBeTarget() const { return curState != AnimationState::Idle && curState != AnimationState::Die; }
    // The carried items in pick-up order (items returned to the pool meanwhile read as none).
    std::vector<PickUpItemControllerZuro*> CurHoldItems() const;
    int NumHoldItems() const;
    // Items this collector has delivered since its set-up.
    int Delivered() const { return delivered; }
    CharacterModelControllerZuro* Model() const;
    BoxModelControllerZuro* Box() const;
    // Where the stack is held (the body's carry point), or the collector itself without a body.
    hideout::Transform& HoldItemParent();
    // The stack place of item `index` (two wide, two high, rows going back every four items).
    static Vector3 StackPosition(int index);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void TurnOffObject() override;

protected:
    // Picks up a free item (CollectItem) and, when the trigger already stands in a drop-off point,
    // delivers at once.
    void TakeItem(PickUpItemControllerZuro& item);
    // Takes the body of `skin` from the pool, hangs it under the model parent (unturned, at the
    // skin's scale), dresses it and makes its carry point the stack's parent.
    CharacterModelControllerZuro* AttachBody(const SkinDataZuro& skin);
    void ReleaseModels();

    AnimationState curState = AnimationState::Idle;
    CollectorFormZuro collectorState = CollectorFormZuro::Normal;
    int id = 0;
    int delivered = 0;
    std::string name;
    Handle<CharacterModelControllerZuro> modelController;
    Handle<BoxModelControllerZuro> box;
    Handle<GameObject> holdItemParent;
    std::vector<Handle<PickUpItemControllerZuro>> curHoldItems;
    TweenHandle textTween;

private:
    DropOffPosControllerZuro* DropOffInside() const;

    // The drop-off triggers the pick-up trigger is in now.
    std::vector<Handle<DropOffPosControllerZuro>> insideDropOffs;
};

}  // namespace hideout
