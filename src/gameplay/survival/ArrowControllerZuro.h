#pragma once
// The player's guide arrow: a flat arrow on the ground a few metres ahead of the player, pointing
// along the walking path (navigation mesh) to the nearest free item, or to the nearest drop-off
// point when no item lies free or while the override is on (the tutorial's "Drop here"). Bots leave
// alone the item it points at (GetTargetItemId, through the player's CheckBotTargetableItem).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class PickUpItemControllerZuro;
class Transform;

class ArrowControllerZuro : public Component {
public:
    // How far ahead of the player the arrow lies, and how high (metres).
    static constexpr float Ahead = 6.f;
    static constexpr float Height = 0.5f;

    ArrowControllerZuro() = default;
    ArrowControllerZuro(const ArrowControllerZuro& other) = default;

    // Shows the arrow and starts guiding `player`.
    void Setup(Transform& player);
    // Hides the arrow (and stops guiding).
    void TurnOff();
    // The identity of the item pointed at, or -1 when none.
    int64_t GetTargetItemId() const;
    PickUpItemControllerZuro* TargetItem() const;
    void SetOverrideDropOff(bool on) { overrideToDropOff = on; }
    bool IsOverrideDropOff() const { return overrideToDropOff; }
    bool IsSetup() const { return isSetup; }
    // Where the arrow leads now (the item's or the drop-off point's position), if anywhere.
    bool HasTarget() const { return hasTarget; }
    const Vector3& TargetPosition() const { return targetPosition; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Handle<GameObject> playerTrans;
    Handle<PickUpItemControllerZuro> targetItem;
    NavMeshPath path;
    Vector3 targetPosition{0.f};
    bool isSetup = false;
    bool overrideToDropOff = false;
    bool hasTarget = false;
};

}  // namespace hideout
