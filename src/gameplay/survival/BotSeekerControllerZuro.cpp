#include "gameplay/survival/BotSeekerControllerZuro.h"

#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

std::string_view EnumName(MonsterIntent v) {
    switch (v) {
        case MonsterIntent::Roam:
            return "Roam";
        case MonsterIntent::ToItem:
            return "ToItem";
        case MonsterIntent::Waiting:
            return "Waiting";
    }
    return "Waiting";
}

CharacterModelControllerZuro* BotSeekerControllerZuro::Model() const { return modelController.Get(); }

void BotSeekerControllerZuro::Setup(const Pose& spawnPos, const std::vector<int32_t>& randomSeekerId) {
    isPlaying = false;
    isStun = false;
    timeRandomMove = 0.f;
    curState = AnimationState::Idle;
    intent = MonsterIntent::Waiting;
    modelController = nullptr;
    lookId = -1;
    Random& random = GetWorld().GetRandom();
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (data && data->IsDataLoaded && !data->SeekerData->Data.empty()) {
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
                body->OnEvent = [](const std::string&) {};  // the strike's events come with the hunt
                modelController = body;
            }
    }
    GetTransform().SetPositionAndRotation(spawnPos.Position, spawnPos.Rotation);
    if (BotMoveControllerZuro* mover = moveController.Get()) {
        mover->Setup();
        const Handle<BotSeekerControllerZuro> self(this);
        mover->OnStartMove = [self] {
            if (BotSeekerControllerZuro* m = self.Get()) m->OnStartMoving();
        };
        mover->OnStopMove = [self] {
            if (BotSeekerControllerZuro* m = self.Get()) m->OnStopMoving();
        };
        mover->UpdateSpeed(GameplayConstantZuro::SeekerNormalMoveSpeed);
    }
}

void BotSeekerControllerZuro::Update() {
    if (curState == AnimationState::Attack || isStun) return;
    RandomMove(GetWorld().GetTime().DeltaTime());
}

void BotSeekerControllerZuro::RandomMove(float dt) {
    if (timeRandomMove > 0.f) {
        timeRandomMove -= dt;
        return;
    }
    timeRandomMove = RoamEverySeconds;
    if (GetWorld().GetRandom().Range(0.f, 1.f) <= chanceMoveToItem) {
        MoveToCollectItem();
        return;
    }
    intent = MonsterIntent::Roam;
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->MoveToRandomPosition();
}

void BotSeekerControllerZuro::MoveToCollectItem() {
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    PickUpItemControllerZuro* item = match ? match->GetItemClosestToChase(GetTransform().Position()) : nullptr;
    if (!item) return;  // every item delivered: the destination stays as it was
    intent = MonsterIntent::ToItem;
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->SetDestination(item->GetTransform().Position());
}

void BotSeekerControllerZuro::OnStartMoving() {
    if (curState != AnimationState::Idle) return;
    curState = AnimationState::Run;
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, AnimationState::Run);
}

void BotSeekerControllerZuro::OnStopMoving() {
    if (curState != AnimationState::Run) return;
    curState = AnimationState::Idle;
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, AnimationState::Idle);
}

void BotSeekerControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    isPlaying = false;
    modelController = nullptr;
    PoolableObjectControllerZuro::TurnOffObject();
}

}  // namespace hideout
