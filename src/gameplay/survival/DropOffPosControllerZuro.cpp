/*
 * Turns a running delivery count into world poses for items laid on a drop-off point. Configure
 * supplies the slots in the point's own frame, Setup zeroes the count and lays out the decoration,
 * and each GetItemPos call then uses up the next slot and tells the match. SlotPose does the
 * conversion without changing anything.
 */
#include "gameplay/survival/DropOffPosControllerZuro.h"

#include <algorithm>

#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/core/GameObject.h"

namespace hideout {

void DropOffPosControllerZuro::Configure(DropOffType k, std::string displayName, std::vector<Pose> slots,
                                         std::vector<Pose> extras) {
    kind = k;
    name = std::move(displayName);
    collectedItemPos = std::move(slots);
    extraItemPos = std::move(extras);
}

// Decorative items go straight to DropOff without GetItemPos, so the count stays 0 and the match
// hears nothing. If the pool runs out, the remaining decorative slots stay empty.
void DropOffPosControllerZuro::Setup(int itemPoolId) {
    GetGameObject().SetActive(true);
    numCollectedItem = 0;
    PoolManagerZuro* pool = PoolManagerZuro::Ins;
    if (!pool) return;
    const Transform& t = GetTransform();
    for (const Pose& slot : extraItemPos) {
        auto* item = pool->GetPoolObject<PickUpItemControllerZuro>(itemPoolId);
        if (!item) return;  // the error line is the pool's
        item->Setup();
        item->DropOff({t.TransformPoint(slot.Position), t.Rotation() * slot.Rotation});
    }
}

void DropOffPosControllerZuro::TurnOff() { GetGameObject().SetActive(false); }

// A negative index reads slot 0, and a point without slots gives its own pose. With 4 slots, index
// 5 takes slot 3 and raises it by 0.85 * 2 = 1.7 in the local frame, before the conversion to
// world space.
Pose DropOffPosControllerZuro::SlotPose(int index) const {
    const Transform& t = GetTransform();
    if (collectedItemPos.empty()) return {t.Position(), t.Rotation()};
    const int last = static_cast<int>(collectedItemPos.size()) - 1;
    Pose local = collectedItemPos[static_cast<size_t>(std::clamp(index, 0, last))];
    if (index > last) local.Position.y += OverflowStep * static_cast<float>(index - last);
    return {t.TransformPoint(local.Position), t.Rotation() * local.Rotation};
}

// For a rack the local z is 0.6 + 1.8 - 0.6 = 1.8, between the solid front at 0.6 and the
// trigger's front at 2.4.
Vector3 DropOffPosControllerZuro::WayIn() const {
    const DropOffShape& shape = DropOffShape::Of(kind);
    if (!shape.Box) return GetTransform().Position();
    // Half a metre inside the front of the trigger box.
    return GetTransform().TransformPoint({0.f, 0.f, shape.Center.z + shape.BoxSize.z * 0.5f - 0.6f});
}

// Asking for a pose is itself a delivery; use SlotPose just to look. The count rises first, so the
// first item gets index 0.
Pose DropOffPosControllerZuro::GetItemPos() {
    ++numCollectedItem;
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) match->OnItemCollected();
    return SlotPose(numCollectedItem - 1);
}

}  // namespace hideout
