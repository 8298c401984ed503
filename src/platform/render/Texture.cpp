/*
 * Keeps a texture's pixels in one buffer and pairs them with an id and a version. Construction
 * draws a fresh id from a shared atomic counter, and an edit through Write, Fill or SetLinear
 * raises the version so that holders of an uploaded copy can see it is stale.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace hideout {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(int w, int h, TextureFormat f)
    : id(nextTextureId++), width(std::max(1, w)), height(std::max(1, h)), format(f) {
    data.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel()), 0);
}

// The copy takes an id of its own and its version starts again at 1, so the two textures can
// change separately without being mistaken for one another.
Texture::Texture(const Texture& other)
    : id(nextTextureId++),
      width(other.width),
      height(other.height),
      format(other.format),
      linear(other.linear),
      data(other.data) {}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    if (image.Empty()) {
        Log::Error("Texture::FromImage: the image is empty");
        return nullptr;
    }
    auto t = std::make_shared<Texture>(image.Width(), image.Height(), TextureFormat::Rgba8);
    t->data = image.Pixels();
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
    Image image;
    if (!Image::Load(path, image)) return nullptr;
    return FromImage(image);
}

bool Texture::Write(int x, int y, int w, int h, const uint8_t* src) {
    if (!src || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width || y + h > height) {
        Log::Error("Texture::Write: block " + std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) +
                   "," + std::to_string(y) + " does not fit a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture");
        return false;
    }
    const size_t bpp = static_cast<size_t>(BytesPerPixel());
    const size_t rowBytes = static_cast<size_t>(w) * bpp;
    for (int row = 0; row < h; ++row) {
        // Rows in the texture are `width` pixels apart, but `w` apart in the source. In an Rgba8
        // texture 8 wide, a block at (2, 3) starts at byte (3 * 8 + 2) * 4 = 104.
        uint8_t* dst =
            &data[(static_cast<size_t>(y + row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * bpp];
        std::memcpy(dst, src + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    ++version;
    return true;
}

void Texture::Fill(uint8_t value) {
    std::fill(data.begin(), data.end(), value);
    ++version;
}

void Texture::SetLinear(bool on) {
    // Setting the same mode again must not move the version, or it would look like a change.
    if (linear == on) return;
    linear = on;
    ++version;
}

}  // namespace hideout
