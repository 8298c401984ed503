#pragma once
// Draws the user interface into the 2D layer: converts the UI's bottom-left screen rectangles to
// the layer's top-left pixels and clips every quad against a stack of clip rectangles (masks),
// cutting its texture coordinates to match, so masks need no scissor. Quads are axis-aligned.
#include <memory>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/ui/UIRect.h"

namespace hideout {

class Texture;

class UIPainter {
public:
    // `screenSize` in pixels: the height turns the UI's y-up into the layer's y-down.
    UIPainter(Canvas2D& target, const Vector2& screenSize);

    // A rectangle in screen pixels (bottom-left origin); `uv` as in Canvas2D (v down). Null
    // texture: plain colour.
    void Fill(const UIRect& r, const Color& color, const std::shared_ptr<Texture>& texture = nullptr,
              const Rect& uv = {0, 0, 1, 1});
    // The same in the layer's own top-left pixels (text is laid out there).
    void FillTopLeft(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                     const Rect& uv = {0, 0, 1, 1});

    // Clip rectangles nest: each push intersects with the current one.
    void PushClip(const UIRect& screenRect);
    void PopClip();
    // The current clip in screen pixels (the whole screen when nothing is pushed).
    UIRect Clip() const;

    float ScreenHeight() const { return screenSize.y; }
    // Quads that reached the canvas and quads dropped wholly by clipping.
    int QuadsDrawn() const { return drawn; }
    int QuadsClipped() const { return clipped; }

private:
    Canvas2D& target;
    Vector2 screenSize;
    std::vector<Rect> clips;  // top-left pixels
    int drawn = 0;
    int clipped = 0;
};

}  // namespace hideout
