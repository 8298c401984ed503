/*
 * Runs an endless scale pulse while the component is enabled. OnEnable builds one sequence of
 * three scale steps and keeps it in `scaleTween`; OnDisable kills that sequence before resetting
 * the scale, so that no later step overwrites the reset.
 */
#include "ui/LoopScaleEffectControllerKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIPreferences.h"

namespace hideout {

void LoopScaleEffectControllerKesto::OnEnable() {
    scaleTween.Kill();
    Transform& t = target ? target->transform : GetTransform();
    t.SetLocalScale(Vector3{startScale});
    // Returning after the scale is set leaves the target resting at `startScale` with no sequence
    // running.
    if (UIPreferences::ReducedMotionOf(GetWorld())) return;  // a decorative pulse stands still
    TweenManager& tweens = TweenManager::Of(GetWorld());
    scaleTween = tweens.CreateSequence();
    // With the defaults a cycle takes 0.5 + 1 + 0.5 = 2 seconds. It ends on the scale it began
    // with, so the repeat shows no jump.
    scaleTween.Append(tweens.Scale(t, bigScale, runTime * 0.5f).SetEase(Ease::Linear))
        .Append(tweens.Scale(t, smallScale, runTime).SetEase(Ease::Linear))
        .Append(tweens.Scale(t, startScale, runTime * 0.5f).SetEase(Ease::Linear))
        .SetLoops(-1)
        .SetUpdate(true)
        .SetTarget(t.GetGameObject());
}

void LoopScaleEffectControllerKesto::OnDisable() {
    scaleTween.Kill();
    (target ? target->transform : GetTransform()).SetLocalScale(Vector3{1});
}

void LoopScaleEffectControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("LoopScaleEffect", {"target", "startScale", "bigScale", "smallScale", "runTime"},
                   [](UIComponentSpec& spec) {
                       auto* e = spec.Add<LoopScaleEffectControllerKesto>();
                       if (GameObject* go = spec.ElementAt("target")) e->target = go;
                       if (auto v = spec.Number("startScale")) e->startScale = *v;
                       if (auto v = spec.Number("bigScale")) e->bigScale = *v;
                       if (auto v = spec.Number("smallScale")) e->smallScale = *v;
                       // The floor of 0.01 keeps an endless loop from having steps of zero length.
                       if (auto v = spec.Number("runTime")) e->runTime = std::max(0.01f, *v);
                   });
}

}  // namespace hideout
