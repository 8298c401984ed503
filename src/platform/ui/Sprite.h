#pragma once
// A named part of a texture (usually of the sprite atlas). Sizes are in the picture's pixels; at
// native size one picture pixel is one canvas unit. Border is the nine-slice margin that keeps
// its size when the image stretches (rounded panels and buttons).
#include <memory>
#include <string>

#include "platform/core/MathTypes.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/Texture.h"

namespace hideout {

struct Sprite {
    std::string Name;
    std::shared_ptr<Texture> Tex;
    // Part of the texture, 0..1, v down (as Canvas2D).
    Rect UV{0, 0, 1, 1};
    // Width and height in pixels.
    Vector2 PixelSize{0};
    // Nine-slice margins in pixels: left, bottom, right, top.
    Vector4 Border{0};
    // The stand-in shown for a name the atlas does not have.
    bool IsPlaceholder = false;

    bool HasBorder() const { return Border.x > 0 || Border.y > 0 || Border.z > 0 || Border.w > 0; }
};

}  // namespace hideout
