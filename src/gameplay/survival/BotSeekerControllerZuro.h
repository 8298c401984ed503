#pragma once
// A monster of a Survival match (pool 1): it appears 5 s after the start at a monster point of the
// map, with a look drawn from the mode's monster rows, and hunts while its play flag is on. It
// never dies; the match switches the flag off at the end and on again after a second chance.
//
// It roams now: every 3 s it heads either for the nearest item not yet delivered (lying or
// carried, with probability chanceMoveToItem) or for a random reachable point. The hunt itself
// (perceiving collectors within seeRange, a box within fastChaseRange while it moves, the fast
// chase, the fan of strike rays, the attack events and the 3 s stun of a bullet) hangs off
// Update's `isPlaying` branch: CanSeeCollector() then MoveToKill(), else RandomMove(), then
// CheckAttack().
#include <vector>

#include "data/CatalogueRecords.h"
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "gameplay/survival/DropOffShape.h"

namespace hideout {

class BotMoveControllerZuro;
class CharacterModelControllerZuro;
class GameObject;
class ParticleSystem;

enum class MonsterIntent { Roam, ToItem, Waiting };

std::string_view EnumName(MonsterIntent v);

class BotSeekerControllerZuro : public PoolableObjectControllerZuro {
public:
    static constexpr float RoamEverySeconds = 3.f;

    BotSeekerControllerZuro() = default;
    BotSeekerControllerZuro(const BotSeekerControllerZuro& other) = default;

    float chanceMoveToItem = 0.45f;
    float seeRange = 16.f;
    float fastChaseRange = 7.f;
    float attackRange = 2.2f;
    Handle<BotMoveControllerZuro> moveController;
    Handle<GameObject> modelParent;
    Handle<ParticleSystem> stunEffect;

    // Look (a row of `randomSeekerId`, any look when it is empty), placed at the point, roaming,
    // not hunting, at the normal speed.
    void Setup(const Pose& spawnPos, const std::vector<int32_t>& randomSeekerId);
    void StartGame() { isPlaying = true; }
    void EndGame() { isPlaying = false; }
    void ContinueGame() {
        isStun = false;
        isPlaying = true;
    }

    bool IsPlaying() const { return isPlaying; }
    bool IsStun() const { return isStun; }
    AnimationState CurState() const { return curState; }
    MonsterIntent Intent() const { return intent; }
    CharacterModelControllerZuro* Model() const;
    // The look's row in the monster catalogue.
    int LookId() const { return lookId; }

    void Update() override;
    void TurnOffObject() override;

private:
    void RandomMove(float dt);
    void MoveToCollectItem();
    void OnStartMoving();
    void OnStopMoving();

    AnimationState curState = AnimationState::Idle;
    Handle<CharacterModelControllerZuro> modelController;
    bool isPlaying = false;
    bool isStun = false;
    float timeRandomMove = 0.f;
    MonsterIntent intent = MonsterIntent::Waiting;
    int lookId = -1;
};

}  // namespace hideout
