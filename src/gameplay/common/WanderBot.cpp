/*
 * Polls the mover every frame, counts the jumps it starts and adds up standing time; once that
 * reaches the drawn pause, sends the bot to another random point and draws a new pause.
 */
#include "gameplay/common/WanderBot.h"

#include "gameplay/common/BotMoveControllerZuro.h"
#include "platform/core/World.h"

namespace hideout {

BotMoveControllerZuro* WanderBot::GetMover() {
    if (!Mover) Mover = GetComponent<BotMoveControllerZuro>();
    return Mover.Get();
}

float WanderBot::NextPause() { return GetWorld().GetRandom().Range(MinPause, MaxPause); }

void WanderBot::Start() {
    pause = NextPause();
    if (BotMoveControllerZuro* mover = GetMover()) mover->Setup();
}

void WanderBot::Update() {
    BotMoveControllerZuro* mover = GetMover();
    if (!mover) return;
    const bool jumping = mover->IsJumping();
    // Counts only the change from not jumping to jumping, so a jump lasting 30 frames adds one.
    if (jumping && !wasJumping) ++jumps;
    wasJumping = jumping;
    if (jumping || mover->IsMoving() || mover->IsRetryingRandom()) {
        idle = 0.f;
        return;
    }
    idle += GetWorld().GetTime().DeltaTime();
    if (idle < pause) return;
    mover->MoveToRandomPosition();
    ++walks;
    idle = 0.f;
    pause = NextPause();
}

}  // namespace hideout
