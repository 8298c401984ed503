#include "gameplay/survival/BotCollectorControllerZuro.h"

#include "data/GameplayConstantZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

std::string_view EnumName(CollectorIntent v) {
    switch (v) {
        case CollectorIntent::Wander:
            return "Wander";
        case CollectorIntent::ToItem:
            return "ToItem";
        case CollectorIntent::ToDropOff:
            return "ToDropOff";
        case CollectorIntent::Dead:
            return "Dead";
    }
    return "Wander";
}

void BotCollectorControllerZuro::Setup(int slotId, const std::string& displayName, const Pose& spawnPos,
                                       const SkinDataZuro& usedSkin, const BoxDataZuro& usedBox) {
    isPlaying = false;
    timeRandomMove = 0.f;
    AttachBody(usedSkin);
    CollectorControllerZuro::Setup(slotId, displayName, spawnPos, usedSkin, usedBox);
    if (BotMoveControllerZuro* mover = moveController.Get()) {
        mover->Setup();
        const Handle<BotCollectorControllerZuro> self(this);
        mover->OnStartMove = [self] {
            if (BotCollectorControllerZuro* b = self.Get()) b->OnStartMoving();
        };
        mover->OnStopMove = [self] {
            if (BotCollectorControllerZuro* b = self.Get()) b->OnStopMoving();
        };
    }
    ForgetTargets();
    Random& random = GetWorld().GetRandom();
    Invoke("ShowRandomComment", random.Range(CommentDelayMin, CommentDelayMax), [this] {
        const auto& lines = GameplayConstantZuro::GameplayText;
        ShowText(
            std::string(lines[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(lines.size())))]));
    });
}

void BotCollectorControllerZuro::OnStartMoving() {
    if (curState != AnimationState::Idle) return;
    curState = AnimationState::Run;
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, AnimationState::Run);
}

void BotCollectorControllerZuro::OnStopMoving() {
    if (curState != AnimationState::Run) return;
    curState = AnimationState::Idle;
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, AnimationState::Idle);
}

void BotCollectorControllerZuro::ForgetTargets() {
    curTargetItem = nullptr;
    curTargetDropOffPos = nullptr;
}

void BotCollectorControllerZuro::Update() {
    if (IsDead()) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    if (!isPlaying) {
        Wander(dt);
        return;
    }
    if (IsBox()) Transform();
    MoveToCollect(dt);
}

void BotCollectorControllerZuro::Wander(float dt) {
    if (timeRandomMove > 0.f) {
        timeRandomMove -= dt;
        return;
    }
    timeRandomMove = WanderEverySeconds;
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->MoveToRandomPosition();
}

void BotCollectorControllerZuro::MoveToCollect(float dt) {
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    BotMoveControllerZuro* mover = moveController.Get();
    if (!match || !mover) return;
    if (NumHoldItems() == 0) {
        curTargetDropOffPos = nullptr;
        PickUpItemControllerZuro* target = curTargetItem.Get();
        const PlayerControllerSurvivalZuro* player = match->player.Get();
        const bool stale = !target || target->State != PickUpItemState::NotPickedUp ||
                           (player && !player->CheckBotTargetableItem(*target));
        if (!stale) return;
        curTargetItem = match->GetRandomItemToCollect();
        if (PickUpItemControllerZuro* item = curTargetItem.Get()) {
            timeRandomMove = 0.f;
            mover->SetDestination(item->GetTransform().Position());
        } else {
            Wander(dt);
        }
        return;
    }
    curTargetItem = nullptr;
    if (curTargetDropOffPos) return;
    curTargetDropOffPos = match->GetClosestDropOffPos(GetTransform().Position());
    if (DropOffPosControllerZuro* drop = curTargetDropOffPos.Get()) {
        timeRandomMove = 0.f;
        mover->SetDestination(drop->GetTransform().Position());
    } else {
        Wander(dt);
    }
}

void BotCollectorControllerZuro::CollectItem(PickUpItemControllerZuro& item) {
    // The item the player's arrow points at is the player's: walked over, not taken.
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins)
        if (const PlayerControllerSurvivalZuro* player = match->player.Get())
            if (!player->CheckBotTargetableItem(item)) return;
    CollectorControllerZuro::CollectItem(item);
}

void BotCollectorControllerZuro::DropOffItem(DropOffPosControllerZuro& dropOff) {
    CollectorControllerZuro::DropOffItem(dropOff);
    ForgetTargets();
}

void BotCollectorControllerZuro::EndGame(bool isWin) {
    CollectorControllerZuro::EndGame(isWin);
    isPlaying = false;
    ForgetTargets();
}

void BotCollectorControllerZuro::ChangeSpeed(bool normal) {
    if (BotMoveControllerZuro* mover = moveController.Get())
        mover->UpdateSpeed(normal ? GameplayConstantZuro::CollectorNormalMoveSpeed
                                  : GameplayConstantZuro::CollectorBoxMoveSpeed);
}

void BotCollectorControllerZuro::OnDie() {
    if (IsDead()) return;
    isPlaying = false;
    ForgetTargets();
    CollectorControllerZuro::OnDie();
    if (CharacterModelControllerZuro* body = modelController.Get()) {
        // The fade's end returns the bot, unless the bot has been recycled and set up again since.
        const Handle<BotCollectorControllerZuro> self(this);
        const Handle<CharacterModelControllerZuro> model(body);
        body->OnDie([self, model] {
            BotCollectorControllerZuro* bot = self.Get();
            if (bot && !bot->IsFree() && bot->modelController == model) bot->TurnOffObject();
        });
    }
    const auto& lines = GameplayConstantZuro::CollectorBotDieText;
    ShowText(std::string(lines[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(lines.size())))]));
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, AnimationState::Die);
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) match->CollectorDie(id, name, false);
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->OnDie();
}

CollectorIntent BotCollectorControllerZuro::Intent() const {
    if (IsDead()) return CollectorIntent::Dead;
    if (!isPlaying) return CollectorIntent::Wander;
    if (curTargetDropOffPos) return CollectorIntent::ToDropOff;
    if (curTargetItem) return CollectorIntent::ToItem;
    return CollectorIntent::Wander;
}

void BotCollectorControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    isPlaying = false;
    ForgetTargets();
    CollectorControllerZuro::TurnOffObject();
}

PickUpItemControllerZuro* BotCollectorControllerZuro::TargetItem() const { return curTargetItem.Get(); }

DropOffPosControllerZuro* BotCollectorControllerZuro::TargetDropOff() const { return curTargetDropOffPos.Get(); }

}  // namespace hideout
