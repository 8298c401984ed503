#pragma once
// A bobbing marker (the booster arrow over a hider, the arrow under a hint): while its object is
// enabled it moves between StartPos and EndPos (local positions) over MoveTime seconds, linear,
// back and forth for ever, and, unless ShowTime is 0, hides its object ShowTime seconds of game
// time after it was shown. ResetTurnOffTime() restarts that countdown, so a marker that is shown
// again while showing stays up.
//
// Showing it again after it hid (or was hidden) starts a fresh countdown; a hide still pending
// from the earlier showing is dropped then, so it never cuts the new one short.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class WorldMoveEffectControllerZuro : public Component {
public:
    static constexpr const char* TurnOffCall = "TurnOff";

    WorldMoveEffectControllerZuro() = default;
    WorldMoveEffectControllerZuro(const WorldMoveEffectControllerZuro& other) : Component(other) {
        startPos = other.startPos;
        endPos = other.endPos;
        moveTime = other.moveTime;
        showTime = other.showTime;
        timeScaleIndependent = other.timeScaleIndependent;
    }

    Vector3 startPos{0.f};
    Vector3 endPos{0.f, 0.5f, 0.f};
    float moveTime = 0.5f;  // seconds one way
    float showTime = 0.f;   // seconds shown; 0 never hides
    bool timeScaleIndependent = false;

    // Cancels a pending hide and schedules a new one ShowTime seconds from now.
    void ResetTurnOffTime();
    bool IsMoving() const { return moveTween.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ScheduleTurnOff();

    TweenHandle moveTween;
};

}  // namespace hideout
