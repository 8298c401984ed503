#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace hideout {

float CanvasScaler::ComputeScaleFactor(const Vector2& screenPixels) const {
    const float f = Mode == CanvasScaleMode::ConstantPixelSize
                        ? ScaleFactor
                        : ScaleWithScreenSize(screenPixels, ReferenceResolution, MatchWidthOrHeight);
    // A canvas of zero or negative scale has no units at all; keep it drawable.
    return f > 0.f ? f : 1.f;
}

float CanvasScaler::ScaleWithScreenSize(const Vector2& screen, const Vector2& reference, float match) {
    if (!(reference.x > 0.f && reference.y > 0.f && screen.x > 0.f && screen.y > 0.f)) return 1.f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float t = std::clamp(match, 0.f, 1.f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

}  // namespace hideout
