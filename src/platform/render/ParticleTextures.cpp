/*
 * Computes small white sprites on the CPU and hands them out as shared textures. The first call to
 * Get builds the whole set: Make walks the texels, asks Alpha for the coverage at each centre and
 * writes the buffer into a Texture. Alpha shapes a sprite from the distance and angle to the
 * quad's centre, with Smooth for soft edges and value noise for the lumps in the smoke. No random
 * state is involved, so a rebuild gives the same pixels.
 */
#include "platform/render/ParticleTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace hideout {

namespace {

constexpr float kPi = 3.14159265358979f;

// Eases from 0 at e0 to 1 at e1. The two must differ, as their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Hash-based value noise on a lattice: repeatable, no tables.
float Lattice(int x, int y) {
    // Unsigned arithmetic lets negative cells and overflow wrap in a defined way.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

float Noise(float x, float y) {
    // floor rather than a plain cast: a cast turns -0.5 into 0, which would leave a negative
    // fraction for the blend.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    const float a = Lattice(xi, yi), b = Lattice(xi + 1, yi), c = Lattice(xi, yi + 1), d = Lattice(xi + 1, yi + 1);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

// Alpha of a sprite at (x, y) in [-1, 1], y up.
float Alpha(ParticleSprite sprite, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (sprite) {
        case ParticleSprite::SoftCircle: {
            const float f = std::clamp(1.f - r, 0.f, 1.f);
            return f * f;
        }
        case ParticleSprite::Star: {
            // Radius of a five-pointed star outline at this angle, blended with a soft halo.
            const float a = std::atan2(x, y);
            // Angle to the nearest tip, from -36 to 36 degrees. Straight up gives 0 and an edge of
            // 0.38 + 0.5 = 0.88; straight down gives -36, where cos(90 degrees) is 0 and the edge
            // falls to 0.38.
            const float sector = std::fmod(std::fabs(a) + kPi / 5.f, 2.f * kPi / 5.f) - kPi / 5.f;
            const float edge = 0.38f + 0.5f * std::pow(std::cos(sector * 2.5f), 6.f);
            const float body = 1.f - Smooth(edge - 0.08f, edge, r);
            const float halo = 0.35f * std::pow(std::clamp(1.f - r, 0.f, 1.f), 2.f);
            return std::clamp(std::max(body, halo), 0.f, 1.f);
        }
        case ParticleSprite::Spark: {
            const float across = std::clamp(1.f - std::fabs(x) * 4.f, 0.f, 1.f);
            const float along = std::clamp(1.f - std::fabs(y), 0.f, 1.f);
            return across * across * along;
        }
        case ParticleSprite::Smoke: {
            const float n = 0.65f * Noise(x * 3.f + 7.f, y * 3.f + 3.f) + 0.35f * Noise(x * 6.f + 1.f, y * 6.f + 5.f);
            // The noise weights add up to 1, so n stays within 0..1 and the puff ends at a radius
            // between 0.7 and 1.
            const float edge = 0.7f + 0.3f * n;
            const float f = 1.f - Smooth(edge * 0.35f, edge, r);
            return std::clamp(f * (0.75f + 0.25f * n), 0.f, 1.f);
        }
        case ParticleSprite::Ring: {
            const float d = std::fabs(r - 0.8f);
            return 1.f - Smooth(0.04f, 0.14f, d);
        }
        case ParticleSprite::Square:
            return 1.f - Smooth(0.8f, 0.95f, std::max(std::fabs(x), std::fabs(y)));
    }
    return 0.f;
}

std::shared_ptr<Texture> Make(ParticleSprite sprite) {
    constexpr int n = ParticleTextures::Size;
    std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Texel centres; row 0 is the top, so y runs downwards.
            const float x = (static_cast<float>(i) + 0.5f) / n * 2.f - 1.f;
            const float y = 1.f - (static_cast<float>(j) + 0.5f) / n * 2.f;
            const float a = Alpha(sprite, x, y);
            uint8_t* p = &px[static_cast<size_t>((j * n + i) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
        }
    auto t = std::make_shared<Texture>(n, n);
    t->Write(0, 0, n, n, px.data());
    return t;
}

}  // namespace

std::shared_ptr<Texture> ParticleTextures::Get(ParticleSprite sprite) {
    // Built on the first call and kept for the life of the process. The entries must stay in enum
    // order, because the enum value is the index.
    static const std::array<std::shared_ptr<Texture>, 6> sprites = {
        Make(ParticleSprite::SoftCircle), Make(ParticleSprite::Star), Make(ParticleSprite::Spark),
        Make(ParticleSprite::Smoke),      Make(ParticleSprite::Ring), Make(ParticleSprite::Square)};
    return sprites[static_cast<size_t>(sprite)];
}

}  // namespace hideout
