#pragma once
// A number that changes along t in [0, 1] (size over a particle's life, width along a trail):
// keys interpolated linearly, held past the first and last. Without keys it is 1.
#include <initializer_list>
#include <vector>

namespace hideout {

class FloatCurve {
public:
    struct Key {
        float Time;
        float Value;
    };

    FloatCurve() = default;
    FloatCurve(std::initializer_list<Key> keys);
    static FloatCurve Constant(float v) { return FloatCurve({{0.f, v}}); }
    static FloatCurve Linear(float start, float end) { return FloatCurve({{0.f, start}, {1.f, end}}); }

    // Kept sorted by time; times clamped to [0, 1].
    void AddKey(float time, float value);
    const std::vector<Key>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

    float Evaluate(float t) const;

private:
    std::vector<Key> keys;
};

}  // namespace hideout
