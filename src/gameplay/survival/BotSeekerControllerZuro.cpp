/*
 * Drives a monster that roams, chases collectors it perceives, strikes them and can be stunned.
 * Update picks one behaviour a frame from isPlaying, isStun and curState, and hands destinations
 * to the mover, whose start and stop callbacks switch between Idle and Run. A strike spans several
 * frames: CheckAttack starts the clip, and the body's events come back through OnAnimationEvent to
 * land the blow and to end it. The roam timer timeRandomMove is shared by all of this: setting it
 * to zero makes the next RandomMove choose a goal at once. Setup must run before each use, since
 * it clears the state of the previous one and connects the callbacks.
 */
#include "gameplay/survival/BotSeekerControllerZuro.h"

#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/models/BotModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/CollectorControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "services/SoundManager.h"

namespace hideout {

std::string_view EnumName(MonsterIntent v) {
    switch (v) {
        case MonsterIntent::Waiting:
            return "Waiting";
        case MonsterIntent::Roam:
            return "Roam";
        case MonsterIntent::ToItem:
            return "ToItem";
        case MonsterIntent::Chase:
            return "Chase";
        case MonsterIntent::Attack:
            return "Attack";
        case MonsterIntent::Stunned:
            return "Stunned";
    }
    return "Waiting";
}

CharacterModelControllerZuro* BotSeekerControllerZuro::Model() const { return modelController.Get(); }

CollectorControllerZuro* BotSeekerControllerZuro::NearestCollector() const { return nearestCollector.Get(); }

// The order is the priority: a stun hides everything else, and a strike hides the chase it came
// from. Roam and ToItem are only reported when none of these holds.
MonsterIntent BotSeekerControllerZuro::Intent() const {
    if (isStun) return MonsterIntent::Stunned;
    if (curState == AnimationState::Attack) return MonsterIntent::Attack;
    if (isPlaying && nearestCollector) return MonsterIntent::Chase;
    return roamIntent;
}

void BotSeekerControllerZuro::Awake() { collectorMask = LayerMask::GetMask({"Collector"}); }

void BotSeekerControllerZuro::Setup(const Pose& spawnPos, const std::vector<int32_t>& randomSeekerId) {
    isPlaying = false;
    isStun = false;
    timeRandomMove = 0.f;
    curState = AnimationState::Idle;
    roamIntent = MonsterIntent::Waiting;
    nearestCollector = nullptr;
    attackCollector.clear();
    catches = 0;
    progress.Reset(true);
    // Drops an un-stun still pending from an earlier use, which could otherwise cut short a stun
    // of this one.
    CancelInvoke();
    if (ParticleSystem* stars = stunEffect.Get()) stars->Stop(true, true);
    modelController = nullptr;
    lookId = -1;
    Random& random = GetWorld().GetRandom();
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (data && data->IsDataLoaded && !data->SeekerData->Data.empty()) {
        // An empty list means any row of the catalogue; otherwise the draw is over the list's
        // positions and the id found there is used. With {4, 7}, a draw of 1 gives look 7.
        lookId = randomSeekerId.empty()
                     ? random.Range(0, static_cast<int>(data->SeekerData->Data.size()))
                     : randomSeekerId[static_cast<size_t>(random.Range(0, static_cast<int>(randomSeekerId.size())))];
        const SeekerSkinDataZuro& look = data->GetSeekerSurvivorSkinData(lookId);
        if (PoolManagerZuro* pool = PoolManagerZuro::Ins)
            if (auto* body = pool->GetPoolObject<CharacterModelControllerZuro>(look.PoolObjectId)) {
                body->Setup();
                Transform& parent = modelParent ? modelParent->transform : GetTransform();
                body->GetTransform().SetParent(&parent, false);
                body->GetTransform().SetLocalPosition(Vector3{0.f});
                body->GetTransform().SetLocalRotation(math::Identity);
                // Stays empty when the data is not loaded or the pool gives no body; the monster
                // then still moves and strikes, and CheckAttack has its own path for that.
                modelController = body;
            }
    }
    GetTransform().SetPositionAndRotation(spawnPos.Position, spawnPos.Rotation);
    if (BotMoveControllerZuro* mover = moveController.Get()) {
        mover->Setup();
        // The callbacks hold a handle rather than `this`, so a call that comes after the monster
        // is gone finds null and does nothing.
        const Handle<BotSeekerControllerZuro> self(this);
        mover->OnStartMove = [self] {
            if (BotSeekerControllerZuro* m = self.Get()) m->OnStartMoving();
        };
        mover->OnStopMove = [self] {
            if (BotSeekerControllerZuro* m = self.Get()) m->OnStopMoving();
        };
        mover->UpdateSpeed(GameplayConstantZuro::SeekerNormalMoveSpeed);
    }
    // Matches the normal speed just given to the mover. SetSpeed keeps flag and speed in step from
    // here on.
    isFastChase = false;
    if (CharacterModelControllerZuro* body = modelController.Get()) {
        const Handle<BotSeekerControllerZuro> self(this);
        body->OnEvent = [self](const std::string& e) {
            if (BotSeekerControllerZuro* m = self.Get()) m->OnAnimationEvent(e);
        };
    }
}

void BotSeekerControllerZuro::StartGame() { isPlaying = true; }

// MoveToKill leaves the roam timer at zero, so a monster stopped in mid-chase picks a roaming goal
// on its next free frame instead of running on to its prey's last place.
void BotSeekerControllerZuro::EndGame() {
    isPlaying = false;
    nearestCollector = nullptr;
}

void BotSeekerControllerZuro::ContinueGame() {
    isStun = false;
    isPlaying = true;
}

// --- every frame --------------------------------------------------------------------------------

void BotSeekerControllerZuro::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    // A strike whose clip never reports its end (the body taken away) ends by the clock.
    if (curState == AnimationState::Attack && GetWorld().GetTime().TimeD() >= attackUntil)
        OnAnimationEvent("EndAttack");
    // While busy, neither perception nor the roam timer runs, so a timer zeroed by a strike or a
    // hit is still zero when the monster is free again.
    const bool busy = curState == AnimationState::Attack || curState == AnimationState::Die || isStun;
    if (!busy) {
        if (!isPlaying) {
            RandomMove(dt);
        } else {
            if (CanSeeCollector())
                MoveToKill();
            else
                RandomMove(dt);
            // Tested after the movement choice and whether or not anyone was seen: the rays can
            // reach a collector that perception passed over, such as a box standing still.
            CheckAttack();
        }
    }
    WatchProgress();
}

void BotSeekerControllerZuro::WatchProgress() {
    const double now = GetWorld().GetTime().TimeD();
    const Vector3 here = GetTransform().Position();
    const MonsterIntent intent = Intent();
    if (intent == MonsterIntent::Chase) {
        const CollectorControllerZuro* c = nearestCollector.Get();
        // The collector's id plus one is the key, so collector 0 is not mistaken for the 0 that
        // stands for no target.
        progress.Watch(now, here, c != nullptr, c ? c->GetTransform().Position() : here, c ? c->GetId() + 1 : 0);
        return;
    }
    const NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    // Only a walk under way is watched. Standing at the goal, striking or being stunned passes
    // false, with the monster's own place as the target.
    const bool walking = (intent == MonsterIntent::Roam || intent == MonsterIntent::ToItem) && agent &&
                         agent->IsOnNavMesh() && agent->HasPath() && !agent->HasArrived();
    // A roaming leg is one target, whatever the key: the destination tells them apart.
    progress.Watch(now, here, walking, walking ? agent->Destination() : here, -1);
}

bool BotSeekerControllerZuro::CanSeeCollector() {
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    CollectorControllerZuro* c =
        match ? match->GetClosestCanSeeCollector(GetTransform().Position(), seeRange, fastChaseRange) : nullptr;
    if (!c) {
        nearestCollector = nullptr;
        return false;
    }
    const float d = math::Distance(GetTransform().Position(), c->GetTransform().Position());
    // The speed is set only when the boundary is crossed, not every frame. With a range of 7, prey
    // at 6 m turns the fast chase on and prey at 8 m turns it off.
    if (d <= fastChaseRange) {
        if (!isFastChase) SetSpeed(true);
    } else if (isFastChase) {
        SetSpeed(false);
    }
    // Prey lost and seen again also counts as new, because losing it emptied nearestCollector; the
    // mover may have been sent elsewhere in between.
    if (nearestCollector.Get() != c) chaseGoalAt = -1;  // a new prey: its place at once
    nearestCollector = c;
    return true;
}

void BotSeekerControllerZuro::MoveToKill() {
    CollectorControllerZuro* c = nearestCollector.Get();
    if (!c || !c->CanBeAttack()) {
        RandomMove(GetWorld().GetTime().DeltaTime());
        return;
    }
    // Once the prey is lost, the next RandomMove acts at once: it brings the speed back to normal
    // and picks a new goal.
    timeRandomMove = 0.f;
    const Vector3 at = c->GetTransform().Position();
    const double now = GetWorld().GetTime().TimeD();
    // The old goal is kept only while both limits hold. Prey that moved 0.2 m in 0.1 s changes
    // nothing; 0.6 m in 0.1 s, or 0.2 m in 0.3 s, gives the mover a new destination.
    if (chaseGoalAt >= 0 && math::Distance(at, chaseGoal) < ChaseRepathDistance &&
        now - chaseGoalAt < ChaseRepathSeconds)
        return;
    chaseGoal = at;
    chaseGoalAt = now;
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->SetDestination(at);
}

void BotSeekerControllerZuro::RandomMove(float dt) {
    if (timeRandomMove > 0.f) {
        timeRandomMove -= dt;
        return;
    }
    if (isFastChase) SetSpeed(false);
    // Set before the draw, so a try for an item that finds none also waits the full 3 s before the
    // next one.
    timeRandomMove = RoamEverySeconds;
    // With a chance of 0.45, a draw of 0.3 heads for an item and 0.7 for a random point.
    if (GetWorld().GetRandom().Range(0.f, 1.f) <= chanceMoveToItem) {
        MoveToCollectItem();
        return;
    }
    roamIntent = MonsterIntent::Roam;
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->MoveToRandomPosition();
}

void BotSeekerControllerZuro::MoveToCollectItem() {
    if (isFastChase) SetSpeed(false);
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    PickUpItemControllerZuro* item = match ? match->GetItemClosestToChase(GetTransform().Position()) : nullptr;
    if (!item) return;  // every item delivered: the destination stays as it was
    roamIntent = MonsterIntent::ToItem;
    // The place is read once. If the item is being carried, the monster walks to where it was,
    // until a later draw reads a place again.
    itemGoal = item->GetTransform().Position();
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->SetDestination(itemGoal);
}

// --- the strike ---------------------------------------------------------------------------------

void BotSeekerControllerZuro::FindAttackableCollector(float range) {
    const Physics& physics = Physics::Of(GetWorld());
    const Vector3 origin = GetTransform().Position() + Vector3{0.f, RayHeight, 0.f};
    Vector3 forward = GetTransform().Forward();
    // The fan is kept level whatever the pitch. Facing straight up or down leaves no level
    // direction to normalise, so nothing is found.
    forward.y = 0.f;
    if (glm::dot(forward, forward) < 1e-8f) return;
    forward = glm::normalize(forward);
    for (float degrees : FanDegrees) {
        const Vector3 dir = math::AngleAxis(degrees, math::Up) * forward;
        physics.RaycastAll(origin, dir, range, collectorMask, hits);
        for (const RaycastHit& hit : hits) {
            const Collider* collider = hit.Collider.Get();
            if (!collider) continue;
            const GameObject& go = collider->GetGameObject();
            auto* c = go.GetComponent<CollectorControllerZuro>();
            // The collider may sit on a child of the collector's object; one level up is searched,
            // no further.
            if (!c && go.transform.Parent())
                c = go.transform.Parent()->GetGameObject().GetComponent<CollectorControllerZuro>();
            if (!c || !c->CanBeAttack() || attackCollector.count(c->GetId())) continue;
            attackCollector.emplace(c->GetId(), c);
        }
    }
}

void BotSeekerControllerZuro::CheckAttack() {
    attackCollector.clear();
    FindAttackableCollector(attackRange);
    if (attackCollector.empty()) return;
    // Set before StopHere, so that a stop reported by the mover finds Attack rather than Run and
    // cannot replace the strike with Idle.
    curState = AnimationState::Attack;
    attackUntil = GetWorld().GetTime().TimeD() + MaxStrikeSeconds;
    timeRandomMove = 0.f;
    const int attackType = GetWorld().GetRandom().Range(0, 2);
    if (CharacterModelControllerZuro* body = modelController.Get()) {
        body->ExtraSetup(0, {attackType});
        body->SetAnimation(0, AnimationState::Attack);
    } else {
        // No body to swing: the blow lands at once and the strike ends.
        OnAnimationEvent("Attack");
        OnAnimationEvent("EndAttack");
        // Returns before StopHere, because "EndAttack" has already sent the monster roaming and
        // stopping would overwrite that new destination.
        return;
    }
    StopHere();
}

void BotSeekerControllerZuro::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "Attack") {
        if (isStun) return;
        // A strike wound up before the match was decided lands on no one; nor on a collector that
        // has become protected since the wind-up (the player revived meanwhile).
        if (!isPlaying) {
            attackCollector.clear();
            return;
        }
        // With a range of 2.2 the blow reaches 2.86, so a collector that stepped back a little
        // during the wind-up is still caught.
        FindAttackableCollector(attackRange * LandingReach);
        // A strike can end the match and send everyone to the pool: the list is taken first.
        std::map<int, Handle<CollectorControllerZuro>> struck;
        struck.swap(attackCollector);
        for (auto& [id, h] : struck)
            if (CollectorControllerZuro* c = h.Get(); c && c->CanBeAttack()) {
                c->OnAttacked();
                // Being struck is not enough to count as a catch; the collector must be dead after
                // the blow.
                if (c->IsDead()) ++catches;
            }
        Log::Info("PlayAttackSFX");
        if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(StrikeSound, true, &GetTransform());
        return;
    }
    if (eventName == "EndAttack") {
        // A late "EndAttack", for a strike already ended by the clock or by a stun that is over,
        // is ignored so that it does not disturb what the monster does now.
        if (!isStun && curState != AnimationState::Attack) return;
        if (isStun) {
            curState = AnimationState::Idle;
        } else {
            curState = AnimationState::Run;
            // CheckAttack zeroed the timer, so this chooses a goal at once even with a time step
            // of 0.
            RandomMove(0.f);
        }
        Show(curState);
        nearestCollector = nullptr;
    }
}

void BotSeekerControllerZuro::OnHit() {
    timeRandomMove = 0.f;
    const bool already = isStun;
    isStun = true;
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(HitSound, true, &GetTransform());
    // Not every body need be of this type; the cast gives null for others and the effect is
    // skipped.
    if (auto* body = dynamic_cast<BotModelControllerZuro*>(modelController.Get())) body->TurnOffEffect();
    // Without this the mover would keep walking to its last goal during the stun, since Update
    // only stops giving new ones.
    StopHere();
    nearestCollector = nullptr;
    curState = AnimationState::Idle;
    Show(AnimationState::Idle);
    // Each hit schedules an un-stun; the earliest pending one ends the stun.
    Invoke("WaitTurnOffStun", StunSeconds, [this] { WaitTurnOffStun(); });
    // The stars start with the first hit only; a second one while stunned does not restart them.
    if (ParticleSystem* stars = stunEffect.Get(); stars && !already) stars->Play();
}

void BotSeekerControllerZuro::WaitTurnOffStun() {
    // With hits at 0 s and 2 s, the call at 3 s ends the stun and the one at 5 s returns here if
    // no new hit has come.
    if (!isStun) return;
    isStun = false;
    if (auto* body = dynamic_cast<BotModelControllerZuro*>(modelController.Get())) body->TurnOnEffect();
    if (ParticleSystem* stars = stunEffect.Get()) stars->Stop(true, true);
}

void BotSeekerControllerZuro::OnDie() { Show(curState); }

// --- movement -----------------------------------------------------------------------------------

void BotSeekerControllerZuro::SetSpeed(bool fast) {
    isFastChase = fast;
    if (BotMoveControllerZuro* mover = moveController.Get())
        mover->UpdateSpeed(fast ? GameplayConstantZuro::SeekerFastChaseMoveSpeed
                                : GameplayConstantZuro::SeekerNormalMoveSpeed);
}

void BotSeekerControllerZuro::StopHere() {
    // The monster is halted by making its own place the destination. Forgetting the chase goal's
    // time goes with it: otherwise prey that had hardly moved could be left without a new
    // destination for a moment.
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->SetDestination(GetTransform().Position());
    chaseGoalAt = -1;
}

void BotSeekerControllerZuro::Show(AnimationState state) {
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, state);
}

void BotSeekerControllerZuro::OnStartMoving() {
    if (curState == AnimationState::Attack || isStun) {
        // Reported again once it may walk.
        if (BotMoveControllerZuro* mover = moveController.Get()) mover->OverrideIsMoving(false);
        return;
    }
    // Only Idle turns into Run, so a repeated report does not start the clip again.
    if (curState != AnimationState::Idle) return;
    curState = AnimationState::Run;
    Show(AnimationState::Run);
}

void BotSeekerControllerZuro::OnStopMoving() {
    // Only a run ends in Idle; a stop reported during a strike leaves the attack clip alone.
    if (curState != AnimationState::Run) return;
    curState = AnimationState::Idle;
    Show(AnimationState::Idle);
}

void BotSeekerControllerZuro::TurnOffObject() {
    // A second call on a monster already back in the pool does nothing.
    if (IsFree()) return;
    isPlaying = false;
    isStun = false;
    nearestCollector = nullptr;
    attackCollector.clear();
    // The body can outlive this use, so it is disconnected before its handle is dropped; its later
    // events then no longer reach this monster.
    if (CharacterModelControllerZuro* body = modelController.Get()) body->OnEvent = nullptr;
    modelController = nullptr;
    PoolableObjectControllerZuro::TurnOffObject();
}

}  // namespace hideout
