/*
 * Pulses the scale of the target, or of this element when no target is set, between two sizes
 * while enabled. Enabling starts the loop and disabling ends it and restores a scale of 1, so the
 * element is not left at some size in mid-pulse.
 */
#include "ui/ScaleEffectControllerKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIPreferences.h"

namespace hideout {

void ScaleEffectControllerKesto::OnEnable() {
    scaleTween.Kill();
    Transform& t = target ? target->transform : GetTransform();
    // Set before the reduced motion check, so a still element rests at startScale.
    t.SetLocalScale(Vector3{startScale});
    if (UIPreferences::ReducedMotionOf(GetWorld())) return;
    scaleTween = TweenManager::Of(GetWorld())
                     .Scale(t, endScale, runTime)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetUpdate(true);
}

void ScaleEffectControllerKesto::OnDisable() {
    // Stopped before the reset, so the tween cannot overwrite the restored scale.
    scaleTween.Kill();
    (target ? target->transform : GetTransform()).SetLocalScale(Vector3{1});
}

void ScaleEffectControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("ScaleEffect", {"target", "startScale", "endScale", "runTime"}, [](UIComponentSpec& spec) {
        auto* e = spec.Add<ScaleEffectControllerKesto>();
        if (GameObject* go = spec.ElementAt("target")) e->target = go;
        if (auto v = spec.Number("startScale")) e->startScale = *v;
        if (auto v = spec.Number("endScale")) e->endScale = *v;
        // A runTime of 0 or less is raised to 0.01 s.
        if (auto v = spec.Number("runTime")) e->runTime = std::max(0.01f, *v);
    });
}

}  // namespace hideout
