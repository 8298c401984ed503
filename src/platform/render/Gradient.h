#pragma once
// A colour that changes along t in [0, 1] (a particle's life, a trail's length): colour keys and
// alpha keys, each interpolated linearly between neighbours and held past the first and last
// key. Without colour keys the colour is white; without alpha keys the alpha is 1.
#include <initializer_list>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

class Gradient {
public:
    struct ColorKey {
        float Time;
        Color Value;  // rgb used
    };
    struct AlphaKey {
        float Time;
        float Value;
    };

    Gradient() = default;
    Gradient(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas);
    // From one colour to another (alpha included).
    static Gradient Between(const Color& start, const Color& end);
    // A constant colour.
    static Gradient Solid(const Color& c) { return Between(c, c); }
    // Rises from 0 to full alpha by `fadeIn`, holds, and falls to 0 from `fadeOut` on; white.
    static Gradient FadeInOut(float fadeIn, float fadeOut);

    // Keys are kept sorted by time; times are clamped to [0, 1].
    void AddColorKey(float time, const Color& c);
    void AddAlphaKey(float time, float alpha);
    const std::vector<ColorKey>& ColorKeys() const { return colors; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphas; }
    bool Empty() const { return colors.empty() && alphas.empty(); }

    Color Evaluate(float t) const;

private:
    std::vector<ColorKey> colors;
    std::vector<AlphaKey> alphas;
};

}  // namespace hideout
