#include "gameplay/common/TouchInputRig.h"

#include <algorithm>

#include "gameplay/common/RotateInputZuro.h"
#include "gameplay/common/TouchPadZuro.h"
#include "gameplay/common/UserInputZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/UISystem.h"

namespace hideout {

UserInputZuro* TouchInputRig::Build(World& world) {
    GameObject* input = world.CreateGameObject("Touch Input");
    auto* pad = world.CreateGameObject("Joystick", &input->transform)->AddComponent<TouchPadZuro>();
    // Sized for the screen before it starts: its radius is half the pad's width at Start.
    const Screen& screen = world.Service<Screen>();
    pad->Pad.Width = static_cast<float>(std::min(screen.Width(), screen.Height())) * 0.28f;
    pad->Thumb.Width = pad->Pad.Width * 0.42f;
    auto* area = world.CreateGameObject("Camera Area", &input->transform)->AddComponent<RotateInputZuro>();
    auto* user = input->AddComponent<UserInputZuro>();
    user->LeftScreenInput = pad;
    user->RightScreenInput = area;
    // Touches that land on an interface element belong to it, not to the joystick or the camera.
    World* w = &world;
    user->IsPointerOverUI = [w](int fingerId) { return UISystem::Of(*w).IsPointerOverGameObject(fingerId); };
    auto* rig = input->AddComponent<TouchInputRig>();
    rig->Joystick = pad;
    rig->CameraArea = area;
    rig->Update();
    return user;
}

void TouchInputRig::Update() {
    const Screen& screen = GetWorld().Service<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    if (TouchPadZuro* pad = Joystick.Get()) pad->Rect = {0, 0, w * 0.5f, h};
    if (RotateInputZuro* area = CameraArea.Get()) area->Rect = {w * 0.5f, 0, w * 0.5f, h};
}

}  // namespace hideout
