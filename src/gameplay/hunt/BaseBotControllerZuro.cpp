/*
 * Runs the part of a match bot's life that its subclasses share, from set-up to the return to the
 * pool. TakeCharacterModel comes first and only fills the handle; Setup then hangs that model
 * under the bot and connects the callbacks of model and mover. From there the mover's start and
 * stop reports choose between Run and Idle. Setup leaves isPlaying false, and ContinueGame is what
 * turns it on here; isDead blocks both that and the movement animations.
 */
#include "gameplay/hunt/BaseBotControllerZuro.h"

#include <algorithm>
#include <variant>

#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/hunt/HuntChatBubble.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/WorldText.h"

namespace hideout {

BotMoveControllerZuro* BaseBotControllerZuro::Mover() const { return moveController.Get(); }

double BaseBotControllerZuro::Now() const { return GetWorld().GetTime().TimeD(); }

bool BaseBotControllerZuro::TakeCharacterModel(int skinRow) {
    // Cleared before the checks, so a failed take leaves no handle to the model of an earlier
    // life.
    animModelController.Reset();
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (!data || !data->SkinData || skinRow < 0 || static_cast<size_t>(skinRow) >= data->SkinData->Data.size()) {
        Log::Error("BaseBotControllerZuro '" + GetGameObject().Name() + "': no skin row " + std::to_string(skinRow));
        return false;
    }
    const SkinDataZuro& skin = data->SkinData->Data[static_cast<size_t>(skinRow)];
    // The pool this bot came from is preferred; the global one serves a bot that has none.
    PoolManagerZuro* pool = Pool() ? Pool() : PoolManagerZuro::Ins;
    auto* model = pool ? pool->GetPoolObject<PlayerModelControllerZuro>(skin.PoolObjectId) : nullptr;
    if (!model) return false;  // the pool said why
    ModelDresser::Dress(*model, skin, MaterialTable::Of(GetWorld()));
    animModelController = model;
    return true;
}

PlayerModelControllerZuro* BaseBotControllerZuro::Model() const {
    // The parent test catches a model that is in use again under another bot and so no longer
    // free. It also means the answer is none until Setup has attached the model.
    PlayerModelControllerZuro* model = animModelController.Get();
    // A model the pool took back (RecycleAll) may already serve someone else.
    if (!model || model->IsFree() || model->GetTransform().Parent() != &ModelParent()->transform) return nullptr;
    return model;
}

// Replaces the base set-up without calling it: the model id is ignored, no disguise is put on, and
// curObjectId becomes -1.
void BaseBotControllerZuro::Setup(int, const Vector3& spawnPos, RoomControllerZuro* startRoom,
                                  const ObjectSetupParams& extraParm) {
    ++life;
    DropObjectModel();
    curObjectId = -1;
    isPlaying = false;
    EnterStartRoom(startRoom);
    curInRoom = startRoom;
    // Added by hand, because CheckRoom touches the room lists only when the room changes, and
    // curInRoom already names this one.
    if (startRoom) startRoom->AddObject(this);
    GetTransform().SetPosition(spawnPos);

    // Read from the handle, as Model() would return none before the model is parented here.
    if (PlayerModelControllerZuro* model = animModelController.Get()) {
        Transform& t = model->GetTransform();
        t.SetParent(&ModelParent()->transform, false);
        t.SetLocalPosition(Vector3{0.f});
        t.SetLocalRotation(math::Identity);
        // The callbacks hold a handle instead of a bare pointer, so a report arriving after the
        // bot is destroyed does nothing.
        Handle<BaseBotControllerZuro> self(this);
        model->OnEvent = [self](const std::string& name) {
            if (self) self->OnAnimationEvent(name);
        };
        model->TurnOnOffRender(true);
    }

    isDead = false;
    curState = AnimationState::Idle;
    if (BotMoveControllerZuro* mover = moveController.Get()) {
        mover->Setup();
        mover->UpdateSpeed(moveSpeed);
        Handle<BaseBotControllerZuro> self(this);
        mover->OnStopMove = [self] {
            if (self) self->ChangeMoveAnimationState(false);
        };
        mover->OnStartMove = [self] {
            if (self) self->ChangeMoveAnimationState(true);
        };
    }

    // With no parameters, or a first one that is not a string, the bot goes by its object's name.
    const std::string* name = extraParm.empty() ? nullptr : std::get_if<std::string>(&extraParm[0]);
    botName = name ? *name : GetGameObject().Name();
    if (WorldText* label = playerName.Get()) label->SetText(botName);
    if (HuntChatBubble* bubble = textBox.Get()) bubble->HideNow();
    progress.Reset(true);
    intent = HuntBotIntent::None;

    const auto& lines = GameplayConstantZuro::GameplayText;
    ShowText(std::string(lines[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(lines.size())))]));
}

void BaseBotControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    // Goes through Model(), so a model the pool has already handed to someone else is not switched
    // off under its new owner.
    if (PlayerModelControllerZuro* model = Model()) model->TurnOffObject();
    animModelController.Reset();
    BaseObjectControllerZuro::TurnOffObject();
}

void BaseBotControllerZuro::ShowText(const std::string& text) {
    if (HuntChatBubble* bubble = textBox.Get()) bubble->Show(text);
}

void BaseBotControllerZuro::WalkTo(const Vector3& position) {
    BotMoveControllerZuro* mover = moveController.Get();
    const NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (mover && agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) mover->SetDestination(position);
}

// Sets the bot's own position as the destination, so the agent checks in WalkTo hold here too.
void BaseBotControllerZuro::StopHere() { WalkTo(GetTransform().Position()); }

bool BaseBotControllerZuro::IsMoving() const {
    const BotMoveControllerZuro* mover = moveController.Get();
    return mover && mover->IsMoving();
}

void BaseBotControllerZuro::SetAnimationState(AnimationState state) {
    // Recorded even when there is no model, so CurState() still answers with the last state asked
    // for.
    curState = state;
    if (PlayerModelControllerZuro* model = Model()) model->SetAnimation(0, state);
}

void BaseBotControllerZuro::ChangeMoveAnimationState(bool isMove) {
    if (isDead) return;
    SetAnimationState(isMove ? AnimationState::Run : AnimationState::Idle);
}

void BaseBotControllerZuro::ContinueGame() {
    if (isDead) return;
    // Written directly, as the model gets OnRevival here in place of an Idle request through
    // SetAnimationState.
    curState = AnimationState::Idle;
    if (PlayerModelControllerZuro* model = Model()) {
        model->OnRevival();
        model->TurnOnOffRender(true);
    }
    isPlaying = true;
}

void BaseBotControllerZuro::OnDie() {
    SetAnimationState(AnimationState::Die);
    // From here on ChangeMoveAnimationState ignores the mover, so a late stop report cannot
    // replace the Die animation with Idle.
    isDead = true;
    intent = HuntBotIntent::Dead;
    if (RoomControllerZuro* room = curInRoom.Get()) room->RemoveObject(this);
    curInRoom.Reset();
}

void BaseBotControllerZuro::EndGame(bool) {
    isPlaying = false;
    // A bot that died keeps the Dead intent after the match ends.
    if (!isDead) intent = HuntBotIntent::Ended;
}

void BaseBotControllerZuro::WatchProgress(bool hasTarget, const Vector3& target, int64_t targetKey) {
    // Outside play or after death the watch is told there is no target, so standing still then is
    // not taken for being stuck.
    progress.Watch(Now(), GetTransform().Position(), hasTarget && isPlaying && !isDead, target, targetKey);
}

}  // namespace hideout
