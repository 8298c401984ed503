#pragma once
// Paints simple anti-aliased shapes into an RGBA picture, for the icons and panels the sprite
// atlas generates at start-up. Coordinates are picture pixels, x right, y DOWN (picture rows);
// a pixel's centre is at (x + 0.5, y + 0.5). Every shape is a signed distance (negative inside)
// turned into coverage over one pixel, then blended over what is there (straight alpha), or
// punched out of it (Erase). Colours are straight (not premultiplied).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Image.h"

namespace hideout {

class IconPainter {
public:
    explicit IconPainter(Image& target) : image(target) {}

    void Circle(const Vector2& c, float radius, const Color& color);
    void Ring(const Vector2& c, float radius, float width, const Color& color);
    // Corners (x0, y0) and (x1, y1), corner radius in pixels.
    void RoundRect(float x0, float y0, float x1, float y1, float radius, const Color& color);
    // A simple polygon (convex or not, either winding).
    void Polygon(const std::vector<Vector2>& points, const Color& color);
    // A thick line with round ends.
    void Line(const Vector2& a, const Vector2& b, float width, const Color& color);
    // A pie slice between two angles (degrees, clockwise from up, as seen in the picture).
    void Wedge(const Vector2& c, float radius, float fromDegrees, float toDegrees, const Color& color);
    // Top colour to bottom colour over the whole picture (replaces the pixels).
    void VerticalGradient(const Color& top, const Color& bottom);
    // Any shape: `distance(point)` is its signed distance; `x0..y1` bound the pixels looked at.
    // With `erase` the coverage removes alpha. A template, so the distance is inlined into the
    // loop over the pixels (the start-up paints every icon this way).
    template <class DistanceFn>
    void Shape(float x0, float y0, float x1, float y1, const DistanceFn& distance, const Color& color,
               bool erase = false) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int ix1 = std::min(image.Width() - 1, static_cast<int>(std::ceil(x1)) + 1);
        const int iy1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                const float coverage = std::clamp(
                    0.5f - distance(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.f, 1.f);
                if (coverage <= 0.f) continue;
                if (erase)
                    Erase(x, y, coverage);
                else
                    Blend(x, y, color, coverage);
            }
    }
    void EraseCircle(const Vector2& c, float radius);

    // Gives fully transparent pixels the colour of their nearest painted neighbour, so bilinear
    // sampling at the edges does not fade towards black.
    void BleedEdges(int passes = 3);

    static float PolygonDistance(const std::vector<Vector2>& points, const Vector2& p);
    static float SegmentDistance(const Vector2& a, const Vector2& b, const Vector2& p);

private:
    void Blend(int x, int y, const Color& color, float coverage);
    void Erase(int x, int y, float coverage);

    Image& image;
};

}  // namespace hideout
