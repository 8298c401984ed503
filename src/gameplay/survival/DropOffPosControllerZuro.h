#pragma once
// A drop-off point (a tower or a rack) of a Survival map. Its object carries the trigger volume on
// layer 8: a collector carrying items that walks into it delivers them all, each on the next slot
// (GetItemPos), and each delivery counts towards the match's win. At the match's set-up the points
// of the mode's kind are set up (emptied, the decorative items laid on their slots) and the other
// kind is switched off.
//
// A delivery past the last slot still counts: the item is stacked on top of the last slot, one
// item height higher for each extra delivery, so nothing is lost and nothing reads past the list.
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/survival/DropOffShape.h"
#include "platform/core/Component.h"

namespace hideout {

class DropOffPosControllerZuro : public Component {
public:
    DropOffPosControllerZuro() = default;
    DropOffPosControllerZuro(const DropOffPosControllerZuro& other) = default;

    // How far apart items stacked past the last slot lie (an item is 0.8 tall).
    static constexpr float OverflowStep = 0.85f;

    // Slots in the point's own frame, in order of use; decorative slots filled at set-up.
    std::vector<Pose> collectedItemPos;
    std::vector<Pose> extraItemPos;

    // What the map gives it (its kind, slots and name for messages).
    void Configure(DropOffType kind, std::string displayName, std::vector<Pose> slots, std::vector<Pose> extras);
    DropOffType Kind() const { return kind; }
    const std::string& DisplayName() const { return name; }

    // Active, emptied, the decorative items of pool `itemPoolId` laid on their slots (they are
    // delivered items to look at: never counted, never in the match's list).
    void Setup(int itemPoolId);
    void TurnOff();
    // The world pose for the next delivered item; counts the delivery here and on the match.
    Pose GetItemPos();
    int NumCollectedItem() const { return numCollectedItem; }
    // The world pose of slot `index` (past the last slot: stacked on it).
    Pose SlotPose(int index) const;
    // Where a collector walks to deliver (inside the trigger, on walkable ground): a tower's foot
    // (the point itself: its trigger reaches all round), a rack's open front. A rack's own point
    // lies in its shelf, whose nearest walkable ground may be behind it, out of the trigger.
    Vector3 WayIn() const;

private:
    DropOffType kind = DropOffType::Tower;
    std::string name;
    int numCollectedItem = 0;
};

}  // namespace hideout
