#pragma once
// A bob: while shown, its own element goes from anchored position `startPos` to `endPos` over
// `moveTime` and back, linear, forever (on real time when `timeScaleIndependent`). Hiding it
// stops the bob.
//
// Template kind "MoveEffect": {"startPos": [x, y], "endPos": [x, y], "moveTime": 1,
// "timeScaleIndependent": true}.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class UIComponentTypes;

class MoveEffectControllerKesto : public Component {
public:
    Vector2 startPos{0};
    Vector2 endPos{0};
    float moveTime = 1.f;
    bool timeScaleIndependent = true;
    TweenHandle effect;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);
};

}  // namespace hideout
