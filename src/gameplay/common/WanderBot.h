#pragma once
// A bot with nothing to do but wander: it stands for a short random pause, then heads for a
// random reachable point (BotMoveControllerZuro::MoveToRandomPosition), and so on, jumping the
// links its routes use. The sandbox's crowd, the wandering simulation and the benchmarks use it.
//
// It watches the mover rather than waiting for a stop report: a destination that needs no walk
// (the point it already stands on) raises no report at all, and the bot must still go on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hideout {

class BotMoveControllerZuro;

class WanderBot : public Component {
public:
    Handle<BotMoveControllerZuro> Mover;  // on this object when unset
    float MinPause = 0.3f;                // seconds standing between two walks
    float MaxPause = 1.5f;

    // Distinct avoidance priorities for a group: 3 * slot + 2 wrapped into 0..99, so each of up to
    // a hundred bots has its own (3 and 100 share no factor).
    static int AvoidancePriorityForSlot(int slot) { return (3 * slot + 2) % 100; }

    int Walks() const { return walks; }  // destinations picked
    int Jumps() const { return jumps; }  // jumps started

    void Start() override;
    void Update() override;

private:
    BotMoveControllerZuro* GetMover();
    float NextPause();

    float idle = 0.f;
    float pause = 0.f;
    bool wasJumping = false;
    int walks = 0;
    int jumps = 0;
};

}  // namespace hideout
