/*
 * Each enabling restarts the bob and, unless showTime is 0, a named delayed call that switches the
 * object off, which ends the tween through OnDisable.
 */
#include "gameplay/common/WorldMoveEffectControllerZuro.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

void WorldMoveEffectControllerZuro::OnEnable() {
    Transform& t = GetTransform();
    // Put back first, because the last showing may have stopped mid-bob and the tween sets off
    // from here.
    t.SetLocalPosition(startPos);
    moveTween = TweenManager::Of(GetWorld())
                    .LocalMove(t, endPos, moveTime)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetUpdate(timeScaleIndependent);
    CancelInvoke(TurnOffCall);
    if (showTime != 0.f) ScheduleTurnOff();
}

void WorldMoveEffectControllerZuro::OnDisable() { moveTween.Kill(); }

void WorldMoveEffectControllerZuro::ResetTurnOffTime() {
    CancelInvoke(TurnOffCall);
    ScheduleTurnOff();
}

void WorldMoveEffectControllerZuro::ScheduleTurnOff() {
    Invoke(TurnOffCall, showTime, [this] { GetGameObject().SetActive(false); });
}

}  // namespace hideout
