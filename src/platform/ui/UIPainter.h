#pragma once
// Draws the user interface into the 2D layer: converts the UI's bottom-left screen rectangles to
// the layer's top-left pixels, turns them by the current element's rotation, and clips every
// shape against a stack of clip rectangles (masks), cutting its texture coordinates to match, so
// masks need no scissor. Unturned rectangles stay axis-aligned quads; turned ones, and polygons
// such as the wedges of radial fills, are clipped as polygons and drawn as triangle fans.
#include <memory>
#include <span>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/ui/UIRect.h"

namespace hideout {

class Texture;

class UIPainter {
public:
    // `screenSize` in pixels: the height turns the UI's y-up into the layer's y-down.
    UIPainter(Canvas2D& target, const Vector2& screenSize);

    // Everything drawn from now on is turned by `radians` (counter-clockwise on screen) about
    // `pivot` (screen pixels, bottom-left origin). The UI system sets it from each element's
    // frame before the element draws; 0 draws as laid out.
    void SetTurn(const Vector2& pivot, float radians);
    bool Turned() const { return turned; }

    // A rectangle in screen pixels (bottom-left origin); `uv` as in Canvas2D (v down). Null
    // texture: plain colour.
    void Fill(const UIRect& r, const Color& color, const std::shared_ptr<Texture>& texture = nullptr,
              const Rect& uv = {0, 0, 1, 1});
    // The same in the layer's own top-left pixels (text is laid out there).
    void FillTopLeft(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                     const Rect& uv = {0, 0, 1, 1});
    // A convex polygon in screen pixels (bottom-left origin, at most eight corners) with the
    // texture coordinates of each corner.
    void FillPolygon(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                     const std::shared_ptr<Texture>& texture = nullptr);

    // Clip rectangles nest: each push intersects with the current one. They are axis-aligned: a
    // turned mask clips to its bounds.
    void PushClip(const UIRect& screenRect);
    void PopClip();
    // The current clip in screen pixels (the whole screen when nothing is pushed).
    UIRect Clip() const;

    float ScreenHeight() const { return screenSize.y; }
    // Shapes that reached the canvas and shapes dropped wholly by clipping.
    int QuadsDrawn() const { return drawn; }
    int QuadsClipped() const { return clipped; }

private:
    // Points in top-left pixels, already turned: clipped against the current clip and drawn.
    void ClipAndDraw(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                     const std::shared_ptr<Texture>& texture);
    Vector2 TurnTopLeft(const Vector2& p) const;

    Canvas2D& target;
    Vector2 screenSize;
    std::vector<Rect> clips;  // top-left pixels
    bool turned = false;
    Vector2 pivotTopLeft{0};
    float cosTurn = 1, sinTurn = 0;
    int drawn = 0;
    int clipped = 0;
};

}  // namespace hideout
