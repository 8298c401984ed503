#pragma once
// What the Hunt's hider and seeker bots share: the character model taken from the pool and
// dressed, the mover (BotMoveControllerZuro) and its start and stop reports, the name label, the
// chat bubble, death and the end of a match. HiderBotControllerZuro and SeekerBotControllerZuro
// answer the rest.
//
// Set-up (Setup, after the subclass has taken and dressed the model): the bot counts in the start
// room, stands at the spawn point, its model under the model parent, the mover at rest, its name
// on the label, the bubble empty; it then says a random chat line.
//
// Progress watch (ProgressWatch): every frame a subclass tells the watch whether it has somewhere
// to go and where (WatchProgress); StuckSeconds() is how long it has gone without progress, and
// LongestStuckSeconds() the longest such stretch since its set-up. A bot that stands on purpose
// (a hider holding its spot, a seeker watching an object or striking) has no target.
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/common/ProgressWatch.h"
#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/hunt/HuntBotIntent.h"

namespace hideout {

class BotMoveControllerZuro;
class HuntChatBubble;
class ParticleSystem;
class PlayerModelControllerZuro;
class WorldText;

class BaseBotControllerZuro : public BaseObjectControllerZuro {
public:
    BaseBotControllerZuro() = default;
    BaseBotControllerZuro(const BaseBotControllerZuro& other) = default;

    // --- editor values ---------------------------------------------------------------------------
    float timeRandomMove = 0.f;  // Hunt bots do not wander
    Handle<BotMoveControllerZuro> moveController;
    // Hider bots: [0] plays on a change of form, [1] at death. Seeker bots: [0] on a strike.
    std::vector<Handle<ParticleSystem>> effect;
    Handle<WorldText> playerName;  // the name over the head (hidden unless the role shows it)
    Handle<HuntChatBubble> textBox;
    float moveSpeed = 7.f;  // m/s, given to the mover at set-up

    // extraParm = [bot name, avoidance priority]. The subclass dresses the model first.
    void Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
               const ObjectSetupParams& extraParm) override;
    // The character model goes back to the pool first, then the bot.
    void TurnOffObject() override;

    // Shows the name label or not, by the player's role.
    virtual void SetupRole(TeamZuro team) = 0;
    // The model's clip events ("Attack", "EndAttack", ...).
    virtual void OnAnimationEvent(const std::string& eventName) = 0;
    // A revival or extra time: back in play (not when dead).
    virtual void ContinueGame();
    virtual void OnDie();
    virtual void EndGame(bool isWin);
    // Whether a seeker's strike can still catch it: alive.
    virtual bool CanBeTarget() const { return !isDead; }
    // The mover started or stopped: Run or Idle on the model (not when dead).
    virtual void ChangeMoveAnimationState(bool isMove);

    // The chat bubble with a line.
    void ShowText(const std::string& text);

    bool IsMoving() const;
    bool IsDead() const { return isDead; }
    AnimationState CurState() const { return curState; }
    const std::string& BotName() const { return botName; }
    HuntBotIntent Intent() const { return intent; }
    // The dressed model while this bot still owns it, else none.
    PlayerModelControllerZuro* Model() const;
    BotMoveControllerZuro* Mover() const;

    float StuckSeconds() const { return progress.StuckSeconds(); }
    float LongestStuckSeconds() const { return progress.LongestStuckSeconds(); }
    // Where the bot was heading the last time the watch looked.
    const Vector3& WatchedTarget() const { return progress.Target(); }

protected:
    // Takes the character model of skin row `skinRow` from the pool and dresses it; false (with
    // an error line) when the row or the pool has nothing.
    bool TakeCharacterModel(int skinRow);
    void SetAnimationState(AnimationState state);
    void SetIntent(HuntBotIntent next) { intent = next; }
    // Heads for `position` (nothing while the mover's agent is off).
    void WalkTo(const Vector3& position);
    // Stops where it stands (nothing while the mover's agent is off).
    void StopHere();
    // Called every frame: where the bot is heading (`hasTarget`), and a key that changes when the
    // target does (a spot, an object).
    void WatchProgress(bool hasTarget, const Vector3& target, int64_t targetKey);
    double Now() const;

    Handle<PlayerModelControllerZuro> animModelController;
    AnimationState curState = AnimationState::Idle;
    bool isDead = false;
    std::string botName;
    HuntBotIntent intent = HuntBotIntent::None;
    // Counts set-ups, so a completion from an earlier life does nothing.
    int life = 0;

private:
    ProgressWatch progress;
};

}  // namespace hideout
