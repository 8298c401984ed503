/*
 * Turns the wheel by a coroutine that rewrites the angle each frame. Spin stores the callback,
 * works out the start and end angles and replaces any running turn; Turn eases between them, lands
 * exactly and then calls back.
 */
#include "ui/LuckySpinControllerKesto.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIPreferences.h"
#include "services/SoundManager.h"

namespace hideout {

float LuckySpinControllerKesto::TurnDegrees(int order, int total, bool reducedMotion) {
    const float turns = reducedMotion ? ReducedTurnsDegrees : FullTurnsDegrees;
    if (order == 0 || total <= 0) return turns;
    return turns + static_cast<float>(total - order) * 360.f / static_cast<float>(total);
}

float LuckySpinControllerKesto::Curve(float x) {
    const float u = 1.f - std::clamp(x, 0.f, 1.f);
    return 1.f - u * u * u;
}

void LuckySpinControllerKesto::SetAngle(float degrees) {
    angle = degrees;
    if (roulette) roulette->GetTransform().SetLocalEulerAngles({0, 0, degrees});
}

void LuckySpinControllerKesto::Spin(int order, int totalItemNum, std::function<void()> done) {
    onComplete = std::move(done);
    if (SoundManager::Ins) sound = SoundManager::Ins->PlaySFX(TurnSfx);
    const bool reduced = UIPreferences::ReducedMotionOf(GetWorld());
    const float m = TurnDegrees(order, totalItemNum, reduced);
    // std::fmod keeps the sign, so a wheel resting at -2025 gives -225, and adding 360 makes 135,
    // the same position within [0, 360).
    float z0 = std::fmod(angle, 360.f);
    if (z0 < 0) z0 += 360.f;
    // Two turns running together would both write the angle.
    StopCoroutine(turning);
    turning = StartCoroutine(Turn(z0, -m, reduced ? reducedSpeed : speed, reduced));
}

Routine LuckySpinControllerKesto::Turn(float from, float to, float curveSpeed, bool stopSound) {
    for (float t = 0; t < CurveLength;) {
        const float c = Curve(t / CurveLength);
        SetAngle(from * (1.f - c) + to * c);
        co_await NextFrame{};
        t += curveSpeed * GetWorld().GetTime().UnscaledDeltaTime();
    }
    SetAngle(to);
    if (stopSound && sound) sound->Stop();
    if (onComplete) {
        // The callback may start the next turn.
        auto done = std::move(onComplete);
        // Cleared before the call, since clearing afterwards would wipe the callback of a turn
        // started inside `done`.
        onComplete = nullptr;
        done();
    }
}

}  // namespace hideout
