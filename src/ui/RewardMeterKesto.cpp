/*
 * Sweeps an arrow with an endless tween and reads the multiplier from where it stands. The arrow's
 * anchored x is the only record of progress: the tween writes it through SetArrowX, and
 * Multiplier() and Extra() read it back through ArrowX.
 */
#include "ui/RewardMeterKesto.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"

namespace hideout {

int RewardMeterKesto::MultiplierAt(float x) {
    if (x < 79.5f) return 2;
    if (x < 148.5f) return 5;
    if (x < 205.5f) return 6;
    if (x < 274.5f) return 5;
    return 2;
}

float RewardMeterKesto::ArrowX() const {
    const RectTransform* rt = arrow.Get();
    // Without an arrow the meter reads as standing at the start, which gives x2.
    return rt ? rt->AnchoredPosition.x : StartX;
}

void RewardMeterKesto::SetArrowX(float x) {
    if (RectTransform* rt = arrow.Get()) rt->AnchoredPosition = {x, ArrowY};
}

void RewardMeterKesto::PlaceArrow(float x) {
    SetArrowX(x);
    // The sweep reports its moves through OnUpdate; a move made by hand has to call the listener
    // itself.
    if (onMove) onMove();
}

void RewardMeterKesto::StartMeter(std::function<void()> onUpdate) {
    // The old sweep goes first, or two tweens would move the same arrow.
    arrowTween.Kill();
    onMove = std::move(onUpdate);
    SetArrowX(StartX);
    if (!arrow) return;
    arrowTween = TweenManager::Of(GetWorld())
                     .To([this] { return ArrowX(); }, [this](float x) { SetArrowX(x); }, EndX, SweepSeconds)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetTarget(*this)
                     .OnUpdate([this] {
                         if (onMove) onMove();
                     });
}

void RewardMeterKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("RewardMeter", {"arrow"}, [](UIComponentSpec& spec) {
        auto* m = spec.Add<RewardMeterKesto>();
        m->arrow = spec.ComponentAt<RectTransform>("arrow", "Arrow");
    });
}

}  // namespace hideout
