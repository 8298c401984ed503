/*
 * Validates and stores the screen's size, density and safe area, and converts points between
 * pixels and 0..1 units. A refused value is logged and leaves the earlier state unchanged. The
 * safe area is clipped against the current size and reset by a new one, so a caller changing both
 * must set the size first.
 */
#include "platform/device/Screen.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace hideout {

Screen::Screen(World& /*world*/) {}

void Screen::SetSize(int widthPixels, int heightPixels) {
    if (widthPixels < 1 || heightPixels < 1) {
        Log::Error("Screen::SetSize: size must be at least 1x1, got " + std::to_string(widthPixels) + "x" +
                   std::to_string(heightPixels));
        return;
    }
    width = widthPixels;
    height = heightPixels;
    safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetDpi(float dotsPerInch) {
    // Written as a negation so that NaN is refused too.
    if (!(dotsPerInch > 0)) {
        Log::Error("Screen::SetDpi: dots per inch must be positive");
        return;
    }
    dpi = dotsPerInch;
}

void Screen::SetSafeArea(const ScreenRect& area) {
    // Clamping corners instead of the size trims overhang: on a 1080 wide screen, X -20 with Width
    // 200 gives x0 0, x1 180 and a stored width of 180.
    const float x0 = std::clamp(area.X, 0.f, static_cast<float>(width));
    const float y0 = std::clamp(area.Y, 0.f, static_cast<float>(height));
    const float x1 = std::clamp(area.X + area.Width, 0.f, static_cast<float>(width));
    const float y1 = std::clamp(area.Y + area.Height, 0.f, static_cast<float>(height));
    if (!(x1 > x0 && y1 > y0)) {
        Log::Error("Screen::SetSafeArea: the area does not overlap the screen");
        return;
    }
    safeArea = {x0, y0, x1 - x0, y1 - y0};
}

Vector2 Screen::FromNormalized(const Vector2& unit) const {
    return {unit.x * static_cast<float>(width), unit.y * static_cast<float>(height)};
}

Vector2 Screen::ToNormalized(const Vector2& pixels) const {
    return {pixels.x / static_cast<float>(width), pixels.y / static_cast<float>(height)};
}

}  // namespace hideout
