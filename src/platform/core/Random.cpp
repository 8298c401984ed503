/*
 * Generates repeatable random numbers with xoshiro256**, whose four state words are filled from
 * one seed. All distributions draw from NextU64, so the order and number of calls decide every
 * later result.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace hideout {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie in 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::SetSeed(uint64_t newSeed) {
    seed = newSeed;
    uint64_t x = newSeed;
    // SplitMix maps the four distinct counter values to distinct words, so even seed 0 cannot give
    // the all-zero state, in which xoshiro would stay stuck.
    for (auto& v : s) v = SplitMix(x);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // This path draws nothing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the span from overflowing int, as with INT_MIN to INT_MAX.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling removes the modulo bias.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // For a span of 10, the limit is the largest multiple of 10 in range, so the top six values
    // are redrawn.
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over (2^24 - 1) gives every step in [0, 1] with both ends reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // Braced initialisers are evaluated left to right, which fixes the draw order of x, y and
        // z. About half the points of the cube fall inside the sphere.
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        const float l = glm::length(p);
        // Very short vectors are redrawn, as dividing by a length near zero would magnify
        // rounding.
        if (l > 1e-3f) return p / l;
    }
}

}  // namespace hideout
