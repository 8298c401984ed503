#pragma once
// Pops an element in when it is shown: its target is scaled to 0 at once, then after `delayTime`
// seconds it grows to 1 over `runTime` with an out-back ease (on real time when
// `timeScaleIndependent`). Hiding it stops the pop-in.
//
// Template kind "DelayShowEffect": {"target": path (default: this element), "delayTime": 0,
// "runTime": 0.5, "timeScaleIndependent": true}.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class UIComponentTypes;

class DelayShowEffectKesto : public Component {
public:
    // None: this element.
    Handle<GameObject> target;
    float delayTime = 0.f;
    float runTime = 0.5f;
    bool timeScaleIndependent = true;
    TweenHandle scaleUpTween;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);
};

}  // namespace hideout
