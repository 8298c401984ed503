#pragma once
// A bot collector (pool 0): a rival-in-arms of the player. Before the start countdown ends, and
// after the match, it wanders (a random reachable point every 3 s). While the match runs it
// collects: it picks a free item at random (never the one the player's arrow points at), walks to
// it, and as soon as it carries one heads for the nearest drop-off point's way in; items it touches
// on the way are picked up too.
//
// A monster within seeRange (by distance, walls or not) is met with a tactic drawn at random, 5 s
// at a time with 0.5 s between (AvoidType): hide in the box form and carry on at the box's speed
// (a box standing still is invisible, a moving box is seen only close by), or flee to the point
// that is farthest from the monster along the navigation mesh (41 candidates fanned round "away
// from it", a new choice every 3 s). Out of sight, it takes its own form again at once.
//
// It says a random greeting after its set-up, shows a happy emoji on picking an item up and a sad
// one (at most every 3 s) while a monster is near. Caught, it says one of the farewell lines,
// drops what it carries, tells the match and fades out, then returns itself to the pool.
//
// Mended: an item it has walked to and cannot reach (it arrived and the item still lies there),
// or a drop-off point it stands by without having delivered, is given up for a new choice rather
// than stared at for the rest of the match.
//
// Its intent (CollectorIntent) and progress watch are in the state tree's match.bots.
#include <vector>

#include "gameplay/common/ProgressWatch.h"
#include "gameplay/survival/CollectorControllerZuro.h"

namespace hideout {

class BotMoveControllerZuro;
class BotSeekerControllerZuro;
class DropOffPosControllerZuro;

// What the bot is doing, for the state dump and a stuck bot's diagnosis.
enum class CollectorIntent { Wander, ToItem, ToDropOff, Hide, Flee, Dead };

std::string_view EnumName(CollectorIntent v);

// The tactic against a monster in sight.
enum class AvoidType { Box, RunAway, Delay };

std::string_view EnumName(AvoidType v);

class BotCollectorControllerZuro : public CollectorControllerZuro {
public:
    static constexpr float WanderEverySeconds = 3.f;
    static constexpr float CommentDelayMin = 0.5f, CommentDelayMax = 1.f;
    // The avoid phases (seconds): a tactic, then the pause before the next draw.
    static constexpr float TacticSeconds = 5.f, DelaySeconds = 0.5f;
    // Fleeing: candidates along `away` turned by -9 r and +9 r degrees for r = 1 .. 20, each as far
    // as the mesh lets the bot walk straight, up to FleeReach metres.
    static constexpr int FleeSteps = 20;
    static constexpr float FleeStepDegrees = 9.f;
    static constexpr float FleeReach = 30.f;
    // Emoji: grows in, stays, shrinks away (seconds); a sad one at most this often.
    static constexpr float EmojiInSeconds = 0.5f, EmojiStaySeconds = 2.f, EmojiOutSeconds = 0.5f;
    static constexpr float SadEmojiEverySeconds = 3.f;
    // How close to a drop-off point's way in counts as there (metres): the trigger reaches farther.
    static constexpr float DropOffGoalRadius = 1.5f;

    BotCollectorControllerZuro() = default;
    BotCollectorControllerZuro(const BotCollectorControllerZuro& other) = default;

    // Distance within which the bot notices a monster.
    float seeRange = 12.f;
    Handle<BotMoveControllerZuro> moveController;
    // The emoji shown (a glyph each): on picking an item up, and while a monster is near.
    std::vector<std::string> happyEmoji;
    std::vector<std::string> sadEmoji;
    Handle<WorldText> emojiRender;
    Handle<GameObject> emojiIcon;

    void Setup(int id, const std::string& name, const Pose& spawnPos, const SkinDataZuro& usedSkin,
               const BoxDataZuro& usedBox) override;
    void StartGame() override { isPlaying = true; }
    void EndGame(bool isWin) override;
    void ContinueGame() override { isPlaying = true; }
    void ChangeSpeed(bool normal) override;
    void CollectItem(PickUpItemControllerZuro& item) override;
    void DropOffItem(DropOffPosControllerZuro& dropOff) override;
    void OnDie() override;

    // The monster's walking distance from its place to `destination` along the mesh (0 when there
    // is no path of two corners).
    float TotalNavmeshPathMagnitude(const Vector3& target, const Vector3& destination);

    bool IsPlaying() const { return isPlaying; }
    CollectorIntent Intent() const;
    AvoidType CurAvoidType() const { return curAvoidType; }
    BotSeekerControllerZuro* NearestSeeker() const;
    PickUpItemControllerZuro* TargetItem() const;
    DropOffPosControllerZuro* TargetDropOff() const;
    const std::string& EmojiShown() const;
    const ProgressWatch& Progress() const { return progress; }

    void Update() override;
    void TurnOffObject() override;

private:
    void Wander(float dt);
    void MoveToCollect(float dt);
    bool CanSeeSeeker(float dt);
    void MoveToAvoid(float dt);
    // The 41 candidates of a flight from the nearest monster.
    std::vector<Vector3> GetListPointsToAvoidSeeker();
    Vector3 GetDestination(const Vector3& direction);
    Vector3 GetBestPosition(std::vector<Vector3> points);
    void ShowSadEmoji(float dt);
    void ShowHappyEmoji();
    void ShowEmoji(const std::string& glyph);
    void TurnOffEmoji();
    void OnStartMoving();
    void OnStopMoving();
    void ForgetTargets();
    // Gives up a target it has reached without effect (see the top of this file).
    void DropStaleTarget();
    void WatchProgress();

    bool isPlaying = false;
    Handle<BotSeekerControllerZuro> nearestSeeker;
    Handle<PickUpItemControllerZuro> curTargetItem;
    Handle<DropOffPosControllerZuro> curTargetDropOffPos;
    float timeRandomMove = 0.f;
    float timeRunAvoid = 0.f;
    AvoidType curAvoidType = AvoidType::Delay;
    bool fleeing = false;
    Vector3 fleeGoal{0.f};
    TweenHandle emojiTween;
    float timeShowSadEmoji = 0.f;
    std::string emojiShown;
    ProgressWatch progress;
};

}  // namespace hideout
