// The target queries the bots, the monsters and the guide arrow ask of the match. Distances are
// straight 3D distances; lists are scanned in order and a candidate replaces the best so far only
// when strictly nearer, so on a tie the earlier entry wins. Each returns none when nothing
// qualifies (the caller then wanders or waits).
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/CollectorControllerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

namespace {

// The nearest entry of `list` that `qualifies`, or none.
template <class T, class List, class Pred>
T* Nearest(const List& list, const Vector3& pos, Pred qualifies) {
    T* best = nullptr;
    float bestDistance = 0.f;
    for (const auto& h : list) {
        T* candidate = h.Get();
        if (!candidate || !qualifies(*candidate)) continue;
        const float d = math::Distance(pos, candidate->GetTransform().Position());
        if (!best || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

BotSeekerControllerZuro* GameManagerSurvivorZuro::GetClosestSeeker(const Vector3& pos) const {
    return Nearest<BotSeekerControllerZuro>(seekerBots, pos, [](const BotSeekerControllerZuro&) { return true; });
}

CollectorControllerZuro* GameManagerSurvivorZuro::GetClosestCanSeeCollector(const Vector3& pos, float seeRange,
                                                                            float fastChaseRange) const {
    return Nearest<CollectorControllerZuro>(collectors, pos, [&](const CollectorControllerZuro& c) {
        if (!c.CanBeAttack()) return false;
        const float d = math::Distance(pos, c.GetTransform().Position());
        // A box is seen only close by, and only while it moves.
        return c.IsBox() ? d <= fastChaseRange && c.CanBeTarget() : d <= seeRange;
    });
}

PickUpItemControllerZuro* GameManagerSurvivorZuro::GetRandomItemToCollect() {
    const PlayerControllerSurvivalZuro* p = player.Get();
    std::vector<PickUpItemControllerZuro*> free;
    for (const auto& h : pickupItems)
        if (PickUpItemControllerZuro* item = h.Get())
            if (item->State == PickUpItemState::NotPickedUp && (!p || p->CheckBotTargetableItem(*item)))
                free.push_back(item);
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(free.size())))];
}

PickUpItemControllerZuro* GameManagerSurvivorZuro::GetItemClosestToChase(const Vector3& pos) const {
    return Nearest<PickUpItemControllerZuro>(pickupItems, pos, [](const PickUpItemControllerZuro& item) {
        return item.State != PickUpItemState::Collected;
    });
}

PickUpItemControllerZuro* GameManagerSurvivorZuro::GetItemClosestToCollect(const Vector3& pos) const {
    return Nearest<PickUpItemControllerZuro>(pickupItems, pos, [](const PickUpItemControllerZuro& item) {
        return item.State == PickUpItemState::NotPickedUp;
    });
}

DropOffPosControllerZuro* GameManagerSurvivorZuro::GetClosestDropOffPos(const Vector3& pos) const {
    const MapControllerZuro* map = curMap.Get();
    if (!map) return nullptr;
    return Nearest<DropOffPosControllerZuro>(map->DropOffPos, pos,
                                             [](const DropOffPosControllerZuro&) { return true; });
}

}  // namespace hideout
