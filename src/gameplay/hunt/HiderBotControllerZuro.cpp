/*
 * Plays a hider bot: it asks the match manager for a hiding spot, walks there, stands for a random
 * time, then gives the spot back and moves on. Update drives this, with TargetUpdate choosing and
 * holding spots and FormCheck putting the box disguise on in the target room and off in other
 * rooms. Both rely on moveData, the current spot; isTargetReach says whether it is held, and
 * moveAt is the earliest time TargetUpdate acts again. A held spot must go through FreeHeldSpot
 * before NewSpot overwrites moveData. An attack can make the bot flee, and a hit starts a fade
 * that returns it to the pool.
 */
#include "gameplay/hunt/HiderBotControllerZuro.h"

#include <variant>

#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/common/WorldMoveEffectControllerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "services/SoundManager.h"

namespace hideout {

namespace {
// An index past the list or an effect that is gone plays nothing, so a bot may carry fewer
// effects.
void Play(const std::vector<Handle<ParticleSystem>>& effects, size_t i) {
    if (i < effects.size())
        if (ParticleSystem* fx = effects[i].Get()) fx->Play();
}
}  // namespace

void HiderBotControllerZuro::Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
                                   const ObjectSetupParams& extraParm) {
    if (extraParm.size() > 1)
        if (const int* priority = std::get_if<int>(&extraParm[1]))
            if (auto* agent = GetComponent<NavMeshAgent>()) agent->AvoidancePriority = *priority;
    TakeCharacterModel(modelId);
    BaseBotControllerZuro::Setup(modelId, spawnPos, startRoom, extraParm);
    // The bot comes from a pool, so whatever its last match left behind is wiped here. A moveAt of
    // 0 lets the first TargetUpdate pick a spot at once.
    moveData.reset();
    moveAt = 0;
    form = CollectorFormZuro::Normal;
    isTargetReach = false;
    if (WorldMoveEffectControllerZuro* arrow = boosterArrow.Get()) arrow->GetGameObject().SetActive(false);
    if (WorldText* label = playerName.Get()) label->GetGameObject().SetActive(false);
    if (BotMoveControllerZuro* mover = Mover()) mover->TurnOnOffMover(true);
}

void HiderBotControllerZuro::Update() {
    if (isDead || !isPlaying) {
        // Reporting "not walking" keeps a dead or waiting bot from being taken for a stuck one.
        WatchProgress(false, {}, 0);
        return;
    }
    CheckRoom();
    TargetUpdate();
    FormCheck();
    const bool walking = moveData && !isTargetReach;
    // The last argument identifies the goal: room 2 with spot 5 gives 2006. The + 1 keeps room 0
    // with spot 0 apart from 0, which stands for no goal.
    WatchProgress(walking, walking ? moveData->Pos : Vector3{0.f},
                  walking ? int64_t{moveData->RoomId} * 1000 + moveData->PosId + 1 : 0);
}

// Only a spot that was reached has been reported as taken, so one the bot was merely walking to
// needs no release.
void HiderBotControllerZuro::FreeHeldSpot() {
    if (!isTargetReach || !moveData) return;
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->SetPosAvalable(*moveData);
    isTargetReach = false;
}

void HiderBotControllerZuro::NewSpot() {
    isTargetReach = false;
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    moveData = gm ? gm->GetRandomHiderPos() : std::nullopt;
    if (!moveData) {
        // No free spot anywhere (a broken house): stand here and ask again shortly.
        moveAt = Now() + MapControllerHuntZuro::SpotRetrySeconds;
        SetIntent(HuntBotIntent::WaitForSpot);
        StopHere();
        return;
    }
    SetIntent(HuntBotIntent::WalkToSpot);
    WalkTo(moveData->Pos);
}

void HiderBotControllerZuro::TargetUpdate() {
    // One time serves two waits: the end of standing on a spot, and the next try after no spot was
    // free.
    if (Now() < moveAt) return;
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    BotMoveControllerZuro* mover = Mover();
    if (isTargetReach) {
        // Standing time is over: give the spot back and go elsewhere.
        FreeHeldSpot();
        if (mover) mover->TurnOnOffMover(true);
        NewSpot();
        return;
    }
    if (!moveData) {
        if (mover) mover->TurnOnOffMover(true);
        NewSpot();
        return;
    }
    // Asked again on each pass, because a spot is claimed on arrival and not when the walk starts,
    // so another hider can take it first.
    if (gm && gm->CheckPosStillAvalable(*moveData)) {
        const Vector3 here = GetTransform().Position();
        if (math::Distance(here, moveData->Pos) <= ReachDistance) {
            StopHere();
            moveAt = Now() + GetWorld().GetRandom().Range(StandMin, StandMax);
            gm->OnHiderReachPos(*moveData);
            isTargetReach = true;
            SetIntent(HuntBotIntent::Hold);
            if (mover) mover->TurnOnOffMover(false);  // a navigation obstacle while it stands
            return;
        }
        // The way is blocked (the path ends short, someone stands on the spot): another spot.
        if (StuckSeconds() >= GiveUpSeconds) NewSpot();
        return;
    }
    NewSpot();  // someone else got there first
}

void HiderBotControllerZuro::FormCheck() {
    // Between rooms the bot keeps its present form.
    if (!CurInRoom() || !moveData) return;
    const bool inTargetRoom = moveData->RoomId == CurRoomId();
    if (form == CollectorFormZuro::Normal && inTargetRoom) Transform();
    if (form == CollectorFormZuro::Box && !inTargetRoom) Transform();
}

void HiderBotControllerZuro::Transform() {
    if (isDead) return;
    Play(effect, 0);
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(DisguiseSound, true, &GetTransform());
    // The form follows what SwapDisguise returns, not what was asked for, so the field matches the
    // model shown. It is set before UpdateMatchList, so the room sees the new form.
    form = SwapDisguise(form == CollectorFormZuro::Box, Model()) ? CollectorFormZuro::Box : CollectorFormZuro::Normal;
    if (RoomControllerZuro* room = CurInRoom()) room->UpdateMatchList(this);
}

void HiderBotControllerZuro::OnTargetAttack() {
    if (isDead || form == CollectorFormZuro::Normal) return;
    // runChance is the share of attacks the bot runs from: at 0.3, draws up to 0.3 make it flee
    // and higher ones leave it standing as a box.
    if (GetWorld().GetRandom().Value() > runChance) return;
    Transform();
    // Drops the rest of the standing time, which would otherwise hold TargetUpdate back. NewSpot
    // may set a fresh wait afterwards if no spot is free.
    moveAt = 0;
    // Must precede NewSpot, which clears isTargetReach and replaces moveData; after that the old
    // spot could no longer be given back.
    FreeHeldSpot();
    if (BotMoveControllerZuro* mover = Mover()) mover->TurnOnOffMover(true);
    NewSpot();
}

void HiderBotControllerZuro::OnHit() {
    if (!isDead && isPlaying) OnDie();
}

void HiderBotControllerZuro::OnDie() {
    // Has to run before the base OnDie, since Transform returns at once for a dead bot and the
    // fade would then play on a box.
    if (form == CollectorFormZuro::Box) Transform();
    BaseBotControllerZuro::OnDie();
    Play(effect, 1);
    if (BotMoveControllerZuro* mover = Mover()) mover->TurnOnOffMover(false);
    if (auto* obstacle = GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
    if (PlayerModelControllerZuro* model = Model()) {
        // The fade returns the bot to the pool, unless the bot was returned and set up again
        // meanwhile (a new match): then this life is over and the completion does nothing.
        Handle<HiderBotControllerZuro> self(this);
        Handle<PlayerModelControllerZuro> mine(model);
        const int thisLife = life;
        model->OnDie([self, mine, thisLife] {
            if (self && self->life == thisLife && self->animModelController == mine.Get() && self->isDead)
                self->TurnOffObject();
        });
    }
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->HiderFound(false);
    if (WorldMoveEffectControllerZuro* arrow = boosterArrow.Get()) arrow->GetGameObject().SetActive(false);
}

void HiderBotControllerZuro::EndGame(bool isWin) {
    BaseBotControllerZuro::EndGame(isWin);
    // A dead bot is left to its fade and gets no win or idle animation.
    if (isDead) return;
    if (form == CollectorFormZuro::Box) {
        Transform();
    } else {
        moveData.reset();
        if (BotMoveControllerZuro* mover = Mover()) mover->TurnOnOffMover(false);
    }
    StopHere();  // it stays where the end found it
    SetAnimationState(isWin ? AnimationState::Win : AnimationState::Idle);
}

void HiderBotControllerZuro::BoosterShow() {
    if (isDead) return;
    Log::Info("BoosterShow " + std::to_string(GetInstanceID()));
    WorldMoveEffectControllerZuro* arrow = boosterArrow.Get();
    if (!arrow) return;
    // A second booster while the arrow is showing restarts its time instead of switching on an
    // object that is already active.
    if (arrow->GetGameObject().ActiveSelf())
        arrow->ResetTurnOffTime();
    else
        arrow->GetGameObject().SetActive(true);
}

// True tells the caller that the item was taken.
bool HiderBotControllerZuro::CollectItem() {
    if (isDead) return false;  // a fading body takes nothing
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->OnHiderGetItem();
    return true;
}

void HiderBotControllerZuro::SetupRole(TeamZuro team) {
    // The name label, hidden in Setup, appears only when the player is a hider too, so a seeker
    // player is not shown where the bots are.
    if (WorldText* label = playerName.Get()) label->GetGameObject().SetActive(team == TeamZuro::Hider);
}

}  // namespace hideout
