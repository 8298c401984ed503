#pragma once
// Triangles on the CPU, the way GL rasterises them: clip-space corners are clipped against the
// near and far planes, divided by w and mapped to the viewport (window coordinates, y up); a
// pixel is drawn when its centre is inside (the top-left rule decides edges through a centre),
// and the per-corner values (`Varyings` floats) are interpolated perspective-correct, or linearly
// in the screen when the triangle asks for it. The pixel callback gets the pixel, its depth
// (window z, 0..1), whether the triangle faces the viewer (counter-clockwise in window
// coordinates) and the interpolated values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace hideout::soft {

// Floats interpolated across a triangle at most.
inline constexpr int MaxVaryings = 16;

struct ClipVertex {
    Vector4 Position{0.f};  // clip space
    std::array<float, MaxVaryings> Values{};
};

enum class Cull { None, Clockwise, CounterClockwise };

class Raster {
public:
    Raster(int width, int height) : width(width), height(height) {}

    // Draws one triangle. `varyings` values of each corner are interpolated; `perspective` off
    // interpolates them linearly in the screen (the sky's bands).
    template <class Fn>
    void Triangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, int varyings, Cull cull,
                  bool perspective, Fn&& pixel) const;

private:
    struct ScreenVertex {
        float X, Y, Z, InvW;
        std::array<float, MaxVaryings> Values;  // divided by w when perspective-correct
    };
    template <class Fn>
    void Draw(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, int varyings, Cull cull,
              bool perspective, Fn& pixel) const;

    int width, height;
};

// --- templates -----------------------------------------------------------------------------

template <class Fn>
void Raster::Triangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, int varyings, Cull cull,
                      bool perspective, Fn&& pixel) const {
    // Sutherland-Hodgman against z >= -w (near) and z <= w (far): at most 5 corners.
    std::array<ClipVertex, 8> poly{a, b, c}, next{};
    int n = 3;
    for (int plane = 0; plane < 2 && n >= 3; ++plane) {
        const float sign = plane == 0 ? 1.f : -1.f;
        auto dist = [sign](const ClipVertex& v) { return v.Position.w + sign * v.Position.z; };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& p = poly[static_cast<size_t>(i)];
            const ClipVertex& q = poly[static_cast<size_t>((i + 1) % n)];
            const float dp = dist(p), dq = dist(q);
            if (dp >= 0) next[static_cast<size_t>(m++)] = p;
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                ClipVertex& v = next[static_cast<size_t>(m++)];
                v.Position = p.Position + (q.Position - p.Position) * t;
                for (int k = 0; k < varyings; ++k) {
                    const auto ki = static_cast<size_t>(k);
                    v.Values[ki] = p.Values[ki] + (q.Values[ki] - p.Values[ki]) * t;
                }
            }
        }
        poly = next;
        n = m;
    }
    if (n < 3) return;
    std::array<ScreenVertex, 8> s{};
    for (int i = 0; i < n; ++i) {
        const ClipVertex& v = poly[static_cast<size_t>(i)];
        const float w = v.Position.w;
        if (!(w > 1e-20f)) return;
        ScreenVertex& o = s[static_cast<size_t>(i)];
        o.InvW = 1.f / w;
        o.X = (v.Position.x * o.InvW * 0.5f + 0.5f) * static_cast<float>(width);
        o.Y = (v.Position.y * o.InvW * 0.5f + 0.5f) * static_cast<float>(height);
        o.Z = v.Position.z * o.InvW * 0.5f + 0.5f;
        for (int k = 0; k < varyings; ++k) {
            const auto ki = static_cast<size_t>(k);
            o.Values[ki] = perspective ? v.Values[ki] * o.InvW : v.Values[ki];
        }
    }
    for (int i = 1; i + 1 < n; ++i)
        Draw(s[0], s[static_cast<size_t>(i)], s[static_cast<size_t>(i + 1)], varyings, cull, perspective, pixel);
}

template <class Fn>
void Raster::Draw(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, int varyings, Cull cull,
                  bool perspective, Fn& pixel) const {
    const double area = (static_cast<double>(b.X) - a.X) * (static_cast<double>(c.Y) - a.Y) -
                        (static_cast<double>(b.Y) - a.Y) * (static_cast<double>(c.X) - a.X);
    if (!(std::abs(area) > 0.0)) return;
    const bool counterClockwise = area > 0;
    if (cull == Cull::Clockwise && !counterClockwise) return;
    if (cull == Cull::CounterClockwise && counterClockwise) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.X, b.X, c.X}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.X, b.X, c.X}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.Y, b.Y, c.Y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.Y, b.Y, c.Y}))));
    if (x0 > x1 || y0 > y1) return;
    // Edge functions in doubles, relative to corner a (large window coordinates would otherwise
    // cancel), normalised so that each is a corner's weight: positive inside for either winding.
    const double ax = a.X, ay = a.Y;
    const double bx = b.X - ax, by = b.Y - ay, cx = c.X - ax, cy = c.Y - ay;
    const double inv = 1.0 / (bx * cy - by * cx);
    struct Edge {
        double A, B, C;
        bool TopLeft;
    };
    auto edge = [inv](double px, double py, double qx, double qy) {
        Edge e{(py - qy) * inv, (qx - px) * inv, (px * qy - py * qx) * inv, false};
        // A centre exactly on an edge belongs to the triangle whose inside is to the edge's right
        // or below it: a "top" edge (horizontal, inside below) or a "left" one.
        e.TopLeft = e.A > 0 || (e.A == 0 && e.B < 0);
        return e;
    };
    const Edge e1 = edge(cx, cy, 0, 0), e2 = edge(0, 0, bx, by);  // the weights of b and c
    const Edge e0 = edge(bx, by, cx, cy);
    // Depth as a's plus the weighted differences: its error scales with the triangle's depth
    // range, not with the depth itself (surfaces a centimetre apart stay apart far away).
    const double dzb = static_cast<double>(b.Z) - a.Z, dzc = static_cast<double>(c.Z) - a.Z;
    std::array<float, MaxVaryings> values{};
    for (int y = y0; y <= y1; ++y) {
        const double py = static_cast<double>(y) + 0.5 - ay;
        for (int x = x0; x <= x1; ++x) {
            const double px = static_cast<double>(x) + 0.5 - ax;
            const double w1 = e1.A * px + e1.B * py + e1.C;
            const double w2 = e2.A * px + e2.B * py + e2.C;
            const double w0 = e0.A * px + e0.B * py + e0.C;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !e0.TopLeft) || (w1 == 0 && !e1.TopLeft) || (w2 == 0 && !e2.TopLeft)) continue;
            const auto z = static_cast<float>(a.Z + w1 * dzb + w2 * dzc);
            const auto f0 = static_cast<float>(w0), f1 = static_cast<float>(w1), f2 = static_cast<float>(w2);
            if (perspective) {
                const float invW = f0 * a.InvW + f1 * b.InvW + f2 * c.InvW;
                const float k = 1.f / invW;
                for (int v = 0; v < varyings; ++v) {
                    const auto vi = static_cast<size_t>(v);
                    values[vi] = (f0 * a.Values[vi] + f1 * b.Values[vi] + f2 * c.Values[vi]) * k;
                }
            } else {
                for (int v = 0; v < varyings; ++v) {
                    const auto vi = static_cast<size_t>(v);
                    values[vi] = f0 * a.Values[vi] + f1 * b.Values[vi] + f2 * c.Values[vi];
                }
            }
            pixel(x, y, z, counterClockwise, values);
        }
    }
}

}  // namespace hideout::soft
