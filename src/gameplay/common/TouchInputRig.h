#pragma once
// The match screen's touch input as the scenes build it: the joystick on the left half of the
// screen, the camera drag on the right half (both kept on their halves as the window is resized),
// and UserInputZuro routing the touches, with touches that land on an interface element left to
// the interface.
//
//   UserInputZuro* input = TouchInputRig::Build(world);
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hideout {

class RotateInputZuro;
class TouchPadZuro;
class UserInputZuro;
class World;

class TouchInputRig : public Component {
public:
    Handle<TouchPadZuro> Joystick;
    Handle<RotateInputZuro> CameraArea;

    // "Touch Input" with its two areas and their router.
    static UserInputZuro* Build(World& world);

    void Update() override;
};

}  // namespace hideout
