/*
 * Steers a computer-played collector. Each frame Update takes one of three ways: wandering while
 * play is off, avoiding while a seeker is seen, and otherwise fetching items and bringing them to
 * a drop-off point. It then passes the current goal to the progress watch. The item target, the
 * drop-off target and the fleeing flag are the shared state: the movement code sets them,
 * WatchProgress and Intent read them, and death, the end of the game and the return to the pool
 * clear them.
 */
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
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/WorldText.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

std::string_view EnumName(CollectorIntent v) {
    switch (v) {
        case CollectorIntent::Wander:
            return "Wander";
        case CollectorIntent::ToItem:
            return "ToItem";
        case CollectorIntent::ToDropOff:
            return "ToDropOff";
        case CollectorIntent::Hide:
            return "Hide";
        case CollectorIntent::Flee:
            return "Flee";
        case CollectorIntent::Dead:
            return "Dead";
    }
    // Reached only by a value that is none of the enumerators.
    return "Wander";
}

std::string_view EnumName(AvoidType v) {
    switch (v) {
        case AvoidType::Box:
            return "Box";
        case AvoidType::RunAway:
            return "RunAway";
        case AvoidType::Delay:
            return "Delay";
    }
    return "Delay";
}

namespace {

template <class List>
const auto& Pick(const List& list, Random& random) {
    // The upper bound of Range is exclusive, so a list of three gives index 0, 1 or 2. The list
    // must not be empty; the emoji callers check that first.
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void BotCollectorControllerZuro::Setup(int slotId, const std::string& displayName, const Pose& spawnPos,
                                       const SkinDataZuro& usedSkin, const BoxDataZuro& usedBox) {
    // A bot is used again after being returned, so whatever the last use left behind is cleared
    // before the new body and slot are set.
    isPlaying = false;
    timeRandomMove = 0.f;
    curAvoidType = AvoidType::Delay;
    fleeing = false;
    nearestSeeker = nullptr;
    AttachBody(usedSkin);
    CollectorControllerZuro::Setup(slotId, displayName, spawnPos, usedSkin, usedBox);
    if (BotMoveControllerZuro* mover = moveController.Get()) {
        mover->Setup();
        // The mover's callbacks hold a handle instead of a raw pointer, so one that fires after
        // the bot is gone does nothing.
        const Handle<BotCollectorControllerZuro> self(this);
        mover->OnStartMove = [self] {
            if (BotCollectorControllerZuro* b = self.Get()) b->OnStartMoving();
        };
        mover->OnStopMove = [self] {
            if (BotCollectorControllerZuro* b = self.Get()) b->OnStopMoving();
        };
    }
    timeShowSadEmoji = 0.f;
    emojiTween.Kill();
    emojiShown.clear();
    ForgetTargets();
    // The icon is hidden by its scale, not by deactivating it; ShowEmoji grows it from zero again.
    if (GameObject* icon = emojiIcon.Get()) icon->transform.SetLocalScale(Vector3{0.f});
    progress.Reset(true);
    Random& random = GetWorld().GetRandom();
    Invoke("ShowRandomComment", random.Range(CommentDelayMin, CommentDelayMax), [this] {
        const auto& lines = GameplayConstantZuro::GameplayText;
        // Picks index 0, 1 or 2, so only the first three lines serve as greetings.
        ShowText(std::string(lines[static_cast<size_t>(GetWorld().GetRandom().Range(0, 3))]));
    });
}

void BotCollectorControllerZuro::OnStartMoving() {
    // Only Idle turns into Run here, and only Run turns back into Idle in OnStopMoving, so the
    // mover's callbacks leave any other animation state alone.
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

// --- every frame --------------------------------------------------------------------------------

void BotCollectorControllerZuro::Update() {
    if (IsDead()) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    if (!isPlaying) {
        fleeing = false;
        Wander(dt);
    } else if (CanSeeSeeker(dt)) {
        MoveToAvoid(dt);
    } else {
        fleeing = false;
        // Reached once no seeker is seen. The check keeps a bot that is already out of its box
        // from transforming again.
        if (IsBox()) Transform();
        MoveToCollect(dt);
    }
    WatchProgress();
}

void BotCollectorControllerZuro::Wander(float dt) {
    // The frame that takes the timer below zero still returns, and the next one moves: with 0.01
    // left and a frame of 0.016 the timer ends at -0.006, and the following call picks a new
    // position.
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
    // Runs before the targets are examined, so a target dropped here is replaced within the same
    // call.
    DropStaleTarget();
    if (NumHoldItems() == 0) {
        curTargetDropOffPos = nullptr;
        PickUpItemControllerZuro* target = curTargetItem.Get();
        const PlayerControllerSurvivalZuro* player = match->player.Get();
        // A target is given up when it no longer exists, when it is no longer lying free, or when
        // the player's check now rules it out for bots.
        const bool stale = !target || target->State != PickUpItemState::NotPickedUp ||
                           (player && !player->CheckBotTargetableItem(*target));
        // The mover already has this destination, so it is not set again every frame.
        if (!stale) return;
        curTargetItem = match->GetRandomItemToCollect();
        if (PickUpItemControllerZuro* item = curTargetItem.Get()) {
            // With the timer at zero, the next Wander moves at once instead of waiting out an old
            // interval.
            timeRandomMove = 0.f;
            mover->SetDestination(item->GetTransform().Position());
        } else {
            // The target stays null, so the search for an item is repeated on every frame of
            // wandering.
            Wander(dt);
        }
        return;
    }
    curTargetItem = nullptr;
    // The drop-off point is chosen once and kept, so it is the closest one from where the bot
    // stood at that moment, not from where it is now.
    if (curTargetDropOffPos) return;
    curTargetDropOffPos = match->GetClosestDropOffPos(GetTransform().Position());
    if (DropOffPosControllerZuro* drop = curTargetDropOffPos.Get()) {
        timeRandomMove = 0.f;
        if (NavMeshAgent* agent = GetComponent<NavMeshAgent>(); agent && agent->IsOnNavMesh())
            agent->SetDestination(drop->WayIn(), DropOffGoalRadius);
    } else {
        Wander(dt);
    }
}

void BotCollectorControllerZuro::DropStaleTarget() {
    const NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    // A target is dropped only after arrival; a bot still on its way, or off the navigation mesh,
    // keeps what it has.
    if (!agent || !agent->IsOnNavMesh() || !agent->HasArrived()) return;
    // There, and the item is still on the ground (out of reach: on a ledge, under water), or the
    // way in reached with the items still carried (another collector stood in the way): again.
    if (curTargetItem && NumHoldItems() == 0) curTargetItem = nullptr;
    if (curTargetDropOffPos && NumHoldItems() > 0) curTargetDropOffPos = nullptr;
}

void BotCollectorControllerZuro::WatchProgress() {
    const double now = GetWorld().GetTime().TimeD();
    const Vector3 here = GetTransform().Position();
    if (!isPlaying || IsDead()) {
        // Wandering outside play has no goal to measure against, so the watch starts afresh when
        // play begins.
        progress.Reset();
        return;
    }
    if (const PickUpItemControllerZuro* item = curTargetItem.Get()) {
        // The instance id tells the watch which goal is meant, so a switch to another item can be
        // told from standing still before the same one. Fleeing has no target object and passes
        // -1.
        progress.Watch(now, here, true, item->GetTransform().Position(), item->GetInstanceID());
    } else if (const DropOffPosControllerZuro* drop = curTargetDropOffPos.Get()) {
        progress.Watch(now, here, true, drop->WayIn(), drop->GetInstanceID());
    } else if (fleeing) {
        const NavMeshAgent* agent = GetComponent<NavMeshAgent>();
        // A bot that has reached its flee goal is expected to stand still, so the flag is true
        // only until the agent arrives.
        progress.Watch(now, here, agent && !agent->HasArrived(), fleeGoal, -1);
    } else {
        progress.Reset();
    }
}

// --- carrying -----------------------------------------------------------------------------------

void BotCollectorControllerZuro::CollectItem(PickUpItemControllerZuro& item) {
    // The item the player's arrow points at is the player's: walked over, not taken.
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins)
        if (const PlayerControllerSurvivalZuro* player = match->player.Get())
            if (!player->CheckBotTargetableItem(item)) return;
    CollectorControllerZuro::CollectItem(item);
    ShowHappyEmoji();
}

void BotCollectorControllerZuro::DropOffItem(DropOffPosControllerZuro& dropOff) {
    CollectorControllerZuro::DropOffItem(dropOff);
    // Both targets are cleared after the base class has handled the items, so the next collecting
    // frame chooses by what the bot holds then.
    ForgetTargets();
}

void BotCollectorControllerZuro::EndGame(bool isWin) {
    CollectorControllerZuro::EndGame(isWin);
    // With play off, Update sends a living bot back to wandering.
    isPlaying = false;
    fleeing = false;
    ForgetTargets();
}

void BotCollectorControllerZuro::ChangeSpeed(bool normal) {
    if (BotMoveControllerZuro* mover = moveController.Get())
        mover->UpdateSpeed(normal ? GameplayConstantZuro::CollectorNormalMoveSpeed
                                  : GameplayConstantZuro::CollectorBoxMoveSpeed);
}

void BotCollectorControllerZuro::OnDie() {
    // A bot that already counts as dead stops here, so the death line, the animation and the
    // report to the match are not repeated.
    if (IsDead()) return;
    isPlaying = false;
    fleeing = false;
    ForgetTargets();
    CollectorControllerZuro::OnDie();
    if (CharacterModelControllerZuro* body = modelController.Get()) {
        // The fade's end returns the bot, unless the bot has been recycled and set up again since.
        const Handle<BotCollectorControllerZuro> self(this);
        const Handle<CharacterModelControllerZuro> model(body);
        body->OnDie([self, model] {
            BotCollectorControllerZuro* bot = self.Get();
            // Each test covers a different case: the bot no longer exists, it has already been
            // returned, or it now wears another body than the one whose fade has ended.
            if (bot && !bot->IsFree() && bot->modelController == model) bot->TurnOffObject();
        });
    }
    ShowText(std::string(Pick(GameplayConstantZuro::CollectorBotDieText, GetWorld().GetRandom())));
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, AnimationState::Die);
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) match->CollectorDie(id, name, false);
    if (BotMoveControllerZuro* mover = moveController.Get()) mover->OnDie();
    progress.Reset();
}

// --- emoji ----------------------------------------------------------------------------------------

void BotCollectorControllerZuro::ShowSadEmoji(float dt) {
    // Setup leaves the timer at zero, so the first call shows an emoji at once; later ones wait
    // out the interval, counted only while this method is being called.
    if (timeShowSadEmoji > 0.f) {
        timeShowSadEmoji -= dt;
        return;
    }
    timeShowSadEmoji = SadEmojiEverySeconds;
    if (!sadEmoji.empty()) ShowEmoji(Pick(sadEmoji, GetWorld().GetRandom()));
}

void BotCollectorControllerZuro::ShowHappyEmoji() {
    // Restarting the sad timer gives the happy emoji a full interval before a sad one can replace
    // it.
    timeShowSadEmoji = SadEmojiEverySeconds;
    if (!happyEmoji.empty()) ShowEmoji(Pick(happyEmoji, GetWorld().GetRandom()));
}

void BotCollectorControllerZuro::ShowEmoji(const std::string& glyph) {
    // Like a speech bubble, an emoji cancels every pending call: the bubble's hide, the greeting.
    CancelInvoke();
    GameObject* icon = emojiIcon.Get();
    if (!icon) return;
    // Starting from zero makes a new glyph pop in even when another is still showing.
    icon->transform.SetLocalScale(Vector3{0.f});
    emojiShown = glyph;
    if (WorldText* label = emojiRender.Get()) label->SetText(glyph);
    // Two tweens running on the same scale would work against each other, so the old one is ended
    // first.
    emojiTween.Kill();
    // The display is a chain: grow, wait EmojiStaySeconds through Invoke, then shrink in
    // TurnOffEmoji. A new emoji during the wait cancels the pending shrink and starts the chain
    // over.
    emojiTween = TweenManager::Of(GetWorld())
                     .Scale(icon->transform, 1.f, EmojiInSeconds)
                     .SetEase(Ease::OutBack)
                     .SetTarget(GetGameObject())
                     .OnComplete([this] { Invoke("TurnOffEmoji", EmojiStaySeconds, [this] { TurnOffEmoji(); }); });
}

void BotCollectorControllerZuro::TurnOffEmoji() {
    GameObject* icon = emojiIcon.Get();
    if (!icon) return;
    emojiTween.Kill();
    emojiTween = TweenManager::Of(GetWorld())
                     .Scale(icon->transform, 0.f, EmojiOutSeconds)
                     .SetEase(Ease::InBack)
                     .SetTarget(GetGameObject());
}

// Gives the last glyph shown, even after its icon has shrunk away; Setup empties it.
const std::string& BotCollectorControllerZuro::EmojiShown() const { return emojiShown; }

// --- reading --------------------------------------------------------------------------------------

CollectorIntent BotCollectorControllerZuro::Intent() const {
    // The first match wins, so the order matters: a fleeing bot reads as Flee even inside its box,
    // and a boxed bot that still has a target reads as Hide. The drop-off point is tested before
    // the item.
    if (IsDead()) return CollectorIntent::Dead;
    if (!isPlaying) return CollectorIntent::Wander;
    if (fleeing) return CollectorIntent::Flee;
    if (IsBox()) return CollectorIntent::Hide;
    if (curTargetDropOffPos) return CollectorIntent::ToDropOff;
    if (curTargetItem) return CollectorIntent::ToItem;
    return CollectorIntent::Wander;
}

void BotCollectorControllerZuro::TurnOffObject() {
    // A bot that is already free must not be returned twice.
    if (IsFree()) return;
    isPlaying = false;
    fleeing = false;
    nearestSeeker = nullptr;
    ForgetTargets();
    // Ended before the base class returns the bot, so the growing icon cannot finish and schedule
    // a hide on a bot that is back in the pool.
    emojiTween.Kill();
    CollectorControllerZuro::TurnOffObject();
}

PickUpItemControllerZuro* BotCollectorControllerZuro::TargetItem() const { return curTargetItem.Get(); }

DropOffPosControllerZuro* BotCollectorControllerZuro::TargetDropOff() const { return curTargetDropOffPos.Get(); }

}  // namespace hideout
