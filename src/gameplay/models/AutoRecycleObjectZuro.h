#pragma once
// A pooled object that returns itself `recycleTime` seconds (game time) after every enable: the
// effects played where a monster spawns or an item is picked up, the Hunt pick-up item, the
// afterimages. Each enable first cancels a return still pending from the previous use, so an
// instance taken again early is never sent back by its old schedule.
#include "gameplay/models/PoolableObjectControllerZuro.h"

namespace hideout {

class AutoRecycleObjectZuro : public PoolableObjectControllerZuro {
public:
    static constexpr const char* RecycleCall = "TurnOffObject";

    AutoRecycleObjectZuro() = default;
    explicit AutoRecycleObjectZuro(float recycleSeconds) : recycleTime(recycleSeconds) {}
    AutoRecycleObjectZuro(const AutoRecycleObjectZuro& other) = default;

    // Seconds of game time between being enabled and returning (negative counts as 0).
    float RecycleTime() const { return recycleTime; }
    void SetRecycleTime(float seconds) { recycleTime = seconds; }

    void OnEnable() override;

private:
    float recycleTime = 1.f;
};

}  // namespace hideout
