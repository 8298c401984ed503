/*
 * Paints the Survival pictures from simple shapes in a 128 x 128 space whose y axis points down.
 * Each painter draws from back to front, so the order of its calls decides what covers what. The
 * functions passed to Shape give a distance that is negative inside the figure and positive
 * outside. Entries pairs each painter with the name by which the picture is found.
 */
#include "ui/SurvivalIcons.h"

#include <cmath>

#include "platform/ui/IconPainter.h"

namespace hideout {

namespace {

constexpr float Pi = 3.14159265f;
const Color White = Color::White();

// --- glyphs ----------------------------------------------------------------------------------------

void Magnet(IconPainter& p) {
    // A horseshoe: two legs and the bend at the bottom, with the poles' caps set off at the top.
    p.Shape(
        8, 8, 120, 120,
        [](const Vector2& q) {
            // Below y 64 this is a ring of radius 38, above it two upright bars 38 from the
            // middle, both 15 to either side of their centre line. At y 64 the two formulas give
            // the same value, so legs and bend join without a step. The point (26, 40) gives -15,
            // the very middle of a leg.
            const float bend = q.y > 64.f ? std::abs(std::hypot(q.x - 64.f, q.y - 64.f) - 38.f) - 15.f
                                          : std::abs(std::abs(q.x - 64.f) - 38.f) - 15.f;
            // Taking the larger value intersects the shape with the area below y 14, which cuts
            // the legs off flat.
            return std::max(bend, 14.f - q.y);
        },
        White);
    // The band runs from y 32 to 38 across both legs, leaving the caps above it.
    p.Shape(
        8, 30, 120, 40, [](const Vector2& q) { return std::abs(q.y - 35.f) - 3.f; }, White, true);
}

void Gun(IconPainter& p) {
    // A pistol pointing right: barrel, muzzle, grip and trigger guard.
    p.RoundRect(14, 34, 108, 62, 10, White);
    p.RoundRect(100, 40, 118, 56, 4, White);
    p.Polygon({{26, 56}, {58, 56}, {50, 112}, {18, 112}}, White);
    p.Ring({66, 70}, 11, 6, White);
    // Comes last because the hole goes through the barrel painted before.
    p.EraseCircle({88, 48}, 5);
}

void Tower(IconPainter& p) {
    // A delivery pole with its flag over a round platform.
    p.RoundRect(58, 14, 70, 104, 4, White);
    p.Polygon({{70, 14}, {110, 26}, {70, 40}}, White);
    p.RoundRect(20, 98, 108, 118, 9, White);
}

// --- item icons (coloured) ------------------------------------------------------------------------

void Outline(IconPainter& p, const Vector2& c, float r) { p.Circle(c, r + 5.f, Color{0.1f, 0.12f, 0.2f, 0.55f}); }

void Balls(IconPainter& p) {
    const Vector2 c{64, 64};
    // The outline disc has radius 59 and goes first, so a rim of 5 stays visible around the ball
    // of 54.
    Outline(p, c, 54);
    const Color bands[6] = {Color::Hex(0xF94144), Color::Hex(0xFFFFFF), Color::Hex(0xF9C74F),
                            Color::Hex(0xFFFFFF), Color::Hex(0x277DA1), Color::Hex(0xFFFFFF)};
    // Six wedges of 60 degrees close the circle; i = 2 covers 120 to 180. The small disc after
    // them hides the point where they meet.
    for (int i = 0; i < 6; ++i) p.Wedge(c, 54, i * 60.f, (i + 1) * 60.f, bands[i]);
    p.Circle(c, 10, Color::Hex(0xF9C74F));
    p.Circle({46, 42}, 9, Color{1, 1, 1, 0.55f});
}

void Batteries(IconPainter& p) {
    const Color dark{0.1f, 0.12f, 0.2f, 0.55f};
    // The dark shape reaches 4 further than the cell on each side (28 to 100 against 32 to 96) and
    // so remains as its outline.
    p.RoundRect(28, 18, 100, 122, 16, dark);
    p.RoundRect(50, 6, 78, 24, 5, Color::Hex(0xB0B7C3));
    p.RoundRect(32, 22, 96, 118, 13, Color::Hex(0x43AA8B));
    // Covers the green down to y 52, so the cell looks partly used.
    p.RoundRect(32, 22, 96, 52, 13, Color::Hex(0xD9DEE6));
    p.Polygon({{70, 56}, {50, 88}, {64, 88}, {58, 112}, {80, 78}, {66, 78}, {74, 56}}, Color::Hex(0xFFE066));
}

void Pumpkins(IconPainter& p) {
    const Color body = Color::Hex(0xF3722C), rib = Color::Hex(0xC4501A);
    // An ellipse: the offsets are divided by the two radii, and the result is scaled back by the
    // vertical one to be roughly in pixels. At (124, 74) it gives 1 * 47 - 47 = 0, the right edge.
    // The radii 60 and 47 are 4 more than those of the body painted next, which leaves the
    // outline.
    p.Shape(
        4, 20, 124, 122,
        [](const Vector2& q) { return std::hypot((q.x - 64.f) / 60.f, (q.y - 74.f) / 47.f) * 47.f - 47.f; },
        Color{0.1f, 0.12f, 0.2f, 0.55f});
    p.Shape(
        8, 24, 120, 118,
        [](const Vector2& q) { return std::hypot((q.x - 64.f) / 56.f, (q.y - 74.f) / 43.f) * 43.f - 43.f; }, body);
    for (float x : {40.f, 64.f, 88.f})
        p.Shape(
            x - 12, 32, x + 12, 116,
            [x](const Vector2& q) {
                // The absolute value turns a filled ellipse into its contour, here a stroke 1.8 to
                // either side of the edge.
                return std::abs(std::hypot((q.x - x) / 14.f, (q.y - 74.f) / 40.f) * 14.f - 14.f) - 1.8f;
            },
            rib);
    p.RoundRect(58, 10, 72, 36, 5, Color::Hex(0x52B788));
    p.Circle({46, 54}, 7, Color{1, 1, 1, 0.35f});
}

void Gifts(IconPainter& p) {
    p.RoundRect(14, 40, 114, 122, 12, Color{0.1f, 0.12f, 0.2f, 0.55f});
    p.RoundRect(18, 56, 110, 118, 10, Color::Hex(0xE63946));
    // The lid is 6 wider than the box on both sides, and the ribbon follows so that it crosses
    // both.
    p.RoundRect(12, 40, 116, 62, 8, Color::Hex(0xF25C68));
    p.RoundRect(56, 40, 72, 118, 3, Color::Hex(0xFFD166));
    p.Shape(
        28, 8, 100, 46,
        [](const Vector2& q) {
            const float l = std::hypot((q.x - 48.f) / 20.f, (q.y - 28.f) / 13.f) * 13.f - 13.f;
            const float r = std::hypot((q.x - 80.f) / 20.f, (q.y - 28.f) / 13.f) * 13.f - 13.f;
            // The smaller of two distances joins the two loops into one shape. They overlap from x
            // 60 to 68, where the knot then covers them.
            return std::min(l, r);
        },
        Color::Hex(0xFFD166));
    p.Circle({64, 38}, 8, Color::Hex(0xF4A300));
}

void Lanterns(IconPainter& p) {
    const Color frame = Color::Hex(0x6A4C93);
    p.Ring({64, 16}, 10, 5, frame);
    // The faint glow reaches past the glass, which is painted over its middle, so only a halo is
    // left.
    p.Circle({64, 74}, 46, Color{1.f, 0.85f, 0.3f, 0.25f});
    p.RoundRect(34, 26, 94, 40, 5, frame);
    p.RoundRect(30, 108, 98, 120, 5, frame);
    p.RoundRect(38, 38, 90, 110, 12, Color::Hex(0xFFD166));
    p.Circle({64, 76}, 18, Color::Hex(0xFFF3B0));
    // The bars come after the flame so that the middle one passes in front of it.
    for (float x : {38.f, 64.f, 90.f}) p.Line({x, 40}, {x, 108}, 5, frame);
}

// Walks 11 points clockwise from the top, with the height squeezed to 0.85. The two waves keep the
// radius between 40 and 60 and use no random numbers, so the rock has the same outline on each
// run. For i = 0 the radius is 54 and the point is (64, 22.1).
void MoonRocks(IconPainter& p) {
    std::vector<Vector2> rock;
    for (int i = 0; i < 11; ++i) {
        const float a = static_cast<float>(i) / 11.f * 2.f * Pi;
        const float r = 50.f + 6.f * std::sin(a * 3.f) + 4.f * std::cos(a * 5.f);
        rock.push_back({64.f + std::sin(a) * r, 68.f - std::cos(a) * r * 0.85f});
    }
    p.Polygon(rock, Color::Hex(0x9AA1AD));
    p.Circle({46, 58}, 12, Color::Hex(0x767D89));
    p.Circle({82, 80}, 9, Color::Hex(0x767D89));
    p.Circle({60, 92}, 6, Color::Hex(0x767D89));
    p.Circle({80, 46}, 5, Color::Hex(0xC9CED6));
}

// --- gun icons (coloured) -------------------------------------------------------------------------

void StunPistol(IconPainter& p) {
    const Color body = Color::Hex(0x3D5A80), dark = Color::Hex(0x293241);
    p.RoundRect(14, 40, 100, 68, 10, body);
    p.RoundRect(94, 46, 116, 62, 5, dark);
    // The grip starts at y 62, inside the body that ends at 68, so no gap shows between them.
    p.Polygon({{24, 62}, {56, 62}, {48, 116}, {16, 116}}, dark);
    p.Ring({64, 76}, 10, 5, dark);
    for (float x : {40.f, 56.f, 72.f}) p.Circle({x, 54}, 7, Color::Hex(0x7FDBFF));
    p.Circle({116, 54}, 7, Color{0.5f, 0.9f, 1.f, 0.8f});
}

void FoamBlaster(IconPainter& p) {
    const Color body = Color::Hex(0xFF9F1C), dark = Color::Hex(0xB85C00);
    p.RoundRect(6, 42, 108, 74, 12, body);
    p.RoundRect(100, 48, 122, 68, 6, Color::Hex(0xFFFFFF));
    p.Polygon({{22, 68}, {50, 68}, {44, 118}, {14, 118}}, dark);
    p.Circle({70, 80}, 22, Color::Hex(0xFFFFFF));
    // The smaller disc leaves a white rim 9 wide on the wheel.
    p.Circle({70, 80}, 13, Color::Hex(0x2EC4B6));
    p.RoundRect(20, 30, 60, 46, 6, dark);
}

void FreezeRay(IconPainter& p) {
    const Color body = Color::Hex(0xE0FBFC), ice = Color::Hex(0x98C1D9), dark = Color::Hex(0x3D5A80);
    p.RoundRect(4, 48, 96, 76, 12, body);
    p.RoundRect(88, 54, 124, 70, 6, ice);
    p.Polygon({{30, 70}, {58, 70}, {50, 118}, {22, 118}}, dark);
    // Four fins, each 10 wide with gaps of 8, stand out 8 above and below the barrel.
    for (float x : {26.f, 44.f, 62.f, 80.f}) p.RoundRect(x, 40, x + 10, 84, 4, ice);
    p.Circle({122, 62}, 6, Color{0.8f, 0.97f, 1.f, 0.9f});
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The names are lookup keys: renaming one breaks the templates that use it.
const std::vector<PaintedIcon>& SurvivalIcons::Entries() {
    static const std::vector<PaintedIcon> entries{
        {"magnet", Magnet},
        {"gun", Gun},
        {"tower", Tower},
        {"icon_item_balls", Balls},
        {"icon_item_batteries", Batteries},
        {"icon_item_pumpkins", Pumpkins},
        {"icon_item_gifts", Gifts},
        {"icon_item_lanterns", Lanterns},
        {"icon_item_moon_rocks", MoonRocks},
        {"icon_gun_stun_pistol", StunPistol},
        {"icon_gun_foam_blaster", FoamBlaster},
        {"icon_gun_freeze_ray", FreezeRay},
    };
    return entries;
}

}  // namespace hideout
