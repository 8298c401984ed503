/*
 * Drives a pop-in through one tween handle that showing and hiding share. OnEnable collapses the
 * target and queues its growth, OnDisable cancels whatever is still pending, and the template kind
 * fills the fields from a screen's description.
 */
#include "ui/DelayShowEffectKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIPreferences.h"

namespace hideout {

void DelayShowEffectKesto::OnEnable() {
    // A tween left from an earlier showing would fight the new one over the same scale.
    scaleUpTween.Kill();
    Transform& t = target ? target->transform : GetTransform();
    // Set at once because the tween waits out `delayTime` first; without it the element would
    // stand at its old size until then.
    t.SetLocalScale(Vector3{0});
    // With reduced motion it still waits, then appears without growing.
    const bool still = UIPreferences::ReducedMotionOf(GetWorld());
    // With a delay of 0.3 and a run time of 0.5 the target is full size 0.8 seconds after showing.
    scaleUpTween = TweenManager::Of(GetWorld())
                       .Scale(t, 1.f, still ? 0.f : runTime)
                       .SetEase(still ? Ease::Linear : Ease::OutBack)
                       .SetDelay(delayTime)
                       .SetUpdate(timeScaleIndependent);
}

void DelayShowEffectKesto::OnDisable() { scaleUpTween.Kill(); }

void DelayShowEffectKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("DelayShowEffect", {"target", "delayTime", "runTime", "timeScaleIndependent"},
                   [](UIComponentSpec& spec) {
                       auto* e = spec.Add<DelayShowEffectKesto>();
                       if (GameObject* go = spec.ElementAt("target")) e->target = go;
                       // An absent value keeps the field's default, and a negative one becomes 0.
                       if (auto v = spec.Number("delayTime")) e->delayTime = std::max(0.f, *v);
                       if (auto v = spec.Number("runTime")) e->runTime = std::max(0.f, *v);
                       if (auto v = spec.Bool("timeScaleIndependent")) e->timeScaleIndependent = *v;
                   });
}

}  // namespace hideout
