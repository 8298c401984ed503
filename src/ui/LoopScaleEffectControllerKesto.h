#pragma once
// A pulse: while shown, its target goes from `startScale` to `bigScale` in runTime x 0.5, to
// `smallScale` in runTime, back to `startScale` in runTime x 0.5 (all linear), forever, on real
// time. Hiding it stops the pulse and puts the scale back to 1; showing it again starts one new
// pulse, so hiding and showing never stacks pulses.
//
// Template kind "LoopScaleEffect": {"target": path (default: this element), "startScale": 1,
// "bigScale": 1.1, "smallScale": 0.9, "runTime": 1}.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/SequenceHandle.h"

namespace hideout {

class UIComponentTypes;

class LoopScaleEffectControllerKesto : public Component {
public:
    // None: this element.
    Handle<GameObject> target;
    float startScale = 1.f;
    float bigScale = 1.1f;
    float smallScale = 0.9f;
    float runTime = 1.f;
    SequenceHandle scaleTween;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);
};

}  // namespace hideout
