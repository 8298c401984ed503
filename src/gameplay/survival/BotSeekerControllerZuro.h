#pragma once
// A monster of a Survival match (pool 1): it appears 5 s after the start at a monster point of the
// map, with a look drawn from the mode's monster rows, and hunts while its play flag is on. It
// never dies; the match switches the flag off at the end and on again after a second chance.
//
// Hunting, every frame (nothing while it strikes or is stunned):
//  - perception by distance only (walls do not hide anyone): the nearest collector it can strike
//    that is in its own form within seeRange, or a box within fastChaseRange while the box moves
//    (GetClosestCanSeeCollector; never a dead or protected collector);
//  - someone seen: it chases them, at 6 m/s, at 8.4 within fastChaseRange;
//  - no one: it roams, every 3 s heading for the nearest item not yet delivered (lying or carried,
//    with probability chanceMoveToItem) or a random point within its mover's walk radius;
//  - the strike: five rays of attackRange from 0.5 above its feet (forward, then turned by +15,
//    -15, +30, -30 degrees) on the "Collector" layer; anyone they reach who can be struck makes it
//    stop and play an attack clip. The clip's "Attack" event lands the blow on everyone the rays
//    reach then at 1.3 times the range, added to those found first (one blow can catch several
//    collectors, the player among them); "EndAttack" sends it roaming again at once.
//  - a bullet (OnHit) stuns it for 3 s of game time: it stands, ignores everything, its strike
//    under way is cancelled (the clip's "Attack" does nothing, "EndAttack" leaves it Idle). A
//    second hit while stunned does not make the stun longer: the earliest un-stun ends it.
// Not hunting (before StartGame, after the end), it roams and never strikes.
//
// Its intent (MonsterIntent) and its progress watch are in the state tree's match.bots.
#include <map>
#include <vector>

#include "data/CatalogueRecords.h"
#include "gameplay/common/ProgressWatch.h"
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "gameplay/survival/DropOffShape.h"
#include "platform/physics/RaycastHit.h"

namespace hideout {

class BotMoveControllerZuro;
class CharacterModelControllerZuro;
class CollectorControllerZuro;
class GameObject;
class ParticleSystem;

// What a monster does now: appeared and waiting for the hunt, roaming to a point or to an item,
// chasing someone, striking, stunned.
enum class MonsterIntent { Waiting, Roam, ToItem, Chase, Attack, Stunned };

std::string_view EnumName(MonsterIntent v);

class BotSeekerControllerZuro : public PoolableObjectControllerZuro {
public:
    static constexpr float RoamEverySeconds = 3.f;
    static constexpr float StunSeconds = 3.f;
    // The strike's rays: height above the feet, the turns of the fan (degrees), the reach of the
    // blow as it lands (times attackRange).
    static constexpr float RayHeight = 0.5f;
    static constexpr float FanDegrees[5] = {0.f, 15.f, -15.f, 30.f, -30.f};
    static constexpr float LandingReach = 1.3f;
    // The longest a strike may last when its clip never reports "EndAttack" (seconds).
    static constexpr float MaxStrikeSeconds = 3.f;
    // A chased collector's place is given to the mover again once it is this far from the last
    // one given (metres), or this long after it (seconds): the chase follows every step without
    // asking for a new path every frame.
    static constexpr float ChaseRepathDistance = 0.5f;
    static constexpr float ChaseRepathSeconds = 0.25f;
    // Sounds: the strike, a bullet's hit (3D).
    static constexpr int StrikeSound = 3;
    static constexpr int HitSound = 18;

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
    void StartGame();
    void EndGame();
    void ContinueGame();
    // A bullet: stunned for StunSeconds.
    void OnHit();
    // Shows the current state on the body (nothing in the game calls it).
    void OnDie();

    bool IsPlaying() const { return isPlaying; }
    bool IsStun() const { return isStun; }
    bool IsFastChase() const { return isFastChase; }
    AnimationState CurState() const { return curState; }
    MonsterIntent Intent() const;
    CollectorControllerZuro* NearestCollector() const;
    CharacterModelControllerZuro* Model() const;
    // The look's row in the monster catalogue.
    int LookId() const { return lookId; }
    // Collectors it has struck down this match.
    int Catches() const { return catches; }
    const ProgressWatch& Progress() const { return progress; }

    void Awake() override;
    void Update() override;
    void TurnOffObject() override;

private:
    bool CanSeeCollector();
    void MoveToKill();
    void RandomMove(float dt);
    void MoveToCollectItem();
    void CheckAttack();
    void FindAttackableCollector(float range);
    void OnAnimationEvent(const std::string& eventName);
    void WaitTurnOffStun();
    void SetSpeed(bool fast);
    void StopHere();
    void Show(AnimationState state);
    void OnStartMoving();
    void OnStopMoving();
    void WatchProgress();

    AnimationState curState = AnimationState::Idle;
    Handle<CharacterModelControllerZuro> modelController;
    std::map<int, Handle<CollectorControllerZuro>> attackCollector;
    bool isPlaying = false;
    Handle<CollectorControllerZuro> nearestCollector;
    float timeRandomMove = 0.f;
    bool isFastChase = false;
    int collectorMask = 0;
    bool isStun = false;
    MonsterIntent roamIntent = MonsterIntent::Waiting;
    Vector3 chaseGoal{0.f};
    double chaseGoalAt = -1;
    double attackUntil = 0;
    Vector3 itemGoal{0.f};
    int lookId = -1;
    int catches = 0;
    std::vector<RaycastHit> hits;
    ProgressWatch progress;
};

}  // namespace hideout
