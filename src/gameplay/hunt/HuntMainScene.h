#pragma once
// The Hunt's part of the game's main scene: the follow camera (its pivot turned by the camera
// drag), the touch input, the player's character (inactive until the mode is switched on), the
// match controller and the keyboard HUD, and the house registered as scene 6. The object pool and
// the services come from the main scene around it.
//
//   HuntMainScene::Parts parts = HuntMainScene::Build(world);
//   parts.Manager->StartMatch(TeamZuro::Seeker);
#include "platform/core/MathTypes.h"

namespace hideout {

class Camera;
class CameraControllerZuro;
class FollowCameraRig;
class GameManagerHuntZuro;
class GameObject;
class HuntKeyboardHud;
class PlayerControllerHuntZuro;
class UserInputZuro;
class World;

class HuntMainScene {
public:
    // The win close-up, from in front of the character (metres, in the model's space).
    static constexpr float WinCamDistance = 4.2f, WinCamHeight = 2.2f;
    // The follow camera looks down more steeply than the default, and rises up to CameraRaise
    // more to look over a wall right behind the player (the hiding spots run along the walls),
    // so the house's walls (4.5 m) rarely bring it in close.
    static constexpr float CameraPitch = 50.f, CameraRaise = 30.f;

    struct Parts {
        GameManagerHuntZuro* Manager = nullptr;
        PlayerControllerHuntZuro* Player = nullptr;
        Camera* MainCamera = nullptr;
        CameraControllerZuro* CameraControl = nullptr;
        FollowCameraRig* Rig = nullptr;
        UserInputZuro* Input = nullptr;
        HuntKeyboardHud* Hud = nullptr;
    };
    static Parts Build(World& world);
    // The player's character: inactive, parented nowhere, its stick read in `view`'s direction.
    static PlayerControllerHuntZuro* BuildPlayer(World& world, GameObject& view);
};

}  // namespace hideout
