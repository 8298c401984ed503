/*
 * Runs a pick-up from its drop to its return to the pool. Setup switches back on what the last
 * taking switched off and starts the fall. OnTriggerEnter offers the item to the character behind
 * the collider; if it accepts, Take hides the item and books TurnOffObject. The `taken` flag and
 * IsFree() guard the trigger, so the half second between taking and recycling cannot give the item
 * out twice.
 */
#include "gameplay/hunt/ItemControllerZuro.h"

#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "services/SoundManager.h"

namespace hideout {

namespace {

// Looks on the collider's own object, then one level up and no further; a collider nested deeper
// counts as having no carrier.
BaseObjectControllerZuro* CarrierOf(Collider& c) {
    GameObject& go = c.GetGameObject();
    if (auto* ob = go.GetComponent<BaseObjectControllerZuro>()) return ob;
    Transform* parent = go.transform.Parent();
    return parent ? parent->GetGameObject().GetComponent<BaseObjectControllerZuro>() : nullptr;
}

}  // namespace

void ItemControllerZuro::OnEnable() {
    AutoRecycleObjectZuro::OnEnable();
    taken = false;
}

void ItemControllerZuro::Setup(TeamZuro playerTeam) {
    taken = false;
    if (MeshRenderer* r = itemRenderer.Get()) r->SetEnabled(true);
    if (Collider* c = itemCollider.Get()) c->SetEnabled(true);
    dropDown.Kill();
    TweenManager& tweens = TweenManager::Of(GetWorld());
    auto seq = tweens.CreateSequence();
    // The fall runs from 0 to 0.5 s and the tip from 0.4 to 0.55 s, so the item starts to turn
    // just before it lands.
    seq.Insert(0.f, tweens.LocalMoveY(GetTransform(), 0.f, FallSeconds).SetEase(Ease::InQuint));
    if (GameObject* part = cube.Get()) {
        part->transform.SetLocalRotation(math::Identity);  // a reused item lands afresh
        seq.Insert(TipAt, tweens.LocalRotate(part->transform, {-90.f, 0.f, 0.f}, TipSeconds).SetEase(Ease::InQuint));
    }
    dropDown = seq.SetTarget(GetGameObject());
    if (!effect.empty())
        if (ParticleSystem* fx = effect.front().Get()) fx->Play();
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(DropSound);
    if (GameObject* hint = tutorial.Get()) hint->SetActive(playerTeam == TeamZuro::Hider);
}

void ItemControllerZuro::OnTriggerEnter(Collider& other) {
    if (taken || IsFree()) return;
    BaseObjectControllerZuro* taker = CarrierOf(other);
    // CollectItem acts as well as answers: a hider has told the match by the time it returns true,
    // so Take must follow.
    if (!taker || !taker->CollectItem()) return;  // props and seekers leave it where it is
    Take(*taker);
}

void ItemControllerZuro::Take(BaseObjectControllerZuro& taker) {
    taken = true;
    dropDown.Kill();
    PoolManagerZuro* pool = Pool() ? Pool() : PoolManagerZuro::Ins;
    if (auto* burst = pool ? pool->GetPoolObject(PickUpEffectPool) : nullptr) {
        burst->GetTransform().SetPosition(GetTransform().Position());
        if (auto* fx = burst->GetComponent<ParticleSystem>()) fx->Play();
        // The sound rides on the burst, which outlives the item by half a second.
        if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(TakeSound, true, &burst->GetTransform());
    } else if (SoundManager* sound = SoundManager::Ins) {
        sound->PlaySFX(TakeSound, true);
    }
    // The lifetime recycle is still pending under this name; left alone, it could fire before the
    // shorter one booked below.
    CancelInvoke(RecycleCall);
    if (MeshRenderer* r = itemRenderer.Get()) r->SetEnabled(false);
    if (Collider* c = itemCollider.Get()) c->SetEnabled(false);
    if (GameObject* hint = tutorial.Get()) hint->SetActive(false);
    Invoke(RecycleCall, GoneAfterTaken, [this] { TurnOffObject(); });
    OnTaken.Raise(&taker);
}

// The guard makes a repeated call harmless, and the tween stops before the object goes back so
// that it cannot move a pooled item.
void ItemControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    dropDown.Kill();
    AutoRecycleObjectZuro::TurnOffObject();
}

}  // namespace hideout
