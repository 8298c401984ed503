#pragma once
// The automatic player of `hideout sim --mode survival` (and of the match tests, and the P key in a
// window): it plays a Survival match to win through the player's own inputs only: the movement
// stick (AutoStick) and the HUD's buttons (box form: the player's Transform; the two boosters:
// OnUseMagnetBooster, OnUseSpeedBooster, granted at once as without an advertising service). What
// it knows is what a player on the screen sees: the guide arrow and where it leads, the drop-off
// points, the monsters and which way they go, its own stack, the clock and the counter.
//
//  - Fetch: it follows the guide arrow to the nearest free item, picking up what it walks over.
//  - Deliver: it walks to the nearest drop-off point once it carries CarryBeforeDelivering items,
//    or the last items the match needs, or when the point is nearer than the next item, or the
//    clock says it is time, or no item lies free.
//  - Hide: a monster coming at it within DangerDistance, still beyond FleeDistance: it takes the
//    box form and stands still (a still box is invisible to monsters) until the monster has gone
//    beyond SafeDistance or stopped coming.
//  - Flee: a monster within FleeDistance and coming (or one that comes up to a hiding box): back in
//    its own form (faster than any monster) it runs to the reachable point that keeps it farthest
//    from the monsters, then hides again once out of their fast reach.
//  - In a hurry (the clock leaves little more than the walk of its errand): it neither hides nor
//    runs from a monster that is not right at it.
//  - Boosters: the magnet as the gates open, the speed booster the first time a monster comes at it.
//
// Its plan is in the state tree's "autoPlayer" entry when the sim or the window asks for it.
#include <string_view>
#include <unordered_map>

#include "gameplay/common/AutoStick.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class BotSeekerControllerZuro;
class GameManagerSurvivorZuro;
class PlayerControllerSurvivalZuro;

class SurvivalAutoPlayer : public Component {
public:
    enum class Plan { Idle, Fetch, Deliver, Hide, Flee };

    // A player's habits (metres, seconds, items).
    float DangerDistance = 11.f;
    float FleeDistance = 6.f;
    float PanicDistance = 4.f;
    float SafeDistance = 15.f;
    float FleeReach = 16.f;
    float ReplanFleeSeconds = 1.f;
    int CarryBeforeDelivering = 5;
    float ArriveRadius = 0.6f;
    // In a hurry once the clock leaves less than the errand's walk (straight distances times
    // PathFactor) plus this margin (seconds).
    float PathFactor = 1.4f;
    float HurryMarginSeconds = 10.f;
    // A goal it gets no nearer to for this long is given up for a while.
    float GiveUpSeconds = 4.f;
    bool UseBoosters = true;

    Plan CurrentPlan() const { return plan; }
    static std::string_view PlanName(Plan plan);
    bool UsedMagnet() const { return usedMagnet; }
    bool UsedSpeed() const { return usedSpeed; }

    void Update() override;
    void OnDisable() override;

private:
    struct Threat {
        const BotSeekerControllerZuro* Monster = nullptr;
        float Distance = 1e9f;
        bool Coming = false;
    };
    Threat LookAround(GameManagerSurvivorZuro& gm, const Vector3& here);
    void Fetch(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p, const Vector3& here);
    bool InAHurry(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p, const Vector3& here) const;
    bool WantsToDeliver(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p, const Vector3& here,
                        float toItem) const;
    void Flee(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p, const Vector3& here);
    Vector3 FleePoint(GameManagerSurvivorZuro& gm, const Vector3& here);
    void SetForm(PlayerControllerSurvivalZuro& p, bool box);
    bool SteerTo(PlayerControllerSurvivalZuro& p, const Vector3& to);
    void NewMatch();

    Plan plan = Plan::Idle;
    AutoStick stick;
    std::unordered_map<const BotSeekerControllerZuro*, float> lastDistance;
    Vector3 fleeGoal{0.f};
    double fleePlannedAt = -1;
    Vector3 goal{0.f};
    float goalBest = 1e9f;
    double goalSince = 0;
    double lastSteerAt = -1;                           // the last time it walked to a goal of its errand
    std::unordered_map<int64_t, double> ignoredItems;  // item identity -> until
    double hideSince = 0;
    bool usedMagnet = false;
    bool usedSpeed = false;
    int64_t matchKey = -1;
};

}  // namespace hideout
