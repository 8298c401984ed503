#pragma once
// The screen the game draws on: size in pixels, density and the safe area (the part not covered
// by notches, rounded corners or the home indicator). Screen coordinates have their origin at
// the bottom-left corner, x to the right, y up, in pixels.
//
// Headless runs keep the default, a portrait phone of 1080 x 1920 pixels; the window calls
// SetSize when it is resized.
#include "platform/core/MathTypes.h"
#include "platform/core/World.h"

namespace hideout {

struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;  // pixels, bottom-left corner and size
    bool operator==(const ScreenRect&) const = default;
};

class Screen : public WorldService {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    // Dots per inch of a typical 6-inch phone at that resolution.
    static constexpr float DefaultDpi = 420.f;

    explicit Screen(World& world);

    int Width() const { return width; }
    int Height() const { return height; }
    float Dpi() const { return dpi; }
    bool IsPortrait() const { return height >= width; }
    const ScreenRect& SafeArea() const { return safeArea; }

    // Both sides at least one pixel; the safe area becomes the whole screen again.
    void SetSize(int widthPixels, int heightPixels);
    void SetDpi(float dotsPerInch);
    // Clipped to the screen; an empty result is refused.
    void SetSafeArea(const ScreenRect& area);

    // 0..1 screen units (x from the left, y from the bottom) to pixels and back.
    Vector2 FromNormalized(const Vector2& unit) const;
    Vector2 ToNormalized(const Vector2& pixels) const;

private:
    int width = DefaultWidth;
    int height = DefaultHeight;
    float dpi = DefaultDpi;
    ScreenRect safeArea{0, 0, static_cast<float>(DefaultWidth), static_cast<float>(DefaultHeight)};
};

}  // namespace hideout
