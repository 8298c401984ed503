#pragma once
// One gate of a Survival map's start pen: its moving part and its closed and open poses (local to
// its parent). The map closes every gate at the match's set-up and opens them when the start
// countdown ends.
#include "gameplay/survival/SurvivalMapDescription.h"
#include "platform/core/Object.h"

namespace hideout {

class GameObject;

struct GateDataZuro {
    Handle<GameObject> GateObject;
    GateOpenTypeZuro OpenType = GateOpenTypeZuro::Move;
    Vector3 StartPos{0.f};
    Vector3 EndPos{0.f};
    Vector3 StartRotate{0.f};
    Vector3 EndRotate{0.f};
    // Hidden once it has opened (a shutter slid away, a slab sunk into the ground).
    bool IsTurnOff = false;
};

}  // namespace hideout
