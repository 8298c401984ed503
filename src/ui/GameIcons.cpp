/*
 * Paints the game's icons in code and hands them to sprite atlases. Each painter function draws
 * one picture with fixed coordinates, and Entries pairs the painters with the names that templates
 * use. Sprites walks that list and then the SurvivalIcons one, paints each entry into its own
 * image and packs the results into a sheet. The result is a function-local static, so the first
 * AddTo pays for the painting and later calls just share the sprites.
 */
#include "ui/GameIcons.h"

#include <cmath>
#include <functional>
#include <memory>

#include "platform/ui/IconPainter.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpriteSheetBuilder.h"
#include "ui/SurvivalIcons.h"

namespace hideout {

namespace {

// The painters' coordinates are written for this size and do not scale with it, so a change here
// means redrawing them.
constexpr int Size = 128;
const Color White = Color::White();

void Jump(IconPainter& p) {
    // Two chevrons pointing up over a landing line.
    p.Line({28, 62}, {64, 28}, 16, White);
    // Both strokes of a chevron end at the same point, which closes its tip; the lower chevron is
    // the upper one moved down by 30.
    p.Line({64, 28}, {100, 62}, 16, White);
    p.Line({28, 92}, {64, 58}, 16, White);
    p.Line({64, 58}, {100, 92}, 16, White);
    p.Line({30, 114}, {98, 114}, 10, White);
}

void Eye(IconPainter& p) {
    // An almond outline, the iris and a highlight punched into it.
    p.Shape(
        4, 24, 124, 104,
        [](const Vector2& q) {
            // The shape function is negative inside and 0 on the edge. The outline is an ellipse
            // with half axes 60 and 40: at x = 64 `half` is 40, so the edge lies at y = 24 and
            // 104, and at x = 94 it is about 34.6. The inner max keeps the square root from a
            // negative value beyond the ellipse's ends.
            const float a = std::abs(q.x - 64.f) / 60.f;
            const float half = 40.f * std::sqrt(std::max(0.f, 1.f - a * a));
            return std::max(std::abs(q.y - 64.f) - half, std::abs(q.x - 64.f) - 60.f);
        },
        White);
    // The order matters: the hole of radius 30 must be cut before the iris of 22 is drawn, which
    // leaves a clear ring 8 wide, and the highlight is cut last so that the iris does not cover
    // it.
    p.EraseCircle({64, 64}, 30);
    p.Circle({64, 64}, 22, White);
    p.EraseCircle({56, 56}, 7);
}

void Bolt(IconPainter& p) { p.Polygon({{74, 6}, {24, 72}, {58, 72}, {48, 122}, {104, 50}, {68, 50}, {82, 6}}, White); }

void Wand(IconPainter& p) {
    p.Line({22, 106}, {76, 52}, 14, White);
    std::vector<Vector2> star;
    // Eight corners 45 degrees apart alternate between radius 34 and 12, giving a four-pointed
    // star. As y runs down, subtracting the cosine puts corner 0 at the top, (88, 6); corner 2 is
    // at the right, (122, 40).
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.f;
        const float r = i % 2 == 0 ? 34.f : 12.f;
        star.push_back({88.f + std::sin(a) * r, 40.f - std::cos(a) * r});
    }
    p.Polygon(star, White);
    p.Circle({34, 30}, 7, White);
    p.Circle({108, 98}, 6, White);
}

void Pause(IconPainter& p) {
    p.RoundRect(30, 22, 56, 106, 8, White);
    p.RoundRect(72, 22, 98, 106, 8, White);
}

void Chat(IconPainter& p) {
    p.RoundRect(8, 16, 120, 92, 24, White);
    // The tail starts at y = 84, above the bubble's lower edge at 92, so the two overlap and join
    // without a gap.
    p.Polygon({{30, 84}, {62, 84}, {26, 118}}, White);
    for (float x : {38.f, 64.f, 90.f}) p.EraseCircle({x, 54}, 9);
}

void Pointer(IconPainter& p) {
    // Points down, its tip at the bottom edge: the reward meter's arrow.
    p.Polygon({{14, 20}, {114, 20}, {64, 124}}, White);
    p.RoundRect(46, 0, 82, 30, 6, White);
}

// A camera body and lens, with `marks` distance marks beside it (1 near, 2 middle, 3 far).
void Camera(IconPainter& p, int marks) {
    p.RoundRect(6, 40, 80, 102, 12, White);
    p.RoundRect(22, 28, 46, 44, 4, White);
    p.EraseCircle({43, 71}, 18);
    p.Circle({43, 71}, 10, White);
    // Marks stand 12 apart and grow by 9 each way: the first spans x 92 to 99 and y 61 to 81, the
    // third x 116 to 123 and y 43 to 99. A fourth would start at 128, outside the picture.
    for (int i = 0; i < marks; ++i) {
        const float x = 92.f + static_cast<float>(i) * 12.f;
        const float h = 10.f + static_cast<float>(i) * 9.f;
        p.RoundRect(x, 71.f - h, x + 7.f, 71.f + h, 3, White);
    }
}

void Badge(IconPainter& p, const Color& rim, const Color& face, const Color& shine) {
    // The face is 4 smaller and sits 4 higher than the rim, so they touch at the top (y = 4) and
    // the rim shows 8 deep at the bottom, like a raised edge.
    p.Circle({64, 66}, 62, rim);
    p.Circle({64, 62}, 58, face);
    p.Shape(
        16, 10, 112, 60,
        [](const Vector2& q) { return std::hypot((q.x - 64.f) / 44.f, (q.y - 40.f) / 26.f) * 26.f - 26.f; }, shine);
}

const std::vector<PaintedIcon>& Entries() {
    static const std::vector<PaintedIcon> entries{
        {"jump", Jump},
        {"eye", Eye},
        {"bolt", Bolt},
        {"wand", Wand},
        {"pause", Pause},
        {"chat", Chat},
        {"pointer", Pointer},
        {"camera_near", [](IconPainter& p) { Camera(p, 1); }},
        {"camera_mid", [](IconPainter& p) { Camera(p, 2); }},
        {"camera_far", [](IconPainter& p) { Camera(p, 3); }},
        {"booster_on",
         [](IconPainter& p) {
             Badge(p, Color::Hex(0xB85C00), Color::Hex(0xFF9F1C), Color{1, 1, 1, 0.28f});
         }},
        {"booster_used",
         [](IconPainter& p) {
             Badge(p, Color::Hex(0x5E6470), Color::Hex(0x9AA1AD), Color{1, 1, 1, 0.15f});
         }},
    };
    return entries;
}

// Painted once per process: the pictures never change, and every world shares the texture.
const std::vector<std::shared_ptr<Sprite>>& Sprites() {
    static const std::vector<std::shared_ptr<Sprite>> sprites = [] {
        SpriteSheetBuilder sheet(1024);
        for (const auto* list : {&Entries(), &SurvivalIcons::Entries()})
            for (const PaintedIcon& e : *list) {
                Image img(Size, Size);
                IconPainter painter(img);
                // The painter works on `img`, so painting and edge bleeding must be finished
                // before the image is moved into the sheet.
                e.Paint(painter);
                painter.BleedEdges();
                sheet.Add(e.Name, std::move(img));
            }
        return sheet.Build();
    }();
    return sprites;
}

}  // namespace

void GameIcons::AddTo(SpriteAtlas& atlas) {
    for (const auto& s : Sprites()) atlas.Add(s);
}

// Reads the names straight from the two lists, in the order Sprites packs them, so asking for them
// paints nothing.
std::vector<std::string> GameIcons::Names() {
    std::vector<std::string> out;
    for (const auto* list : {&Entries(), &SurvivalIcons::Entries()})
        for (const PaintedIcon& e : *list) out.emplace_back(e.Name);
    return out;
}

}  // namespace hideout
