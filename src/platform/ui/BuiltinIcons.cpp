/*
 * Draws the built-in sprites in code and hands them to a sprite sheet builder under fixed names.
 * AddTo drives it all: for each picture it calls Paint, which makes an image, lets a paint
 * function draw on it through an IconPainter, and finishes the edges before returning it. The
 * paint functions keep no state and work in pixel coordinates with y growing downwards. Order
 * inside them matters, because later shapes cover earlier ones and erasing shapes cut through
 * whatever is already there. Placeholder stands apart and sets its pixels directly.
 */
#include "platform/ui/BuiltinIcons.h"

#include <cmath>
#include <functional>

#include "platform/ui/IconPainter.h"

namespace hideout {

namespace {

// The icon shapes use literal coordinates laid out for this size, with (64, 64) as the centre, so
// changing the number alone would not rescale them.
constexpr int Icon = 128;
const Color White = Color::White();
const Color Gold = Color::Hex(0xF5B400);
const Color GoldDark = Color::Hex(0xC07A00);
const Color GoldLight = Color::Hex(0xFFD84D);

Image Paint(int w, int h, const std::function<void(IconPainter&)>& paint) {
    Image img(w, h);
    IconPainter p(img);
    paint(p);
    // Runs after the paint function so that it works on the finished picture, holes included.
    p.BleedEdges();
    return img;
}

// Walks clockwise from straight up, alternating outer and inner radius, so there are two vertices
// per tip. With 5 points the step is 36 degrees: centre (64, 62) and outer 26 put the first vertex
// at (64, 36), and the next lies 11 away if inner is 11.
std::vector<Vector2> StarPoints(const Vector2& c, float outer, float inner, int points = 5) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + std::sin(a) * r, c.y - std::cos(a) * r});
    }
    return v;
}

// An arrow pointing right, turned by quarter turns (0 right, 1 down, 2 left, 3 up).
std::vector<Vector2> Arrow(int quarterTurns) {
    std::vector<Vector2> v{{20, 52}, {68, 52}, {68, 24}, {110, 64}, {68, 104}, {68, 76}, {20, 76}};
    // Each pass turns the points clockwise about the centre of the 128-pixel square: the tip (110,
    // 64) goes to (64, 110), then (18, 64), then (64, 18).
    for (int t = 0; t < quarterTurns; ++t)
        for (Vector2& p : v) p = {128.f - p.y, p.x};
    return v;
}

void Coin(IconPainter& p) {
    // The dark disc sits 4 pixels lower than the gold one and reaches y = 122 against 116, which
    // leaves a dark lower edge.
    p.Circle({64, 64}, 58, GoldDark);
    p.Circle({64, 60}, 56, Gold);
    p.Ring({64, 60}, 44, 5, GoldDark);
    p.Polygon(StarPoints({64, 62}, 26, 11), GoldLight);
}

void Gem(IconPainter& p) {
    // The whole outline goes down first; the facets drawn over it leave its colour showing on the
    // left side and in the upper right corner.
    p.Polygon({{16, 46}, {40, 18}, {88, 18}, {112, 46}, {64, 114}}, Color::Hex(0x1E88E5));
    p.Polygon({{40, 18}, {88, 18}, {96, 46}, {32, 46}}, Color::Hex(0x90CAF9));
    p.Polygon({{32, 46}, {96, 46}, {64, 114}}, Color::Hex(0x42A5F5));
    p.Polygon({{96, 46}, {112, 46}, {64, 114}}, Color::Hex(0x1565C0));
}

void Lock(IconPainter& p) {
    p.Ring({64, 50}, 26, 12, Color::Hex(0xB0BEC5));
    // Drawn after the ring so that the body, starting at y = 52, hides the ring's lower half and
    // leaves an arch.
    p.RoundRect(24, 52, 104, 118, 12, Gold);
    p.Circle({64, 78}, 10, GoldDark);
    p.RoundRect(59, 80, 69, 102, 3, GoldDark);
}

void Gear(IconPainter& p) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.f * math::Deg2Rad;
        const Vector2 d{std::sin(a), -std::cos(a)};
        // Teeth run from radius 30 to 50. The disc of radius 38 then covers their inner ends, and
        // the centre hole has to be erased last or the disc would fill it.
        p.Line(Vector2{64, 64} + d * 30.f, Vector2{64, 64} + d * 50.f, 20, White);
    }
    p.Circle({64, 64}, 38, White);
    p.EraseCircle({64, 64}, 16);
}

void Video(IconPainter& p) {
    p.RoundRect(12, 34, 86, 94, 12, White);
    p.Polygon({{80, 64}, {116, 38}, {116, 90}}, White);
}

void Gift(IconPainter& p) {
    const Color red = Color::Hex(0xE53935), yellow = Color::Hex(0xFFD54F);
    p.Ring({48, 30}, 14, 9, yellow);
    p.Ring({80, 30}, 14, 9, yellow);
    p.RoundRect(20, 56, 108, 118, 8, red);
    // The lid is 8 pixels wider than the box on both sides and covers the bottoms of the bow
    // rings; the ribbon comes last to cross both lid and box.
    p.RoundRect(12, 40, 116, 62, 6, Color::Hex(0xEF5350));
    p.RoundRect(55, 40, 73, 118, 2, yellow);
}

void Wheel(IconPainter& p) {
    const Color slices[] = {Color::Hex(0xEF5350), Color::Hex(0xFFCA28), Color::Hex(0x66BB6A), Color::Hex(0x42A5F5)};
    p.Circle({64, 64}, 60, Color::Hex(0x5D4037));
    // Eight 45-degree wedges use the four colours twice, so neighbours differ even where wedge 7
    // (colour 3) meets wedge 0 (colour 0). Their radius of 52 leaves 8 pixels of the brown disc as
    // a rim.
    for (int i = 0; i < 8; ++i)
        p.Wedge({64, 64}, 52, static_cast<float>(i) * 45.f, static_cast<float>(i + 1) * 45.f, slices[i % 4]);
    p.Circle({64, 64}, 12, White);
    p.Polygon({{56, 0}, {72, 0}, {64, 18}}, White);
}

void Box(IconPainter& p) {
    p.RoundRect(14, 14, 114, 114, 8, Color::Hex(0x8D6E63));
    p.RoundRect(24, 24, 104, 104, 4, Color::Hex(0xBC8F6F));
    p.Line({30, 30}, {98, 98}, 14, Color::Hex(0x8D6E63));
}

void Trophy(IconPainter& p) {
    p.Ring({30, 46}, 16, 8, Gold);
    p.Ring({98, 46}, 16, 8, Gold);
    // Covers the inner halves of the two rings, leaving the outer halves as handles.
    p.Polygon({{30, 18}, {98, 18}, {92, 62}, {64, 82}, {36, 62}}, Gold);
    p.RoundRect(56, 78, 72, 100, 2, GoldDark);
    p.RoundRect(36, 98, 92, 114, 4, GoldDark);
}

void Person(IconPainter& p) {
    p.Circle({64, 38}, 24, White);
    p.RoundRect(24, 70, 104, 126, 30, White);
}

void Hammer(IconPainter& p) {
    p.Line({64, 50}, {64, 118}, 14, White);
    p.RoundRect(20, 18, 108, 52, 8, White);
}

void Speaker(IconPainter& p) {
    p.Polygon({{14, 48}, {38, 48}, {70, 18}, {70, 110}, {38, 80}, {14, 80}}, White);
    p.Ring({70, 64}, 22, 8, White);
    p.Ring({70, 64}, 42, 8, White);
    // Keep only the right-hand half of the sound waves.
    p.Shape(
        0, 0, 70, 128, [](const Vector2& q) { return q.x - 70.f; }, Color::Clear(), true);
    // The clearing reaches everything left of x = 70, the cone included, so the cone is painted
    // after it.
    p.Polygon({{14, 48}, {38, 48}, {70, 18}, {70, 110}, {38, 80}, {14, 80}}, White);
}

void Music(IconPainter& p) {
    p.Circle({44, 96}, 18, White);
    p.Line({58, 96}, {58, 22}, 10, White);
    p.Polygon({{54, 18}, {100, 34}, {100, 56}, {62, 42}}, White);
}

void Home(IconPainter& p) {
    p.Polygon({{64, 14}, {118, 62}, {104, 62}, {104, 114}, {24, 114}, {24, 62}, {10, 62}}, White);
    // Cuts the doorway: the function is negative inside, for example -12 at (64, 100) and +2 at
    // (50, 100). It has no lower limit of its own; the bounds stop it at y = 114, the foot of the
    // wall.
    p.Shape(
        52, 78, 76, 114, [](const Vector2& q) { return std::max(std::abs(q.x - 64.f) - 12.f, 78.f - q.y); },
        Color::Clear(), true);
}

void Hand(IconPainter& p) {
    p.Line({52, 16}, {52, 70}, 22, White);
    p.RoundRect(36, 54, 106, 120, 22, White);
    p.Line({76, 58}, {76, 70}, 18, White);
    p.Line({96, 62}, {96, 74}, 16, White);
}

void Clock(IconPainter& p) {
    p.Ring({64, 68}, 48, 12, White);
    p.Line({64, 68}, {64, 40}, 10, White);
    p.Line({64, 68}, {84, 78}, 10, White);
    p.RoundRect(52, 4, 76, 16, 4, White);
}

void Shirt(IconPainter& p) {
    // The outline mirrors about x = 64, so a point moved on one side needs its partner moved too:
    // (40, 16) pairs with (88, 16).
    p.Polygon({{40, 16},
               {52, 16},
               {64, 28},
               {76, 16},
               {88, 16},
               {120, 42},
               {104, 62},
               {94, 54},
               {94, 116},
               {34, 116},
               {34, 54},
               {24, 62},
               {8, 42}},
              White);
}

// A white rounded panel with a slightly darker rim: tinted, the rim stays a shade darker.
Image Panel() {
    return Paint(96, 96, [](IconPainter& p) {
        p.RoundRect(0, 0, 96, 96, 24, Color{0.72f, 0.74f, 0.78f, 1});
        // Inset 5 with radius 19, which is 24 - 5, so the rim keeps the same width round the
        // corners.
        p.RoundRect(5, 5, 91, 91, 19, White);
    });
}

Image Button() {
    return Paint(96, 96, [](IconPainter& p) {
        // Starts 2 pixels below the face's top and ends 10 below its bottom, so the darker colour
        // shows as a lower edge.
        p.RoundRect(0, 2, 96, 96, 26, Color{0.62f, 0.62f, 0.66f, 1});
        p.RoundRect(0, 0, 96, 86, 26, White);
    });
}

}  // namespace

Image BuiltinIcons::Placeholder() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.SetPixel(x, y, ((x / 4 + y / 4) % 2 == 0) ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255});
    return img;
}

void BuiltinIcons::AddTo(SpriteSheetBuilder& sheet) {
    // Takes a plain function pointer, so the lambdas passed below must not capture anything.
    auto icon = [&](const char* name, void (*paint)(IconPainter&)) { sheet.Add(name, Paint(Icon, Icon, paint)); };
    icon("coin", Coin);
    icon("gem", Gem);
    icon("star", [](IconPainter& p) {
        p.Polygon(StarPoints({64, 68}, 60, 26), GoldDark);
        p.Polygon(StarPoints({64, 66}, 54, 23), Color::Hex(0xFFC83D));
    });
    icon("gift", Gift);
    icon("wheel", Wheel);
    icon("box", Box);
    icon("lock", Lock);
    icon("trophy", Trophy);
    icon("play", [](IconPainter& p) { p.Polygon({{38, 22}, {106, 64}, {38, 106}}, White); });
    icon("gear", Gear);
    icon("close", [](IconPainter& p) {
        p.Line({30, 30}, {98, 98}, 20, White);
        p.Line({98, 30}, {30, 98}, 20, White);
    });
    icon("check", [](IconPainter& p) {
        p.Line({24, 66}, {52, 94}, 20, White);
        p.Line({52, 94}, {106, 34}, 20, White);
    });
    icon("plus", [](IconPainter& p) {
        p.Line({64, 22}, {64, 106}, 22, White);
        p.Line({22, 64}, {106, 64}, 22, White);
    });
    icon("arrow_right", [](IconPainter& p) { p.Polygon(Arrow(0), White); });
    icon("arrow_down", [](IconPainter& p) { p.Polygon(Arrow(1), White); });
    icon("arrow_left", [](IconPainter& p) { p.Polygon(Arrow(2), White); });
    icon("arrow_up", [](IconPainter& p) { p.Polygon(Arrow(3), White); });
    icon("video", Video);
    icon("person", Person);
    icon("hammer", Hammer);
    icon("speaker", Speaker);
    icon("music", Music);
    icon("home", Home);
    icon("hand", Hand);
    icon("clock", Clock);
    icon("shirt", Shirt);
    icon("circle", [](IconPainter& p) { p.Circle({64, 64}, 63, White); });
    icon("ring", [](IconPainter& p) { p.Ring({64, 64}, 56, 12, White); });
    icon("shade", [](IconPainter& p) {
        // Radii shrink from 62 to 9.5, so the faint discs pile up towards the middle: the
        // outermost band gets one layer, the centre all 16.
        for (int i = 0; i < 16; ++i) p.Circle({64, 64}, 62.f - static_cast<float>(i) * 3.5f, Color{0, 0, 0, 0.06f});
    });

    // The 32-pixel borders exceed the corner radius of 24, so the curves stay inside the
    // unstretched corners.
    sheet.Add("panel", Panel(), Vector4{32, 32, 32, 32});
    sheet.Add("button", Button(), Vector4{32, 32, 32, 32});
    sheet.Add("frame",
              Paint(96, 96,
                    [](IconPainter& p) {
                        p.RoundRect(0, 0, 96, 96, 24, White);
                        p.Shape(
                            8, 8, 88, 88,
                            [](const Vector2& q) {
                                // Signed distance to a rounded square of half-size 40 and radius
                                // 16 (24 - 8, matching the outer corner). At (88, 48) d is (16,
                                // -24), giving 16 - 16 = 0, on the edge; the centre gives -40 and
                                // is cleared; the corner (88, 88) gives about 6.6 and stays white.
                                const Vector2 d = glm::abs(q - Vector2(48)) - Vector2(40 - 16);
                                return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.f) - 16.f;
                            },
                            Color::Clear(), true);
                    }),
              Vector4{32, 32, 32, 32});
    // A radius of half the side makes a disc; borders of 31 leave a 2-pixel middle strip to
    // stretch.
    sheet.Add("pill", Paint(64, 64, [](IconPainter& p) { p.RoundRect(0, 0, 64, 64, 32, White); }),
              Vector4{31, 31, 31, 31});
    sheet.Add("white", Paint(8, 8, [](IconPainter& p) { p.VerticalGradient(White, White); }));
    // Both ends are white and only alpha changes, so the fade does not darken on the way.
    sheet.Add("gradient", Paint(8, 128, [](IconPainter& p) { p.VerticalGradient(White, Color{1, 1, 1, 0}); }));
}

}  // namespace hideout
