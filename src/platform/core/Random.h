#pragma once
// Seeded random numbers. One generator per world, seeded once per run, so a seeded run repeats
// exactly. Distributions are our own so results do not depend on the standard library.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed; }

    // Integer in [minInclusive, maxExclusive); an empty or inverted range returns the lower bound.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive]; both ends can come out.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value();
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();
    uint64_t NextU64();

    template <class T>
    void Shuffle(std::vector<T>& v) {
        // Fisher-Yates from the back.
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(Range(0, i + 1))]);
    }

private:
    uint64_t seed = 1;
    uint64_t s[4] = {};  // xoshiro256** state
};

}  // namespace hideout
