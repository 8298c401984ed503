#pragma once
// A bot collector (pool 0): a rival-in-arms of the player. Before the start countdown ends, and
// after the match, it wanders (a random reachable point every 3 s). While the match runs it
// collects: it picks a free item at random (never the one the player's arrow points at), walks to
// it, and as soon as it carries one heads for the nearest drop-off point; items it touches on the
// way are picked up too. Caught by a monster, it says goodbye, drops what it carries, tells the
// match and fades out, then returns itself to the pool.
//
// What the bot's own questions add next (noticing monsters within seeRange, hiding in the box or
// fleeing along the longest walk from the monster, emoji reactions) hangs off Update's
// `if (isPlaying)` branch: CanSeeSeeker() and MoveToAvoid() come before MoveToCollect().
#include "gameplay/survival/CollectorControllerZuro.h"

namespace hideout {

class BotMoveControllerZuro;
class DropOffPosControllerZuro;

// What the bot is doing, for the state dump and a stuck bot's diagnosis.
enum class CollectorIntent { Wander, ToItem, ToDropOff, Dead };

std::string_view EnumName(CollectorIntent v);

class BotCollectorControllerZuro : public CollectorControllerZuro {
public:
    static constexpr float WanderEverySeconds = 3.f;
    static constexpr float CommentDelayMin = 0.5f, CommentDelayMax = 1.f;

    BotCollectorControllerZuro() = default;
    BotCollectorControllerZuro(const BotCollectorControllerZuro& other) = default;

    // Distance within which the bot notices a monster.
    float seeRange = 12.f;
    Handle<BotMoveControllerZuro> moveController;

    void Setup(int id, const std::string& name, const Pose& spawnPos, const SkinDataZuro& usedSkin,
               const BoxDataZuro& usedBox) override;
    void StartGame() override { isPlaying = true; }
    void EndGame(bool isWin) override;
    void ContinueGame() override { isPlaying = true; }
    void ChangeSpeed(bool normal) override;
    void CollectItem(PickUpItemControllerZuro& item) override;
    void DropOffItem(DropOffPosControllerZuro& dropOff) override;
    void OnDie() override;

    bool IsPlaying() const { return isPlaying; }
    CollectorIntent Intent() const;
    PickUpItemControllerZuro* TargetItem() const;
    DropOffPosControllerZuro* TargetDropOff() const;

    void Update() override;
    void TurnOffObject() override;

private:
    void Wander(float dt);
    void MoveToCollect(float dt);
    void OnStartMoving();
    void OnStopMoving();
    void ForgetTargets();

    bool isPlaying = false;
    Handle<PickUpItemControllerZuro> curTargetItem;
    Handle<DropOffPosControllerZuro> curTargetDropOffPos;
    float timeRandomMove = 0.f;
};

}  // namespace hideout
