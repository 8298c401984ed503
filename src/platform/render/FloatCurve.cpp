/*
 * Builds a curve by sorted insertion and reads it back by binary search for the two keys around t.
 */
#include "platform/render/FloatCurve.h"

#include <algorithm>

namespace hideout {

FloatCurve::FloatCurve(std::initializer_list<Key> k) {
    for (const Key& key : k) AddKey(key.Time, key.Value);
}

void FloatCurve::AddKey(float time, float value) {
    time = std::clamp(time, 0.f, 1.f);
    // upper_bound puts a key behind those of equal time, keeping insertion order among them.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float x, const Key& k) { return x < k.Time; });
    keys.insert(at, Key{time, value});
}

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.f;
    if (t <= keys.front().Time) return keys.front().Value;
    if (t >= keys.back().Time) return keys.back().Value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.Time; });
    auto lo = hi - 1;
    const float span = hi->Time - lo->Time;
    // With keys (0, 2) and (1, 6), t = 0.25 gives u = 0.25 and the result 3.
    const float u = span > 0 ? (t - lo->Time) / span : 1.f;
    return lo->Value + (hi->Value - lo->Value) * u;
}

}  // namespace hideout
