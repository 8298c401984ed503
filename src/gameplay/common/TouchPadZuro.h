#pragma once
// The floating joystick: its centre is wherever the finger first touched, and it publishes the
// unit direction from there to the finger (direction only: any movement beyond MinMove counts as
// a full push). The knob follows the finger up to MaxRadius from the centre.
//
// The pad (a ring) and the thumb (a disc) are drawn on the render module's 2D layer while shown,
// when the world has a RenderSystem; the area's local coordinates are turned into the layer's
// top-left-origin pixels with the Screen's height.
#include <memory>

#include "gameplay/common/BaseInputZuro.h"

namespace hideout {

class Texture;

// A picture of the joystick: a round image centred on Position (the area's local pixels).
struct TouchPadImage {
    Vector2 Position{0};
    float Width = 0.f;  // pixels across
    Color Tint = Color::White();
    bool Shown = false;
};

class TouchPadZuro : public BaseInputZuro {
public:
    // Shorter drags give no direction (pixels).
    static constexpr float MinMove = 0.00001f;

    // The joystick base and its knob.
    TouchPadImage Pad{{0, 0}, 300.f, Color{1, 1, 1, 0.45f}, false};
    TouchPadImage Thumb{{0, 0}, 130.f, Color{1, 1, 1, 0.85f}, false};
    // Off: nothing is drawn (a screen draws its own pictures from Pad and Thumb).
    bool DrawOnCanvas = true;

    // How far the knob may leave the centre (pixels): half the pad's width, taken at Start.
    float MaxRadius() const { return maxRadius; }

    void Start() override;
    void LateUpdate() override;
    void OnBeginTouch(const Vector2& pos) override;
    void OnDrag(const Vector2& pos) override;
    void OnStationary(const Vector2& pos) override;
    void OnEndTouch() override;

    // The unit direction from `from` to `to`, or (0, 0) when they are MinMove or less apart.
    static Vector2 Direction(const Vector2& from, const Vector2& to);

private:
    void Draw();

    float maxRadius = 0.f;
    std::shared_ptr<Texture> ring, disc;
};

}  // namespace hideout
