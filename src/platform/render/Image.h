#pragma once
// An RGBA8 picture in memory, rows stored top row first (what ReadPixels returns, what PNG holds).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

struct Rgba8 {
    uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image() = default;
    // Transparent black; a non-positive size gives an empty image.
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return pixels.empty(); }
    // 4 bytes a pixel, Width * 4 bytes a row, top row first.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    std::vector<uint8_t>& MutablePixels() { return pixels; }

    // x from the left, y from the top; transparent black outside the image. Inline: painters
    // call them for every pixel.
    Rgba8 GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const uint8_t* p = &pixels[Offset(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }
    void SetPixel(int x, int y, Rgba8 c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &pixels[Offset(x, y)];
        p[0] = c.R, p[1] = c.G, p[2] = c.B, p[3] = c.A;
    }
    // Turns the rows upside down (GL reads bottom row first).
    void FlipRows();

    // Writes a PNG, correctly oriented. Logs and returns false when it cannot.
    bool SavePng(const std::filesystem::path& path) const;
    // Reads any format stb_image knows (PNG, JPEG...), converted to RGBA8. Logs and returns false.
    static bool Load(const std::filesystem::path& path, Image& out);

private:
    size_t Offset(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace hideout
