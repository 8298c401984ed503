#pragma once
// A Hunt hider bot (pool 5): it walks to a free spot of a random room, disguises itself as a
// random prop as soon as it enters that room, stands on the spot (holding it, a navigation
// obstacle) for StandMin to StandMax seconds, then leaves for another spot. A seeker striking at
// it while it is disguised may make it drop the disguise and run (runChance). Struck, it turns
// back into its own shape, dies, fades out and returns to the pool; the match counts it out.
//
//   bot->Setup(skinRow, spawnPoint, startRoom, {name, avoidancePriority});
//   bot->OnStartPlay();   // it starts hiding at once, during the start countdown
//
// Every frame while alive and playing: the room check, the target update, the form check.
//  - Target update: standing until its time is up; then the spot is given back and a new one
//    asked for. A bot on its way checks that its spot is still free (another bot may have taken
//    it) and takes it when within ReachDistance (3D). No free spot anywhere: it stands where it
//    is and asks again after MapControllerHuntZuro::SpotRetrySeconds. A bot that gets no nearer
//    its spot for GiveUpSeconds (the way is blocked, someone stands there) picks another spot.
//  - Form check: in its own shape inside its spot's room it disguises; disguised outside that
//    room it turns back.
#include <optional>

#include "gameplay/hunt/BaseBotControllerZuro.h"
#include "gameplay/hunt/BotHiderMoveData.h"

namespace hideout {

class WorldMoveEffectControllerZuro;

class HiderBotControllerZuro : public BaseBotControllerZuro {
public:
    static constexpr float ReachDistance = 0.7f;              // metres, 3D, from the spot
    static constexpr float StandMin = 12.f, StandMax = 15.f;  // seconds on a spot
    static constexpr float GiveUpSeconds = 3.f;
    static constexpr int DisguiseSound = 2;

    HiderBotControllerZuro() = default;
    HiderBotControllerZuro(const HiderBotControllerZuro& other) = default;

    // --- editor values ---------------------------------------------------------------------------
    // Probability (0 to 1) that a disguised bot flees when a seeker strikes at it.
    float runChance = 0.5f;
    Handle<WorldMoveEffectControllerZuro> boosterArrow;

    void Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
               const ObjectSetupParams& extraParm) override;
    // Toggles the disguise (a random prop each time it disguises).
    void Transform();
    // A strike reached it: it dies (alive and playing only).
    void OnHit() override;
    // A seeker began a strike that reaches it: disguised, it may flee.
    void OnTargetAttack();
    // The show-hider booster picked it: the arrow over it shows (its hiding timer restarts).
    void BoosterShow();
    // It takes the item (alive only) and the match starts the item's effect.
    bool CollectItem() override;
    void SetupRole(TeamZuro team) override;
    void OnAnimationEvent(const std::string&) override {}
    void OnDie() override;
    void EndGame(bool isWin) override;

    int CurObjectId() const override { return form == CollectorFormZuro::Box ? curObjectId : -1; }
    CollectorFormZuro Form() const { return form; }
    bool CanBoosterShow() const { return !isDead; }
    const std::optional<BotHiderMoveData>& MoveData() const { return moveData; }
    bool IsTargetReach() const { return isTargetReach; }
    // Game time until which it stands (on its spot, or waiting for a free one).
    double StandUntil() const { return moveAt; }

    void Update() override;

private:
    void TargetUpdate();
    void FormCheck();
    // Asks for a free spot and walks to it; none: waits where it stands and asks again later.
    void NewSpot();
    void FreeHeldSpot();

    std::optional<BotHiderMoveData> moveData;
    // Deadline (game time) of standing on a spot or of asking for one again.
    double moveAt = 0;
    bool isTargetReach = false;
    CollectorFormZuro form = CollectorFormZuro::Normal;
};

}  // namespace hideout
