/*
 * Holds RGBA8 pixels in one contiguous block and moves them to and from image files through stb.
 * Loading and saving both use four channels and top-row-first order, so neither needs to convert
 * or flip rows.
 */
#include "platform/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace hideout {

Image::Image(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    // Widened to size_t before multiplying, so a large picture does not overflow int.
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays. An empty image starts with bottom = -1 and skips the loop.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &pixels[static_cast<size_t>(top) * stride];
        uint8_t* b = &pixels[static_cast<size_t>(bottom) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (Empty()) {
        Log::Error("Image::SavePng: the image is empty, nothing written to " + path.string());
        return false;
    }
    // stb writes the first row in memory as the top of the picture, which is how we store it.
    if (!stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Image::SavePng: cannot write " + path.string());
        return false;
    }
    return true;
}

bool Image::Load(const std::filesystem::path& path, Image& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return four channels whatever the file holds, so the copy below can
    // count on w * h * 4 bytes. On failure, out is left as it was.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::Error("Image::Load: cannot read " + path.string() + ": " + (why ? why : "unknown error"));
        return false;
    }
    out = Image(w, h);
    std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, out.pixels.begin());
    stbi_image_free(data);
    return true;
}

}  // namespace hideout
