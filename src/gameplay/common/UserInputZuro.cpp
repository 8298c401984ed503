/*
 * Routes touches to two handlers by finger id and forwards keys and pads for an area without a
 * finger. Start connects the handlers' output to the shared callbacks. Update then passes on the
 * touches before it runs ForwardKeysAndPads, so the ids checked there already include this frame's
 * beginnings and ends. An id of -1 means the area is free.
 */
#include "gameplay/common/UserInputZuro.h"

#include "platform/core/World.h"
#include "platform/input/InputActions.h"
#include "platform/input/InputSystem.h"

namespace hideout {

// Keys and pads reach the stick through InputActions; make sure it reads them from the first frame.
void UserInputZuro::Awake() { InputActions::Of(GetWorld()); }

void UserInputZuro::Start() {
    // The lambda looks up the static UpdateMove when it is called, so a controller that assigns it
    // later still gets the joystick.
    if (BaseInputZuro* left = LeftScreenInput.Get()) left->OnUpdateVector = [](Vector2 v) { UpdateMove.Invoke(v); };
    if (BaseInputZuro* right = RightScreenInput.Get())
        right->OnUpdateVector = [](Vector2 v) { UpdateRotate.Invoke(v); };
}

void UserInputZuro::OnEnable() {
    rightTouchId = -1;
    leftTouchId = -1;
}

void UserInputZuro::OnDisable() { ReleaseAll(); }

void UserInputZuro::OnApplicationPause(bool paused) {
    if (paused) ReleaseAll();
}

void UserInputZuro::ReleaseAll() {
    rightTouchId = -1;
    leftTouchId = -1;
    // Called even when no finger held the area, so a handler must accept an end without a
    // beginning.
    if (BaseInputZuro* left = LeftScreenInput.Get()) left->OnEndTouch();
    if (BaseInputZuro* right = RightScreenInput.Get()) right->OnEndTouch();
}

void UserInputZuro::Update() {
    const InputSystem& input = GetWorld().Service<InputSystem>();
    for (const Touch& t : input.Touches()) HandleTouch(t);
    ForwardKeysAndPads();
}

void UserInputZuro::HandleTouch(const Touch& touch) {
    if (Route(touch, RightScreenInput.Get(), rightTouchId)) return;
    Route(touch, LeftScreenInput.Get(), leftTouchId);
}

bool UserInputZuro::Route(const Touch& touch, BaseInputZuro* handler, int& ownerId) {
    if (ownerId == -1) {
        if (touch.Phase != TouchPhase::Began) return false;
        // Returns true without claiming, which keeps the touch from the left area too. Only a
        // Began touch can claim, so this finger stays unowned even if it later slides off the
        // element.
        if (IsPointerOverUI && IsPointerOverUI(touch.FingerId)) return true;
        if (!handler || !handler->CheckTouchRect(touch.Position)) return false;
        ownerId = touch.FingerId;
        handler->OnBeginTouch(handler->ScreenToLocal(touch.Position));
        return true;
    }
    if (ownerId != touch.FingerId) return false;
    if (!handler) {
        // The handler went away under the finger: the area is simply free again.
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) ownerId = -1;
        return true;
    }
    const Vector2 local = handler->ScreenToLocal(touch.Position);
    switch (touch.Phase) {
        case TouchPhase::Moved:
            handler->OnDrag(local);
            break;
        case TouchPhase::Stationary:
            handler->OnStationary(local);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            ownerId = -1;
            handler->OnEndTouch();
            break;
        case TouchPhase::Began:
            break;
    }
    return true;
}

void UserInputZuro::ForwardKeysAndPads() {
    World& world = GetWorld();
    if (leftTouchId == -1) {
        const Vector2 stick = world.Service<InputSystem>().Stick();
        const float length = glm::length(stick);
        if (length > 0.f) {
            // Dividing by the length drops how far a pad's stick is pushed: (0.3, 0.4) has length
            // 0.5 and goes out as (0.6, 0.8).
            UpdateMove.Invoke(stick / length);
            stickPublished = true;
        } else if (stickPublished) {
            UpdateMove.Invoke(Vector2(0));
            stickPublished = false;
        }
    } else {
        stickPublished = false;  // the finger took over; its own end publishes (0, 0)
    }
    if (rightTouchId == -1) {
        const Vector2 look = InputActions::Of(world).Look();
        if (look != Vector2(0)) {
            // Passed on with its length, unlike the stick, because the amount of turn matters
            // here.
            UpdateRotate.Invoke(look);
            lookPublished = true;
        } else if (lookPublished) {
            UpdateRotate.Invoke(Vector2(0));
            lookPublished = false;
        }
    } else {
        // Forgets the earlier look, so no extra (0, 0) follows the one the handler publishes when
        // the finger lifts.
        lookPublished = false;
    }
}

}  // namespace hideout
