#pragma once
// The automatic player of `hideout sim` (and of the match tests): it plays a Hunt match to win
// through the player's own inputs only: the movement stick (InputSystem's stick override, read
// through UserInputZuro like a finger or a key) and the HUD's buttons of the match controller
// (OnUserTransform, OnUserAttack). What it knows is what a player on the screen can see: the
// house (rooms, free spots, the objects standing in them), where the characters are, which of
// them move or show their own shape, walls in between.
//
//  - As a hider it walks to a free spot (away from the seekers when it can), stops on it and
//    disguises. When a seeker comes for it (chasing it, or close and coming nearer) it drops the
//    disguise and runs to a free spot in another room away from the seeker, and hides again
//    there.
//  - As a seeker it chases any hider it sees giving itself away and strikes it; otherwise it
//    searches: it walks up to the nearest object it has not struck yet (a prop or a hider in
//    disguise, it cannot tell which) and strikes it, remembering what it has struck.
//
// Its plan is shown in the state tree's "autoPlayer" entry when the sim or a test asks for it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "gameplay/common/AutoStick.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace hideout {

class GameManagerHuntZuro;
class GameObject;
class PlayerControllerHuntZuro;

class HuntAutoPlayer : public Component {
public:
    enum class Plan { Idle, GoHide, Hidden, Flee, Search, Chase, Strike };

    float FleeDistance = 5.f;     // metres: a seeker this close and coming nearer is a threat
    bool FleeWhenClose = false;   // flee from a seeker coming near, not only from one chasing
    float StrikeDistance = 2.4f;  // metres from the object before striking
    float SightRange = 20.f;      // metres a player sees a hider give itself away
    float ArriveRadius = 0.6f;    // metres from a spot
    float RepathSeconds = 0.5f;

    Plan CurrentPlan() const { return plan; }
    static std::string_view PlanName(Plan plan);
    // Objects struck so far this match.
    size_t StruckCount() const { return struck.size(); }

    void Update() override;
    void OnDisable() override;

private:
    void PlayHider(GameManagerHuntZuro& gm, PlayerControllerHuntZuro& p);
    void PlaySeeker(GameManagerHuntZuro& gm, PlayerControllerHuntZuro& p);
    // A free spot, as far from `away` as the house allows when given; none when every spot is taken.
    std::optional<Vector3> PickSpot(GameManagerHuntZuro& gm, const Vector3& from, const Vector3* away, int avoidRoom);
    // Steers along a path to `target`; true once within `radius`.
    bool SteerTo(PlayerControllerHuntZuro& p, const Vector3& target, float radius);
    void Release();
    void NewMatch();
    bool Sees(const Vector3& from, const Vector3& to) const;

    Plan plan = Plan::Idle;
    std::optional<Vector3> goal;
    AutoStick stick;
    double strikeStarted = -1;
    double walkStarted = -1;  // towards the object searched now
    Handle<GameObject> target;
    std::unordered_set<int64_t> struck;
    float lastSeekerDistance = 1e9f;
    int64_t matchKey = -1;
};

}  // namespace hideout
