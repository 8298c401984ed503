#pragma once
// A Hunt seeker bot (pool 6). It waits in the sealed booth chatting during the start countdown,
// is put into the house when the hunt starts, and then searches: it picks a room, walks up to one
// or two of the objects standing in it (props and hiders alike), watches each about a second and
// strikes when the object it is after is in reach, then picks another room. Whenever it sees a
// hider that gives itself away (moving, or in its own shape) within its sight range, it drops the
// search and chases that hider, striking as soon as anything is in reach. Its strike hits
// everything in a fan of rays in front of it (HuntStrikeFan).
//
//   bot->Setup(1, boothPoint, startRoom, {name, 50});   // waits and chats
//   bot->TeleportToStartPos(startPoint); bot->OnStartPlay();
//
// Every frame while playing: the target update, then the strike check.
//  - Target update: a seen hider is chased (its position renewed as it moves). Otherwise the
//    room record is refreshed (its targets change as hiders come, go and die); an index past the
//    end is drawn again, a target that changed (or walked on) is aimed at again, a target the
//    path cannot reach counts as watched, and within WatchReach the bot watches the target for
//    WatchSeconds, then moves on to the next one (drawn so it differs) or,
//    after NumNeedAttack of them (1 or 2) or the last one, to another room.
//  - Strike check: the fan with reach attackRange; when searching, a strike only if the object it
//    is after is among what the fan reaches; when chasing, at once. The blow lands on the
//    clip's "Attack" event with reach 1.3 x attackRange, on what was in reach when the strike
//    began and what is in reach now.
// During the item's effect it sees only half as far.
#include <optional>
#include <string>

#include "gameplay/hunt/BaseBotControllerZuro.h"
#include "gameplay/hunt/BotSeekerMoveData.h"
#include "gameplay/hunt/HuntStrikeFan.h"

namespace hideout {

class SeekerBotControllerZuro : public BaseBotControllerZuro {
public:
    enum class TargetTypeZuro { RoomObject = 0, MoveObject = 1 };

    static constexpr float WatchReach = 2.f;    // metres, 3D, to watch an object
    static constexpr float WatchSeconds = 1.f;  // per object
    static constexpr float HitReachFactor = 1.3f;
    static constexpr float ChatMin = 1.f, ChatMax = 2.f;  // seconds between lines while waiting
    static constexpr const char* ChatCall = "ChatLoop";
    // A chased hider's position is given to the mover again when it has moved this far (metres).
    static constexpr float ChaseRepath = 0.3f;
    // An object of the room that moved this far from where it was chosen is walked to again
    // (a hider on its way); getting no nearer the object for GiveUpSeconds counts as having
    // watched it.
    static constexpr float RetargetDistance = 0.5f;
    static constexpr float GiveUpSeconds = 3.f;
    static constexpr int StrikeSoundA = 25, StrikeSoundB = 26;

    SeekerBotControllerZuro() = default;
    SeekerBotControllerZuro(const SeekerBotControllerZuro& other) = default;

    // --- editor values ---------------------------------------------------------------------------
    float attackRange = 3.f;  // metres: rays that start a strike
    float seeRange = 14.f;    // metres: sight

    void Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
               const ObjectSetupParams& extraParm) override;
    void TeleportToStartPos(const Vector3& position);
    // The hiders' item: sight halved while on.
    void TurnOnOffItem(bool isOn);
    void Attack();
    void EndGame(bool isWin) override;
    void SetupRole(TeamZuro team) override;
    void OnAnimationEvent(const std::string& eventName) override;
    bool CountsAsSeeker() const override { return true; }
    void OnStartPlay() override;
    void TurnOffObject() override;
    void Update() override;

    TargetTypeZuro CurTargetType() const { return curTargetType; }
    GameObject* CurTarget() const { return curTarget.Get(); }
    bool IsAttacking() const { return isAttack; }
    float SeeRange() const { return seeRange * seeRangeMultiplier; }
    const std::optional<BotSeekerMoveData>& TargetRoom() const { return targetRoomObject; }
    int NumNeedAttack() const { return numNeedAttack; }
    int TargetObjectIndex() const { return targetObjectIndex; }
    int RandomTargetId() const { return randomTargetId; }

private:
    void TargetUpdate();
    void StrikeCheck();
    void ChooseRoom(int preRoomId);
    void Aim(GameObject* target);
    void ChatLoop();
    void LandBlow();
    GameObject* TargetAt(int i) const;

    Handle<GameObject> curTarget;
    Vector3 curTargetPos{0.f};
    Vector3 chaseDestination{0.f};
    float seeRangeMultiplier = 1.f;
    TargetTypeZuro curTargetType = TargetTypeZuro::RoomObject;
    bool isAttack = false;
    HuntStrikeFan::Found attackObject;
    std::optional<BotSeekerMoveData> targetRoomObject;
    int targetObjectIndex = 0;
    int numNeedAttack = 1;
    // Game time until which the current object is watched; below 0 while not watching.
    double watchUntil = -1;
    int randomTargetId = 0;
    HuntStrikeFan fan;
};

}  // namespace hideout
