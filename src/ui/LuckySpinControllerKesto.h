#pragma once
// The lucky spin's wheel: Spin(order, total, onComplete) turns `roulette` so that slot `order` of
// `total` comes to rest under the pointer at the top, then calls back.
//
// Slot k is drawn k x (360 / total) degrees clockwise from the pointer. A turn goes from the
// wheel's angle z0 (taken in [0, 360)) to -M, with M = 1800 degrees for slot 0 and
// 1800 + (total - order) x 360 / total otherwise (five full turns and the way to the slot; 2025
// degrees for slot 3 of 8), easing out along a cubic curve: at each frame the angle is
// z0 (1 - c) - M c with c = Curve(t / 17.5) and t growing by `speed` per second of real time,
// so a turn lasts 17.5 / speed seconds (5 s at 3.5) whatever the frame rate. The last frame sets
// -M exactly. Sound effect 24 plays with it.
//
// With the player's reduced motion the turn has one full turn instead of five and lasts
// 17.5 / reducedSpeed seconds (1.5 s), and its sound stops when the wheel does.
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class AudioSource;

class LuckySpinControllerKesto : public BaseUIComp {
public:
    static constexpr float CurveLength = 17.5f;
    static constexpr float FullTurnsDegrees = 1800.f;
    static constexpr float ReducedTurnsDegrees = 360.f;
    static constexpr int TurnSfx = 24;

    Handle<RectTransform> roulette;
    float speed = 3.5f;
    float reducedSpeed = 11.666667f;
    std::function<void()> onComplete;

    void Spin(int order, int totalItemNum, std::function<void()> onComplete);
    bool IsSpinning() const { return IsRoutineRunning(turning); }
    // The wheel's angle, degrees counter-clockwise.
    float Angle() const { return angle; }
    void SetAngle(float degrees);

    // M, the degrees of a turn to slot `order` of `total`.
    static float TurnDegrees(int order, int total, bool reducedMotion);
    // The easing curve, 0 at 0 and 1 at 1 (ease-out cubic).
    static float Curve(float x);

private:
    Routine Turn(float from, float to, float curveSpeed, bool stopSound);

    float angle = 0;
    RoutineHandle turning;
    Handle<AudioSource> sound;
};

}  // namespace hideout
