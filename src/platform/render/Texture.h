#pragma once
// Pixels on the CPU side with a version number; the GL backend uploads a texture the first time
// it is drawn and again whenever the version moved. Row 0 is the top of the picture, so texture
// coordinate (0, 0) is the top-left corner and v grows downwards.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace hideout {

class Image;

enum class TextureFormat {
    Rgba8,  // colour with alpha
    R8,     // coverage only (glyph atlases): sampled as white with this value as alpha
};

class Texture {
public:
    // Filled with zeros. Sizes below 1 are raised to 1.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(const Image& image);
    // Null (and an error line) when the file cannot be read.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    int BytesPerPixel() const { return format == TextureFormat::R8 ? 1 : 4; }
    const std::vector<uint8_t>& Data() const { return data; }

    // Copies a tightly packed block (top row first) to (x, y). Refused (error line) when the block
    // does not fit inside the texture.
    bool Write(int x, int y, int w, int h, const uint8_t* src);
    // Every byte set to `value`.
    void Fill(uint8_t value);
    // Bilinear (default) or nearest sampling.
    bool Linear() const { return linear; }
    void SetLinear(bool on);

    // Unique for the process, never reused: the GL cache keys on it.
    uint64_t Id() const { return id; }
    // Moves on every change of pixels or sampling.
    uint64_t Version() const { return version; }

private:
    uint64_t id;
    uint64_t version = 1;
    int width;
    int height;
    TextureFormat format;
    bool linear = true;
    std::vector<uint8_t> data;
};

}  // namespace hideout
