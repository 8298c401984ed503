#pragma once
// The video reward meter of the win and lose-coin screens: an arrow sweeps along a bar of five
// bands, and the band under it is the multiplier a video would pay. The arrow's anchored x runs
// from 1 to 354 and back (1 s each way, linear, for ever); bands are half-open, a bound belongs
// to the band above it:
//
//   x  <  79.5           x2   (the video pays 1 x the base reward more)
//   79.5  to < 148.5     x5   (4 x more)
//   148.5 to < 205.5     x6   (5 x more)
//   205.5 to < 274.5     x5   (4 x more)
//   274.5 and above      x2   (1 x more)
//
// The base reward is paid when the screen opens, so a video pays base x (m - 1) and the total is
// base x m, the number the screen shows. The sweep runs on game time.
//
// Template kind "RewardMeter": {"arrow": path of the arrow (its pivot is the point that counts)}.
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIComponentTypes;

class RewardMeterKesto : public BaseUIComp {
public:
    static constexpr float StartX = 1.f, EndX = 354.f, ArrowY = 24.f;
    static constexpr float SweepSeconds = 1.f;

    Handle<RectTransform> arrow;
    // The running sweep, or none.
    TweenHandle arrowTween;

    // The multiplier shown at arrow position x, and what a video adds (times the base reward).
    static int MultiplierAt(float x);
    static int ExtraAt(float x) { return MultiplierAt(x) - 1; }

    // Puts the arrow at the start and sweeps it for ever; `onUpdate` runs on every move.
    void StartMeter(std::function<void()> onUpdate);
    void Pause() { arrowTween.Pause(); }
    void Resume() { arrowTween.Play(); }
    // Stops the sweep; the arrow stays where it is.
    void Stop() { arrowTween.Kill(); }
    bool IsRunning() const { return arrowTween.IsActive() && arrowTween.IsPlaying(); }
    float ArrowX() const;
    // Moves the arrow (a paused sweep goes on from there); `onUpdate` runs.
    void PlaceArrow(float x);
    int Multiplier() const { return MultiplierAt(ArrowX()); }
    int Extra() const { return ExtraAt(ArrowX()); }

    void OnDisable() override { Stop(); }

private:
    void SetArrowX(float x);

    std::function<void()> onMove;

public:
    static void RegisterTemplateKind(UIComponentTypes& types);
};

}  // namespace hideout
