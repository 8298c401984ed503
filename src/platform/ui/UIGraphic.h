#pragma once
// Something drawn on a canvas (an image, a text). Its colour is multiplied by a state tint (a
// button's colour states set it) and by the alpha of the canvas groups above it.
// RaycastTarget decides whether it takes touches: only graphics with it on count as "the finger
// is over the interface", so a full-screen HUD panel with it off does not swallow the joystick.
#include "platform/core/Component.h"
#include "platform/ui/UIFrame.h"

namespace hideout {

class UIPainter;

class UIGraphic : public Component {
public:
    bool RaycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // White unless a button tints it.
    const Color& StateTint() const { return stateTint; }
    void SetStateTint(const Color& c) { stateTint = c; }
    // Colour × state tint, with the alpha also multiplied by the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Adds this graphic's shapes; `frame` maps its units to screen pixels. Graphics lay out in
    // frame.Unrotated(): the painter already holds the frame's turn and applies it.
    virtual void Draw(UIPainter& painter, const UIFrame& frame, float groupAlpha) = 0;

private:
    Color color = Color::White();
    Color stateTint = Color::White();
};

}  // namespace hideout
