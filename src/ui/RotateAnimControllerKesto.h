#pragma once
// A spin that never stops: when it first starts it adds a rotation of `targetRotate` (Euler
// degrees about the world axes) over `time` seconds, linear, again and again, on real time. By
// default one whole turn about z (counter-clockwise on screen) every 5 s. It is not stopped when
// the element is hidden: it goes on turning where no one sees it.
//
// Template kind "RotateAnim": {"targetRotate": [0, 0, 360], "time": 5}.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class UIComponentTypes;

class RotateAnimControllerKesto : public Component {
public:
    Vector3 targetRotate{0, 0, 360};
    float time = 5.f;

    void Start() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    TweenHandle spin;
};

}  // namespace hideout
