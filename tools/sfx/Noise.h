#pragma once
// Repeatable white noise (xorshift32), so every build writes the same files.
#include <cstdint>

namespace hideout::sfx {

class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}

    // Uniform in [-1, 1].
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
    // Uniform in [0, 1].
    float Unit() { return 0.5f * (Next() + 1.f); }

private:
    uint32_t state;
};

}  // namespace hideout::sfx
