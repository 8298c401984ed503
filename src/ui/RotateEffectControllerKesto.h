#pragma once
// A rock: while shown, its element turns from `startAngle` to `endAngle` (degrees about z,
// counter-clockwise on screen) over `moveTime` and back, linear, forever, on real time. The angle
// itself is animated, so -15 to 15 rocks through 0 and 0 to 360 makes a whole turn. Hiding it
// stops the rock.
//
// Template kind "RotateEffect": {"startAngle": -15, "endAngle": 15, "moveTime": 1}.
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class UIComponentTypes;

class RotateEffectControllerKesto : public Component {
public:
    float startAngle = -15.f;
    float endAngle = 15.f;
    float moveTime = 1.f;
    TweenHandle effect;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    void SetAngle(float degrees);
    float angle = 0.f;
};

}  // namespace hideout
