/*
 * Reduces each shape to a distance function and a bounding box and hands both to Shape, which
 * walks the pixels and calls Blend or Erase on the covered ones. Everything goes straight into the
 * shared image, so call order matters: later shapes lie over earlier ones, and an erase cuts only
 * what is already painted. VerticalGradient overwrites the whole picture, so it belongs before the
 * shapes; BleedEdges fills pixels that are still all zero, so it belongs after them.
 */
#include "platform/ui/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace hideout {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

// Source-over for straight alpha: the colours are weighted by their alphas, then divided by the
// resulting alpha. Opaque white at coverage 0.5 over opaque black gives sa 0.5, oa 1 and a mix of
// 0.5, stored as 128.
void IconPainter::Blend(int x, int y, const Color& c, float coverage) {
    const Rgba8 d = image.GetPixel(x, y);
    const float sa = c.a * coverage;
    const float da = d.A / 255.f;
    const float oa = sa + da * (1.f - sa);
    // Both alphas are zero here, and mix would divide by zero.
    if (oa <= 0.f) return;
    auto mix = [&](float s, uint8_t dst) { return (s * sa + dst / 255.f * da * (1.f - sa)) / oa; };
    image.SetPixel(x, y, {Byte(mix(c.r, d.R)), Byte(mix(c.g, d.G)), Byte(mix(c.b, d.B)), Byte(oa)});
}

// Scales the alpha and keeps the colour: alpha 200 at coverage 0.25 becomes 150. A fully erased
// pixel therefore still holds its colour, and BleedEdges leaves it alone unless that colour is
// black.
void IconPainter::Erase(int x, int y, float coverage) {
    Rgba8 d = image.GetPixel(x, y);
    d.A = Byte(d.A / 255.f * (1.f - coverage));
    image.SetPixel(x, y, d);
}

void IconPainter::Circle(const Vector2& c, float r, const Color& color) {
    Shape(
        c.x - r, c.y - r, c.x + r, c.y + r, [=](const Vector2& p) { return glm::length(p - c) - r; }, color);
}

void IconPainter::EraseCircle(const Vector2& c, float r) {
    Shape(
        c.x - r, c.y - r, c.x + r, c.y + r, [=](const Vector2& p) { return glm::length(p - c) - r; }, Color::Clear(),
        true);
}

// The band is centred on r, so it reaches half of w to either side: with r 10 and w 4 it covers
// distances 8 to 12 from the centre.
void IconPainter::Ring(const Vector2& c, float r, float w, const Color& color) {
    const float outer = r + w * 0.5f;
    Shape(
        c.x - outer, c.y - outer, c.x + outer, c.y + outer,
        [=](const Vector2& p) { return std::abs(glm::length(p - c) - r) - w * 0.5f; }, color);
}

void IconPainter::RoundRect(float x0, float y0, float x1, float y1, float radius, const Color& color) {
    const Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    const Vector2 half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
    // A radius larger than half the shorter side would make the corner circles overlap, so it is
    // capped: a 20 by 10 rectangle with radius 8 gets 5.
    const float r = std::min({radius, half.x, half.y});
    Shape(
        x0, y0, x1, y1,
        [=](const Vector2& p) {
            // By symmetry one quadrant is enough. q is measured from the corner circle's centre:
            // outside it the length term gives the distance, inside the larger (negative)
            // component does.
            const Vector2 q = glm::abs(p - centre) - (half - Vector2(r));
            return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
        },
        color);
}

namespace {
// The squared distance from p to the segment a-b.
float SegmentDistanceSquared(const Vector2& a, const Vector2& b, const Vector2& p) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t keeps the nearest point on the segment: for a (0, 0), b (10, 0) and p (15, 0),
    // 1.5 becomes 1 and the squared distance is 25. When a equals b, t stays 0 and the distance is
    // to that point, so Line draws a dot.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const Vector2 d = p - (a + ab * t);
    return glm::dot(d, d);
}
}  // namespace

float IconPainter::SegmentDistance(const Vector2& a, const Vector2& b, const Vector2& p) {
    return std::sqrt(SegmentDistanceSquared(a, b, p));
}

float IconPainter::PolygonDistance(const std::vector<Vector2>& v, const Vector2& p) {
    // Distance to the nearest edge, negative inside (crossing-number test for the sign). The
    // nearest is found by squared distances: one square root a pixel instead of one an edge.
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        best = std::min(best, SegmentDistanceSquared(v[j], v[i], p));
        // The strict comparison on both ends counts a vertex shared by two edges once. Horizontal
        // edges fail it, so the division by the y difference never sees zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    best = std::sqrt(best);
    return inside ? -best : best;
}

void IconPainter::Polygon(const std::vector<Vector2>& points, const Color& color) {
    // Fewer than three points enclose no area; this also protects points[0] below.
    if (points.size() < 3) return;
    Vector2 mn = points[0], mx = points[0];
    for (const Vector2& p : points) mn = glm::min(mn, p), mx = glm::max(mx, p);
    Shape(
        mn.x, mn.y, mx.x, mx.y, [&points](const Vector2& p) { return PolygonDistance(points, p); }, color);
}

void IconPainter::Line(const Vector2& a, const Vector2& b, float w, const Color& color) {
    const Vector2 mn = glm::min(a, b) - Vector2(w), mx = glm::max(a, b) + Vector2(w);
    Shape(
        mn.x, mn.y, mx.x, mx.y, [=](const Vector2& p) { return SegmentDistance(a, b, p) - w * 0.5f; }, color);
}

void IconPainter::Wedge(const Vector2& c, float r, float from, float to, const Color& color) {
    // Outline the slice with points every few degrees: exact enough at icon sizes.
    std::vector<Vector2> pts{c};
    // One step for every 4 degrees or part of them, and at least two: a 90 degree slice gets 23
    // steps and so 24 points on the arc.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / 4.f)));
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * math::Deg2Rad;
        // Angle 0 lands at (c.x, c.y - r), which is up because y grows downwards, and 90 lands at
        // (c.x + r, c.y).
        pts.push_back({c.x + std::sin(a) * r, c.y - std::cos(a) * r});
    }
    Polygon(pts, color);
}

void IconPainter::VerticalGradient(const Color& top, const Color& bottom) {
    for (int y = 0; y < image.Height(); ++y) {
        // Dividing by the height minus one makes the last row exactly the bottom colour; a picture
        // one row high takes the top colour instead of dividing by zero.
        const float t = image.Height() > 1 ? static_cast<float>(y) / static_cast<float>(image.Height() - 1) : 0.f;
        const Rgba8 c{Byte(math::Lerp(top.r, bottom.r, t)), Byte(math::Lerp(top.g, bottom.g, t)),
                      Byte(math::Lerp(top.b, bottom.b, t)), Byte(math::Lerp(top.a, bottom.a, t))};
        for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, c);
    }
}

// Each pass widens the coloured border by one pixel, as pixels filled in one pass serve as sources
// in the next. A filled pixel gets the average of its painted side neighbours, so reds 200 and 100
// give 150. Its alpha stays 0, which keeps the picture looking the same.
void IconPainter::BleedEdges(int passes) {
    const int w = image.Width(), h = image.Height();
    std::vector<uint8_t>& pixels = image.MutablePixels();
    std::vector<uint8_t> next;
    auto empty = [](const uint8_t* p) { return (p[0] | p[1] | p[2] | p[3]) == 0; };
    for (int pass = 0; pass < passes; ++pass) {
        next = pixels;  // each pass reads the picture as the last one left it
        bool changed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                if (!empty(&pixels[at])) continue;
                int r = 0, g = 0, b = 0, n = 0;
                // The bounds flag is tested before the offset is used, because at the picture's
                // border the offset may wrap around or point into another row.
                auto take = [&](bool inside, size_t other) {
                    if (!inside || empty(&pixels[other])) return;
                    r += pixels[other], g += pixels[other + 1], b += pixels[other + 2], ++n;
                };
                const size_t row = static_cast<size_t>(w) * 4;
                take(x > 0, at - 4);
                take(x + 1 < w, at + 4);
                take(y > 0, at - row);
                take(y + 1 < h, at + row);
                if (n == 0) continue;
                next[at] = static_cast<uint8_t>(r / n);
                next[at + 1] = static_cast<uint8_t>(g / n);
                next[at + 2] = static_cast<uint8_t>(b / n);
                changed = true;
            }
        pixels.swap(next);
        if (!changed) return;
    }
}

}  // namespace hideout
