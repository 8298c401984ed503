#pragma once
// How big canvas units are on this screen. With ScaleWithScreenSize the canvas behaves as if the
// screen had the reference resolution: the scale factor is interpolated between "match the
// width" (0) and "match the height" (1) on a logarithmic scale,
//     factor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), MatchWidthOrHeight)
// so a screen twice as wide and half as high as the reference gets factor 1 at a match of 0.5.
// ConstantPixelSize uses ScaleFactor as it is.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    CanvasScaleMode Mode = CanvasScaleMode::ScaleWithScreenSize;
    // Canvas units (pixels of the reference screen); both above 0.
    Vector2 ReferenceResolution{720.f, 1280.f};
    // 0 = match width, 1 = match height, in between blends.
    float MatchWidthOrHeight = 0.f;
    // Screen pixels per canvas unit in ConstantPixelSize mode.
    float ScaleFactor = 1.f;

    float ComputeScaleFactor(const Vector2& screenPixels) const;
    static float ScaleWithScreenSize(const Vector2& screenPixels, const Vector2& reference, float match);
};

}  // namespace hideout
