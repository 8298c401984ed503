#pragma once
// One touch area of the match screen (the joystick or the camera drag) and what it turns a finger
// into. UserInputZuro routes one finger to it at a time through the four touch calls, with the
// finger's position already in the area's local coordinates; the handler publishes its vector
// through OnUpdateVector, which UserInputZuro points at the matching process-wide callback.
//
// Local coordinates are pixels from the area's bottom-left corner, y up (screen pixels shifted
// by the rectangle's origin), so a handler's vectors are in screen pixels whatever the area.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/device/Screen.h"

namespace hideout {

class BaseInputZuro : public Component {
public:
    // Where the handler publishes its vector; set by UserInputZuro.
    Callback<Vector2> OnUpdateVector;
    // The touch area in screen pixels (bottom-left origin); also the space positions are measured in.
    ScreenRect Rect;

    virtual void OnBeginTouch(const Vector2& /*pos*/) {}
    virtual void OnDrag(const Vector2& /*pos*/) {}
    virtual void OnStationary(const Vector2& /*pos*/) {}
    virtual void OnEndTouch() {}

    // Whether a screen point lies inside Rect (edges included).
    bool CheckTouchRect(const Vector2& screenPos) const;
    // A screen point in the area's local coordinates.
    Vector2 ScreenToLocal(const Vector2& screenPos) const { return screenPos - Vector2{Rect.X, Rect.Y}; }
    Vector2 LocalToScreen(const Vector2& localPos) const { return localPos + Vector2{Rect.X, Rect.Y}; }
    const Vector2& PrePos() const { return prePos; }

protected:
    void Publish(const Vector2& v) const { OnUpdateVector.Invoke(v); }

    // The anchor (joystick) or the previous position (drag), local coordinates.
    Vector2 prePos{0};
};

}  // namespace hideout
