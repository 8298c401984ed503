#pragma once
// Sprites for particles and markers, drawn in code: white with the shape in alpha, so the
// particle's colour tints them. 64 x 64, made once per process and shared.
#include <memory>

namespace hideout {

class Texture;

enum class ParticleSprite {
    SoftCircle,  // round glow fading to the edge
    Star,        // five-pointed star with a soft halo
    Spark,       // thin streak along the quad's height (for stretched particles)
    Smoke,       // lumpy soft puff
    Ring,        // thin circle outline
    Square,      // filled square with a soft rim (confetti)
};

class ParticleTextures {
public:
    static std::shared_ptr<Texture> Get(ParticleSprite sprite);
    static constexpr int Size = 64;
};

}  // namespace hideout
