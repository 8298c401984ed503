/*
 * Makes a camera's drawing target, its size clamped and its texture filled with a striped
 * placeholder that shows until something is written over it.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "platform/render/Texture.h"

namespace hideout {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
}

// The texture is built from the clamped `size`, so `size` must stay declared before `texture` in
// the class.
RenderTexture::RenderTexture(int width, int height)
    : size{std::clamp(width, 1, MaxSize), std::clamp(height, 1, MaxSize)},
      texture(std::make_shared<Texture>(size.x, size.y)) {
    // The placeholder: faint light stripes, 16 pixels wide, on a clear ground.
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Pixels with the same x + y share a stripe: sums 0 to 15 are painted, 16 to 31 stay
            // clear, so (10, 10) gives 20 / 16 = 1 and is skipped.
            if (((x + y) / 16) % 2 != 0) continue;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 235;
            p[3] = 64;
        }
    texture->Write(0, 0, size.x, size.y, pixels.data());
}

}  // namespace hideout
