/*
 * Runs a seeker bot frame by frame: choose where to go, test whether a strike would reach
 * something, then report the walk to the stuck check. A hider in sight takes precedence; otherwise
 * the bot tours a room, watches one or two of its objects and moves on to a next room. A strike is
 * spread over time: StrikeCheck finds something in reach, Attack starts the swing, and the
 * animation events land the blow and end it. The steps share three pieces of state: an empty
 * targetRoomObject means no tour, a negative watchUntil means no watch is running, and isAttack
 * holds off a further strike.
 */
#include "gameplay/hunt/SeekerBotControllerZuro.h"

#include <variant>

#include "data/GameplayConstantZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "services/SoundManager.h"

namespace hideout {

void SeekerBotControllerZuro::Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
                                    const ObjectSetupParams& extraParm) {
    TakeCharacterModel(modelId);
    if (extraParm.size() > 1)
        if (const int* priority = std::get_if<int>(&extraParm[1]))
            if (auto* agent = GetComponent<NavMeshAgent>()) agent->AvoidancePriority = *priority;
    BaseBotControllerZuro::Setup(modelId, spawnPos, startRoom, extraParm);
    // State of an earlier use is cleared here. An isAttack left set would keep StrikeCheck from
    // ever starting a strike.
    isAttack = false;
    attackObject.clear();
    if (WorldText* label = playerName.Get()) label->GetGameObject().SetActive(false);
    seeRangeMultiplier = 1.f;
    watchUntil = -1;
    targetRoomObject.reset();
    curTarget.Reset();
    targetObjectIndex = 0;
    curTargetType = TargetTypeZuro::RoomObject;
    SetIntent(HuntBotIntent::Wait);
    // One chat loop per life: a loop left from an earlier use is dropped first.
    CancelInvoke(ChatCall);
    Invoke(ChatCall, GetWorld().GetRandom().Range(ChatMin, ChatMax), [this] { ChatLoop(); });
    if (PlayerModelControllerZuro* model = Model()) model->ExtraSetup(4, {});
}

// A second call on a bot that is already free does nothing. The chat call is cancelled first so
// that no pending line fires on a bot out of use.
void SeekerBotControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    CancelInvoke(ChatCall);
    BaseBotControllerZuro::TurnOffObject();
}

void SeekerBotControllerZuro::ChatLoop() {
    // Returning without a new Invoke is what ends the loop: the bot chats before play starts, and
    // not again until the next Setup.
    if (isPlaying) return;
    const auto& lines = GameplayConstantZuro::GameplayText;
    ShowText(std::string(lines[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(lines.size())))]));
    Invoke(ChatCall, GetWorld().GetRandom().Range(ChatMin, ChatMax), [this] { ChatLoop(); });
}

// No target is chosen here: Setup left targetRoomObject empty, so the first Update picks a room.
void SeekerBotControllerZuro::OnStartPlay() {
    BaseBotControllerZuro::OnStartPlay();
    SetIntent(HuntBotIntent::Search);
}

void SeekerBotControllerZuro::TeleportToStartPos(const Vector3& position) {
    if (BotMoveControllerZuro* mover = Mover()) mover->Teleport(position);
}

void SeekerBotControllerZuro::TurnOnOffItem(bool isOn) { seeRangeMultiplier = isOn ? 0.5f : 1.f; }

void SeekerBotControllerZuro::SetupRole(TeamZuro team) {
    if (WorldText* label = playerName.Get()) label->GetGameObject().SetActive(team != TeamZuro::Hider);
}

void SeekerBotControllerZuro::Update() {
    if (isDead || !isPlaying) {
        WatchProgress(false, {}, 0);
        return;
    }
    // Must come before StrikeCheck, which reads the target type and the target index set here.
    TargetUpdate();
    StrikeCheck();
    // Standing to watch an object is reported as not walking, so the wait does not count as being
    // stuck.
    const bool walking = curTarget && watchUntil < 0;
    WatchProgress(walking, walking ? curTarget->transform.Position() : Vector3{0.f},
                  walking ? curTarget->GetInstanceID() : 0);
}

// Null stands for no room, an index outside the list or an object that is gone.
GameObject* SeekerBotControllerZuro::TargetAt(int i) const {
    if (!targetRoomObject || i < 0 || i >= static_cast<int>(targetRoomObject->RoomTargetObject.size())) return nullptr;
    return targetRoomObject->RoomTargetObject[static_cast<size_t>(i)].Get();
}

// Makes the object the target, drops a running watch and starts the walk. curTargetPos remembers
// where the object stood, so TargetUpdate can tell how far it has moved since. With null the
// target is cleared but the walk under way is not stopped.
void SeekerBotControllerZuro::Aim(GameObject* target) {
    curTarget = target;
    watchUntil = -1;
    if (!target) return;
    curTargetPos = target->transform.Position();
    WalkTo(curTargetPos);
}

// Leaves targetObjectIndex alone: each caller sets it to 0 first.
void SeekerBotControllerZuro::ChooseRoom(int preRoomId) {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm) return;
    targetRoomObject = gm->GetRandomRoomObjectAttack(preRoomId);
    const int n = static_cast<int>(targetRoomObject->RoomTargetObject.size());
    if (n == 0) return;  // the next frame finds nothing to visit and chooses again
    Random& random = GetWorld().GetRandom();
    randomTargetId = random.Range(0, n);
    // The upper bound is excluded, so this gives 1 or 2 objects to visit.
    numNeedAttack = random.Range(1, 3);
    Aim(TargetAt(randomTargetId));
}

void SeekerBotControllerZuro::TargetUpdate() {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm) return;
    const Vector3 here = GetTransform().Position();
    if (BaseObjectControllerZuro* seen = gm->GetCanSeeHider(here, SeeRange())) {
        const Vector3 at = seen->GetTransform().Position();
        // A new path is asked for only when the chase starts, the hider is a different one or it
        // has moved more than ChaseRepath since the last request, not on every frame. The test
        // needs the old target, so it stands before the assignments below.
        if (curTargetType != TargetTypeZuro::MoveObject || curTarget.Get() != &seen->GetGameObject() ||
            math::Distance(at, chaseDestination) > ChaseRepath) {
            chaseDestination = at;
            WalkTo(at);
        }
        curTargetType = TargetTypeZuro::MoveObject;
        // Dropping the tour means that once the hider is out of sight, the next update starts
        // afresh with a new room.
        targetRoomObject.reset();
        curTarget = &seen->GetGameObject();
        curTargetPos = at;
        watchUntil = -1;
        SetIntent(HuntBotIntent::Chase);
        return;
    }
    if (!targetRoomObject) {
        targetObjectIndex = 0;
        curTargetType = TargetTypeZuro::RoomObject;
        curTarget.Reset();
        SetIntent(HuntBotIntent::Search);
        ChooseRoom(-1);
        return;
    }
    gm->UpdateMoveData(*targetRoomObject);
    const int n = static_cast<int>(targetRoomObject->RoomTargetObject.size());
    // The list was just refreshed and may have shrunk. An empty one ends here too, as 0 >= 0, so
    // below this point n is at least 1 and a draw from 0 to n is valid.
    if (targetObjectIndex == numNeedAttack || targetObjectIndex >= n) {
        targetObjectIndex = 0;
        curTargetType = TargetTypeZuro::RoomObject;
        ChooseRoom(targetRoomObject->RoomId);
        return;
    }
    if (randomTargetId >= n) {
        randomTargetId = GetWorld().GetRandom().Range(0, n);
        Aim(TargetAt(randomTargetId));
    }
    // Brings curTarget in line with the index, both after a watch has moved on to another object
    // and when the refreshed list holds a different object at the same index.
    if (curTarget.Get() != TargetAt(randomTargetId)) Aim(TargetAt(randomTargetId));
    GameObject* target = curTarget.Get();
    if (!target) return;
    if (math::Distance(here, target->transform.Position()) > WatchReach) {
        SetIntent(HuntBotIntent::Search);
        // A hider that walked on since it was chosen is followed to where it is now.
        if (math::Distance(target->transform.Position(), curTargetPos) > RetargetDistance) Aim(target);
        // Getting no nearer (the way is blocked) counts as having looked at it.
        if (StuckSeconds() < GiveUpSeconds) return;
        // A deadline of now has already passed: with 12.0 in both, 12.0 < 12.0 is false below, so
        // the object counts as watched in this same frame.
        watchUntil = Now();  // watched: on to the next object
    }
    // Within reach: watch it a moment.
    SetIntent(HuntBotIntent::Watch);
    const double now = Now();
    // Set once, on the first frame within reach; later frames compare against the same deadline.
    if (watchUntil < 0) watchUntil = now + WatchSeconds;
    if (now < watchUntil) return;
    watchUntil = -1;
    ++targetObjectIndex;
    // The index is at least 1 by now, so passing this test means n is at least 2, and the redraw
    // below can find a different object and end. With one object in the room, 1 < 1 fails and the
    // bot changes rooms, even if it was to visit two.
    if (targetObjectIndex != numNeedAttack && targetObjectIndex < n) {
        const int previous = randomTargetId;
        Random& random = GetWorld().GetRandom();
        while (randomTargetId == previous) randomTargetId = random.Range(0, n);
        WalkTo(TargetAt(randomTargetId)->transform.Position());  // curTarget follows next frame
        SetIntent(HuntBotIntent::Search);
        return;
    }
    targetObjectIndex = 0;
    curTargetType = TargetTypeZuro::RoomObject;
    ChooseRoom(targetRoomObject->RoomId);
}

void SeekerBotControllerZuro::StrikeCheck() {
    if (isAttack) return;
    attackObject.clear();
    fan.Scan(GetWorld(), GetTransform().Position(), GetTransform().Forward(), attackRange, attackObject);
    if (attackObject.empty()) return;
    // On a tour, rays that touch other things do not set off a strike; the object being visited
    // has to be among them. In a chase any hit is enough.
    if (curTargetType == TargetTypeZuro::RoomObject) {
        const GameObject* target = TargetAt(randomTargetId);
        bool reached = false;
        for (const auto& h : attackObject)
            if (h && target && &h->GetGameObject() == target) reached = true;
        if (!reached) return;
    }
    Attack();
}

void SeekerBotControllerZuro::Attack() {
    if (isAttack) return;
    Log::Info("Attack");
    // Copies: a fleeing hider changes nothing of the list, but keep the walk safe anyway.
    const HuntStrikeFan::Found gathered = attackObject;
    // Hiders in reach are told at the start of the swing, ahead of the blow, which scans again.
    for (const auto& h : gathered)
        if (auto* hider = dynamic_cast<HiderBotControllerZuro*>(h.Get())) hider->OnTargetAttack();
    // Set before the swing starts, because OnAnimationEvent lands a blow only while it is set.
    isAttack = true;
    if (!HuntStrikeFan::Swing(Model())) {
        LandBlow();  // no clip to wait for
        isAttack = false;
    }
}

// Scans anew instead of using what StrikeCheck found: what counts is who stands there when the
// blow falls. The reach is attackRange times HitReachFactor, not the plain range that started the
// strike.
void SeekerBotControllerZuro::LandBlow() {
    fan.Scan(GetWorld(), GetTransform().Position(), GetTransform().Forward(), attackRange * HitReachFactor,
             attackObject);
    HuntStrikeFan::Land(attackObject, false);
    if (!effect.empty())
        if (ParticleSystem* fx = effect.front().Get()) fx->Play();
    if (SoundManager* sound = SoundManager::Ins)
        sound->PlaySFX(GetWorld().GetRandom().Range(0, 2) == 0 ? StrikeSoundA : StrikeSoundB, true, &GetTransform());
}

void SeekerBotControllerZuro::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "Attack") {
        if (isAttack) LandBlow();
    } else if (eventName == "EndAttack") {
        // Until this event arrives no new strike can begin, so a strike clip has to send it.
        isAttack = false;
    }
}

void SeekerBotControllerZuro::EndGame(bool isWin) {
    BaseBotControllerZuro::EndGame(isWin);
    // A dead bot takes no win or idle pose and is not stopped here.
    if (isDead) return;
    targetRoomObject.reset();
    curTarget.Reset();
    watchUntil = -1;
    StopHere();
    SetAnimationState(isWin ? AnimationState::Win : AnimationState::Idle);
}

}  // namespace hideout
