/*
 * Keeps colour keys and alpha keys in two independent sorted lists and blends each on its own when
 * evaluated. Insertion keeps the order that sampling's binary search relies on.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace hideout {

namespace {

// Needs at least one key, which Evaluate checks first. The two early returns leave t strictly
// inside the range, so hi is neither begin nor end and hi - 1 is valid. With FadeInOut(0.2, 0.8),
// t = 0.1 falls between the keys at 0 and 0.2, so u = 0.5 and alpha is 0.5.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().Time) return get(keys.front());
    if (t >= keys.back().Time) return get(keys.back());
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.Time; });
    auto lo = hi - 1;
    const float span = hi->Time - lo->Time;
    const float u = span > 0 ? (t - lo->Time) / span : 1.f;
    return get(*lo) + (get(*hi) - get(*lo)) * u;
}

template <class Key, class Value>
void Insert(std::vector<Key>& keys, float time, Value v) {
    time = std::clamp(time, 0.f, 1.f);
    // upper_bound puts a key after those with the same time, so equal times keep insertion order
    // and make a hard step between them.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float x, const Key& k) { return x < k.Time; });
    keys.insert(at, Key{time, v});
}

}  // namespace

Gradient::Gradient(std::initializer_list<ColorKey> c, std::initializer_list<AlphaKey> a) {
    for (const ColorKey& k : c) AddColorKey(k.Time, k.Value);
    for (const AlphaKey& k : a) AddAlphaKey(k.Time, k.Value);
}

Gradient Gradient::Between(const Color& start, const Color& end) {
    return Gradient({{0.f, start}, {1.f, end}}, {{0.f, start.a}, {1.f, end.a}});
}

Gradient Gradient::FadeInOut(float fadeIn, float fadeOut) {
    return Gradient({}, {{0.f, 0.f}, {fadeIn, 1.f}, {fadeOut, 1.f}, {1.f, 0.f}});
}

void Gradient::AddColorKey(float time, const Color& c) { Insert(colors, time, c); }
void Gradient::AddAlphaKey(float time, float alpha) { Insert(alphas, time, alpha); }

Color Gradient::Evaluate(float t) const {
    Vector3 rgb{1.f};
    if (!colors.empty())
        rgb = Sample(colors, t, [](const ColorKey& k) { return Vector3{k.Value.r, k.Value.g, k.Value.b}; });
    const float a = alphas.empty() ? 1.f : Sample(alphas, t, [](const AlphaKey& k) { return k.Value; });
    return {rgb.x, rgb.y, rgb.z, a};
}

}  // namespace hideout
