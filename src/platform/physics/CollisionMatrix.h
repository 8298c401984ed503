#pragma once
// Which layers collide with which: a symmetric 32 x 32 table of bits, every pair colliding until
// told otherwise. It filters trigger pairs, simulated contacts and character controller moves;
// ray and sweep queries choose their layers by mask instead.
#include <array>
#include <cstdint>

namespace hideout {

class CollisionMatrix {
public:
    static constexpr int Layers = 32;

    CollisionMatrix();

    // Out-of-range layers are refused with an error line.
    void Ignore(int a, int b, bool ignore = true);
    bool Collides(int a, int b) const;
    // Bit mask of the layers that collide with `layer` (0 for an out-of-range layer).
    uint32_t Mask(int layer) const;
    // Makes `layer` collide with exactly the layers in `mask` (both ways).
    void SetMask(int layer, uint32_t mask);
    void Reset();

private:
    static bool Valid(int layer) { return layer >= 0 && layer < Layers; }
    std::array<uint32_t, Layers> rows;
};

}  // namespace hideout
