/*
 * Trigger contacts drive a carried stack, and two state fields decide what those contacts may do.
 * OnTriggerEnter passes a free item through TakeItem and CollectItem into curHoldItems, and the
 * stack leaves again through DropOffItem at a point or DropItem at death. insideDropOffs remembers
 * the points being touched, so a pick-up made inside one can be delivered without a new contact.
 * curState set to Die blocks pick-ups, form changes and a second death until Setup resets it.
 * Items, points and models are held as handles that are read again at each use, since their
 * objects can go away in between.
 */
#include "gameplay/survival/CollectorControllerZuro.h"

#include <algorithm>

#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshLibrary.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "platform/tween/TweenManager.h"
#include "services/SoundManager.h"

namespace hideout {

// Four items fill one row before the next starts one unit further back. Index 6 gives x 0 (even),
// y 1 (6 % 4 is 2) and z -1 (6 / 4 is 1). An even item starts centred at x 0 and is shifted only
// when its odd partner arrives, see CollectItem.
Vector3 CollectorControllerZuro::StackPosition(int a) {
    const float x = a % 2 == 1 ? 0.5f : 0.f;
    const float y = a % 4 < 2 ? 0.f : 1.f;
    const float z = -static_cast<float>(a / 4);
    return {x, y, z};
}

CharacterModelControllerZuro* CollectorControllerZuro::Model() const { return modelController.Get(); }

BoxModelControllerZuro* CollectorControllerZuro::Box() const { return box.Get(); }

// The return type is written hideout::Transform because inside this class the plain name Transform
// means the method that changes form.
hideout::Transform& CollectorControllerZuro::HoldItemParent() {
    GameObject* hold = holdItemParent.Get();
    return hold ? hold->transform : GetTransform();
}

// Both handles are cleared first, so a failed pool request leaves the collector with no body
// rather than the previous one. Without a body, or with one that has no ExtraPos entries,
// holdItemParent stays none and HoldItemParent falls back to the collector itself.
CharacterModelControllerZuro* CollectorControllerZuro::AttachBody(const SkinDataZuro& skin) {
    modelController = nullptr;
    holdItemParent = nullptr;
    PoolManagerZuro* pool = PoolManagerZuro::Ins;
    if (!pool) return nullptr;
    auto* model = pool->GetPoolObject<CharacterModelControllerZuro>(skin.PoolObjectId);
    if (!model) return nullptr;  // the pool has written why
    hideout::Transform& parent = modelParent ? modelParent->transform : GetTransform();
    // Parented before the local values are written, so position, rotation and scale count relative
    // to the model parent.
    model->GetTransform().SetParent(&parent, false);
    model->GetTransform().SetLocalPosition(Vector3{0.f});
    model->GetTransform().SetLocalRotation(math::Identity);
    model->GetTransform().SetLocalScale(Vector3{skin.Scale});
    ModelDresser::Dress(*model, skin, MaterialTable::Of(GetWorld()));
    if (!model->ExtraPos.empty()) holdItemParent = model->ExtraPos[CharacterModelControllerZuro::CarryPoint];
    modelController = model;
    return model;
}

// Leaves modelController and holdItemParent alone, because the subclass has already filled them
// through AttachBody.
void CollectorControllerZuro::Setup(int slotId, const std::string& displayName, const Pose& spawnPos,
                                    const SkinDataZuro& usedSkin, const BoxDataZuro& usedBox) {
    (void)usedSkin;  // the body is the subclass's (AttachBody)
    name = displayName;
    id = slotId;
    delivered = 0;
    if (WorldText* label = playerName.Get()) label->SetText(name);
    collectorState = CollectorFormZuro::Normal;
    curState = AnimationState::Idle;
    // Virtual, so a subclass's override runs here, after form and animation state have been reset.
    ChangeSpeed(true);
    // A bubble tween left from earlier use would go on writing the scale that is zeroed next.
    textTween.Kill();
    if (GameObject* bubble = textBox.Get()) bubble->transform.SetLocalScale(Vector3{0.f});

    // Cleared first so that without a pool, or with no box to be had, no earlier box stays
    // attached.
    box = nullptr;
    if (PoolManagerZuro* pool = PoolManagerZuro::Ins)
        if (auto* b = pool->GetPoolObject<BoxModelControllerZuro>(usedBox.PoolObjectId)) {
            hideout::Transform& parent = modelParent ? modelParent->transform : GetTransform();
            b->GetTransform().SetParent(&parent, false);
            b->GetTransform().SetLocalPosition(Vector3{0.f});
            b->GetTransform().SetLocalRotation(math::Identity);
            ModelDresser::Dress(*b, usedBox, MaterialTable::Of(GetWorld()), MeshLibrary::Standard());
            box = b;
        }
    GetTransform().SetPositionAndRotation(spawnPos.Position, spawnPos.Rotation);
    // Only the handles are forgotten here; Drop is not called on the items.
    curHoldItems.clear();
    insideDropOffs.clear();
}

// The result is ignored. A dead collector is already in normal form, since OnDie changes it back,
// so Transform's refusal for the dead does not matter here.
void CollectorControllerZuro::EndGame(bool) {
    if (IsBox()) Transform();
}

// Builds a new list of the handles that still resolve, so callers can walk it while curHoldItems
// changes. Positions in it can differ from stack indices when an entry reads as none.
std::vector<PickUpItemControllerZuro*> CollectorControllerZuro::CurHoldItems() const {
    std::vector<PickUpItemControllerZuro*> out;
    for (const auto& h : curHoldItems)
        if (PickUpItemControllerZuro* item = h.Get()) out.push_back(item);
    return out;
}

int CollectorControllerZuro::NumHoldItems() const { return static_cast<int>(CurHoldItems().size()); }

// The stack index comes from the raw list, including entries that now read as none, so a new item
// never gets the place of one still carried. With three entries of which one is none, NumHoldItems
// is 2 but the next item takes index 3.
void CollectorControllerZuro::CollectItem(PickUpItemControllerZuro& item) {
    if (IsDead()) return;
    Log::Info("PlayCollectItemSFX");
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(CollectSound, true, &GetTransform());
    curHoldItems.emplace_back(&item);
    const int a = static_cast<int>(curHoldItems.size()) - 1;
    Vector3 place = StackPosition(a);
    // An odd index completes a pair: the new item goes to x 0.5 and its left neighbour is given
    // -0.5, so the two sit either side of the centre. Item 3, for example, moves item 2.
    if (a % 2 == 1) {
        if (PickUpItemControllerZuro* previous = curHoldItems[static_cast<size_t>(a - 1)].Get())
            previous->RelocateXCollect(-0.5f);
    }
    item.Collect(HoldItemParent(), place);
}

void CollectorControllerZuro::DropItem() {
    for (PickUpItemControllerZuro* item : CurHoldItems()) item->Drop();
    curHoldItems.clear();
}

void CollectorControllerZuro::DropOffItem(DropOffPosControllerZuro& dropOff) {
    Log::Info("PlayDropOffItemSFX");
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(DropOffSound, true, &GetTransform());
    // The list is taken first: a delivery can end the match, and the end's calls may reach here.
    const std::vector<PickUpItemControllerZuro*> items = CurHoldItems();
    curHoldItems.clear();
    delivered += static_cast<int>(items.size());
    // Held as a handle and read again before each item, because a delivery can end the match and
    // the point may be gone by the next one. Each GetItemPos call counts one delivery and advances
    // the slot, so it is called exactly once per item.
    Handle<DropOffPosControllerZuro> point(&dropOff);
    for (PickUpItemControllerZuro* item : items)
        if (DropOffPosControllerZuro* p = point.Get()) item->DropOff(p->GetItemPos());
}

// The form changes even when the body or the box is missing; only the visible part is skipped. The
// state is written before ChangeSpeed, so an override that reads IsBox sees the new form.
void CollectorControllerZuro::Transform() {
    if (IsDead()) return;
    if (ParticleSystem* fx = transformEffect.Get()) fx->Play();
    CharacterModelControllerZuro* body = modelController.Get();
    BoxModelControllerZuro* b = box.Get();
    if (IsBox()) {
        if (b) b->TurnOnOff(false);
        if (body) body->TurnOnOffRender(true);
        collectorState = CollectorFormZuro::Normal;
        ChangeSpeed(true);
    } else {
        if (b) b->TurnOnOff(true);
        if (body) body->TurnOnOffRender(false);
        collectorState = CollectorFormZuro::Box;
        ChangeSpeed(false);
    }
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(ChangeFormSound, true, &GetTransform());
}

void CollectorControllerZuro::OnDie() {
    if (IsDead()) return;
    // Must come before curState becomes Die, because Transform does nothing for the dead and the
    // collector would stay a box.
    if (IsBox()) Transform();
    if (CharacterModelControllerZuro* body = modelController.Get()) body->ChangeAnimationSpeed(1.f);
    // Set before the items fall, so a contact with one of them is refused instead of picking it up
    // again.
    curState = AnimationState::Die;
    DropItem();
}

void CollectorControllerZuro::OnAttacked() {
    if (!IsDead()) OnDie();
}

void CollectorControllerZuro::ShowText(const std::string& line) {
    // Drops the pending TurnOffText of an earlier line, which would otherwise shrink the new
    // bubble too soon.
    CancelInvoke();
    GameObject* bubble = textBox.Get();
    if (!bubble) return;
    bubble->transform.SetLocalScale(Vector3{0.f});
    if (WorldText* label = text.Get()) label->SetText(line);
    textTween.Kill();
    // The stay is timed from the end of the growth, so a line lasts 0.5 + 2 + 0.5 = 3 seconds
    // unless another replaces it.
    textTween = TweenManager::Of(GetWorld())
                    .Scale(bubble->transform, 1.f, BubbleInSeconds)
                    .SetEase(Ease::OutBack)
                    .SetTarget(GetGameObject())
                    .OnComplete([this] { Invoke("TurnOffText", BubbleStaySeconds, [this] { TurnOffText(); }); });
}

void CollectorControllerZuro::TurnOffText() {
    GameObject* bubble = textBox.Get();
    if (!bubble) return;
    // Growing and shrinking share textTween; the running one is killed so that two tweens do not
    // drive the same scale.
    textTween.Kill();
    textTween = TweenManager::Of(GetWorld())
                    .Scale(bubble->transform, 0.f, BubbleOutSeconds)
                    .SetEase(Ease::InBack)
                    .SetTarget(GetGameObject());
}

// Switched-off points are skipped, because TurnOff on a point does not remove it from this list.
DropOffPosControllerZuro* CollectorControllerZuro::DropOffInside() const {
    for (const auto& h : insideDropOffs)
        if (DropOffPosControllerZuro* d = h.Get(); d && d->GetGameObject().ActiveInHierarchy()) return d;
    return nullptr;
}

void CollectorControllerZuro::TakeItem(PickUpItemControllerZuro& item) {
    CollectItem(item);
    // The count is checked after the pick-up because CollectItem can refuse, and an empty delivery
    // would still play the sound.
    if (DropOffPosControllerZuro* inside = DropOffInside(); inside && NumHoldItems() > 0) DropOffItem(*inside);
}

void CollectorControllerZuro::OnTriggerEnter(Collider& other) {
    if (IsDead()) return;
    GameObject& go = other.GetGameObject();
    if (go.Layer() == GameLayers::Item) {
        auto* item = go.GetComponent<PickUpItemControllerZuro>();
        // Carried and delivered items are on this path too if they touch the trigger; the state
        // check keeps them from being taken twice.
        if (!item || item->State != PickUpItemState::NotPickedUp) return;
        TakeItem(*item);
        return;
    }
    if (go.Layer() == GameLayers::DropOff) {
        auto* dropOff = go.GetComponent<DropOffPosControllerZuro>();
        if (!dropOff) return;
        // Recorded even with empty hands, so that TakeItem can deliver something picked up later
        // inside the point.
        insideDropOffs.emplace_back(dropOff);
        if (NumHoldItems() > 0) DropOffItem(*dropOff);
    }
}

void CollectorControllerZuro::OnTriggerExit(Collider& other) {
    GameObject& go = other.GetGameObject();
    if (go.Layer() != GameLayers::DropOff) return;
    auto* dropOff = go.GetComponent<DropOffPosControllerZuro>();
    const auto it = std::find_if(insideDropOffs.begin(), insideDropOffs.end(),
                                 [dropOff](const auto& h) { return !h || h.Get() == dropOff; });
    if (it != insideDropOffs.end()) insideDropOffs.erase(it);
}

// Lets go of the references only; no model or item is turned off or dropped here.
void CollectorControllerZuro::ReleaseModels() {
    modelController = nullptr;
    box = nullptr;
    holdItemParent = nullptr;
    curHoldItems.clear();
    insideDropOffs.clear();
}

// The IsFree check makes a repeated call harmless, and the handles are cleared before the base
// call so a pooled collector keeps no links to its last match.
void CollectorControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    ReleaseModels();
    PoolableObjectControllerZuro::TurnOffObject();
}

}  // namespace hideout
