/*
 * Stores one 32-bit row per layer, where bit b of row a says whether a and b collide. Writes go
 * through Ignore, which updates both rows, so Collides needs to read only one.
 */
#include "platform/physics/CollisionMatrix.h"

#include <string>

#include "platform/core/Log.h"

namespace hideout {

namespace {
// Callers check the range first: shifting by 32 or more is undefined. The unsigned one keeps layer
// 31 valid.
constexpr uint32_t Bit(int layer) { return uint32_t{1} << layer; }
}  // namespace

CollisionMatrix::CollisionMatrix() { Reset(); }

void CollisionMatrix::Reset() { rows.fill(~uint32_t{0}); }

void CollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        Log::Error("Physics: no layer pair " + std::to_string(a) + ", " + std::to_string(b) + " (layers are 0..31)");
        return;
    }
    if (ignore) {
        rows[a] &= ~Bit(b);
        rows[b] &= ~Bit(a);
    } else {
        rows[a] |= Bit(b);
        rows[b] |= Bit(a);
    }
}

bool CollisionMatrix::Collides(int a, int b) const { return Valid(a) && Valid(b) && (rows[a] & Bit(b)) != 0; }

uint32_t CollisionMatrix::Mask(int layer) const { return Valid(layer) ? rows[layer] : 0; }

void CollisionMatrix::SetMask(int layer, uint32_t mask) {
    if (!Valid(layer)) {
        Log::Error("Physics: no layer " + std::to_string(layer) + " (layers are 0..31)");
        return;
    }
    // With layer 3 and mask 5, bits 0 and 2 stay on and row 3 becomes 5, so layer 3 stops
    // colliding with itself.
    for (int other = 0; other < Layers; ++other) Ignore(layer, other, (mask & Bit(other)) == 0);
}

}  // namespace hideout
