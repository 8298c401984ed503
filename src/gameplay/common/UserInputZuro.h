#pragma once
// The match screen's two touch areas: the joystick (left) steers the player, the camera area
// (right) turns the camera. Each area follows at most one finger, the one that began in it, and
// hands that finger's phases to its handler; the handlers publish through the two process-wide
// callbacks UpdateMove (the unit joystick direction) and UpdateRotate (the drag since the last
// report, pixels).
//
// Every frame, for each touch in the order the InputSystem reports them (HandleTouch):
//   1. The right area first. Free: a Began touch claims it if it lies inside its rectangle,
//      unless the finger is over an interface element (IsPointerOverUI), in which case the touch
//      is ignored altogether this frame. Owned by this finger: Moved drags, Stationary rests,
//      Ended or Canceled ends and frees the area.
//   2. Then the left area the same way.
// So a touch inside both rectangles belongs to the right area, a finger that slides from one area
// into the other keeps its own, and a second finger in an owned area is ignored.
//
// Keys and pads: while no finger owns the joystick, the movement stick (InputSystem::Stick: WASD,
// arrows, the pad's left stick or a script's stick) is published as UpdateMove, as a unit
// direction every frame it is pushed and (0, 0) once when let go; while no finger owns the camera
// area, InputActions::Look (right mouse drag, right stick) is published as UpdateRotate likewise.
//
// Enabling frees both areas. Disabling, and the application going to the background, free both
// and call the left handler's OnEndTouch, then the right one's, so nothing stays held.
#include <functional>

#include "gameplay/common/BaseInputZuro.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/input/Touch.h"

namespace hideout {

class UserInputZuro : public Component {
public:
    // Assigned (not added to) by the active player controller and by CameraControllerZuro.
    static inline Callback<Vector2> UpdateMove;
    static inline Callback<Vector2> UpdateRotate;

    // The camera drag area (a RotateInputZuro) and the joystick area (a TouchPadZuro).
    Handle<BaseInputZuro> RightScreenInput;
    Handle<BaseInputZuro> LeftScreenInput;
    // Whether a finger is over an interface element that takes touches; the UI toolkit provides
    // it. Unset: no finger is.
    std::function<bool(int fingerId)> IsPointerOverUI;

    int RightTouchId() const { return rightTouchId; }
    int LeftTouchId() const { return leftTouchId; }

    void HandleTouch(const Touch& touch);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // One area's share of HandleTouch; true when the touch was claimed or ignored for good.
    bool Route(const Touch& touch, BaseInputZuro* handler, int& ownerId);
    void ReleaseAll();
    void ForwardKeysAndPads();

    int rightTouchId = -1;
    int leftTouchId = -1;
    bool stickPublished = false;
    bool lookPublished = false;
};

}  // namespace hideout
