// A bot collector's answer to a monster in sight: the avoid phases (hide in the box, or flee along
// the longest walk from the monster, 5 s each with 0.5 s between) and the choice of where to flee.
#include <limits>

#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

BotSeekerControllerZuro* BotCollectorControllerZuro::NearestSeeker() const { return nearestSeeker.Get(); }

// A monster at exactly seeRange still counts as seen. Losing it zeroes timeRunAvoid but leaves
// curAvoidType alone, so the next call of MoveToAvoid starts a new phase at once: a pause if a
// tactic was cut short, a fresh draw if it was pausing.
bool BotCollectorControllerZuro::CanSeeSeeker(float dt) {
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    BotSeekerControllerZuro* m = match ? match->GetClosestSeeker(GetTransform().Position()) : nullptr;
    if (!m) return false;
    if (math::Distance(GetTransform().Position(), m->GetTransform().Position()) <= seeRange) {
        ShowSadEmoji(dt);
        nearestSeeker = m;
        return true;
    }
    nearestSeeker = nullptr;
    timeRunAvoid = 0.f;
    return false;
}

void BotCollectorControllerZuro::MoveToAvoid(float dt) {
    if (timeRunAvoid <= 0.f) {
        if (curAvoidType == AvoidType::Delay) {
            // Range(0, 2) gives 0 or 1, so both tactics are equally likely.
            curAvoidType = GetWorld().GetRandom().Range(0, 2) == 0 ? AvoidType::Box : AvoidType::RunAway;
            timeRunAvoid = TacticSeconds;
        } else {
            curAvoidType = AvoidType::Delay;
            timeRunAvoid = DelaySeconds;
        }
        // A new flight is chosen at once when this phase flees.
        if (curAvoidType == AvoidType::RunAway) timeRandomMove = 0.f;
    }
    timeRunAvoid -= dt;
    switch (curAvoidType) {
        case AvoidType::Box:
            fleeing = false;
            // Transform switches between the two forms, so each phase checks IsBox first; without
            // the check the bot would change form every frame.
            if (!IsBox()) Transform();
            MoveToCollect(dt);
            break;
        case AvoidType::Delay:
            fleeing = false;
            if (IsBox()) Transform();
            MoveToCollect(dt);
            break;
        case AvoidType::RunAway:
            if (IsBox()) Transform();
            // The flight takes over the mover's destination, so the collecting targets are let go
            // and have to be chosen again afterwards.
            ForgetTargets();
            // Both conditions are needed: fleeing is false when coming from another phase, which
            // forces a choice even if wander time is left. In a 5 s flight a point is chosen at
            // the start and again after about 3 s.
            if (timeRandomMove > 0.f && fleeing) {
                timeRandomMove -= dt;
                break;
            }
            timeRandomMove = WanderEverySeconds;
            fleeGoal = GetBestPosition(GetListPointsToAvoidSeeker());
            fleeing = true;
            if (BotMoveControllerZuro* mover = moveController.Get()) mover->SetDestination(fleeGoal);
            break;
    }
}

// Gives 1 + 2 * 20 = 41 points, or none when the monster's handle is empty. r = 10 looks 90
// degrees to either side; r = 20 turns by 180 both ways, straight towards the monster.
std::vector<Vector3> BotCollectorControllerZuro::GetListPointsToAvoidSeeker() {
    std::vector<Vector3> points;
    const BotSeekerControllerZuro* m = nearestSeeker.Get();
    if (!m) return points;
    const Vector3 away = GetTransform().Position() - m->GetTransform().Position();
    points.reserve(1 + 2 * FleeSteps);
    points.push_back(GetDestination(away));
    for (int r = 1; r <= FleeSteps; ++r) {
        const float turn = FleeStepDegrees * static_cast<float>(r);
        points.push_back(GetDestination(math::AngleAxis(-turn, math::Up) * away));
        points.push_back(GetDestination(math::AngleAxis(turn, math::Up) * away));
    }
    return points;
}

Vector3 BotCollectorControllerZuro::GetDestination(const Vector3& direction) {
    const float length = glm::length(direction);
    // A bot standing exactly on the monster has no direction to flee in; the zero vector avoids a
    // division by zero and makes its own position the candidate.
    const Vector3 d = length > 0.00001f ? direction / length : Vector3{0.f};
    const Vector3 from = GetTransform().Position();
    const Vector3 target = from + d * FleeReach;
    NavMeshHit hit;
    // A hit means the straight walk is cut short, so the point where it stops is used instead of
    // one beyond the mesh's edge.
    if (NavWorld::Of(GetWorld()).Raycast(from, target, NavArea::AllAreas, hit)) return hit.Position;
    return target;
}

// Lengths are measured from the monster, so a point close by but a long way round for it can win.
// Points are drawn in random order and only a strictly longer path replaces the best, so equal
// ones are settled by chance. The list is a copy because the loop empties it.
Vector3 BotCollectorControllerZuro::GetBestPosition(std::vector<Vector3> points) {
    Vector3 best{0.f};
    // Starting below zero lets even a candidate without a path (length 0) be taken when nothing
    // better exists.
    float bestLength = -1.f;
    const BotSeekerControllerZuro* m = nearestSeeker.Get();
    const Vector3 from = m ? m->GetTransform().Position() : GetTransform().Position();
    Random& random = GetWorld().GetRandom();
    while (!points.empty()) {
        const int k = random.Range(0, static_cast<int>(points.size()));
        const Vector3 point = points[static_cast<size_t>(k)];
        const float length = TotalNavmeshPathMagnitude(from, point);
        if (length > bestLength) {
            best = point;
            bestLength = length;
        }
        points.erase(points.begin() + k);
    }
    return best;
}

float BotCollectorControllerZuro::TotalNavmeshPathMagnitude(const Vector3& target, const Vector3& destination) {
    NavMeshPath path;
    if (!NavWorld::Of(GetWorld()).CalculatePath(target, destination, NavArea::AllAreas, path)) return 0.f;
    if (path.Corners.size() < 2) return 0.f;
    float sum = 0.f;
    // Adds up the legs between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7, where the
    // straight line would be 5.
    for (size_t i = 1; i < path.Corners.size(); ++i) sum += math::Distance(path.Corners[i - 1], path.Corners[i]);
    return sum;
}

}  // namespace hideout
