#pragma once
// A breathing scale: while shown, its target goes from `startScale` to `endScale` over `runTime`
// and back, linear, forever, on real time. Hiding it stops that and puts the scale back to 1.
//
// Template kind "ScaleEffect": {"target": path (default: this element), "startScale": 1,
// "endScale": 1.1, "runTime": 1}.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class UIComponentTypes;

class ScaleEffectControllerKesto : public Component {
public:
    // None: this element.
    Handle<GameObject> target;
    float startScale = 1.f;
    float endScale = 1.1f;
    float runTime = 1.f;
    TweenHandle scaleTween;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);
};

}  // namespace hideout
