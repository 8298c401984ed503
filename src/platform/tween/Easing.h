#pragma once
// Easing curves: map the normalised time of a tween (0 at the start, 1 at the end) to the share of
// the change applied. Every named ease gives exactly 0 at t <= 0 and exactly 1 at t >= 1; Back and
// Elastic leave [0, 1] in between (overshoot). A custom curve is any function of the same shape
// (an animation curve drawn by a designer); it is used as given, ends included.
#include <functional>

namespace hideout {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// A custom curve: normalised time in, share of the change out.
using EaseCurve = std::function<float(float)>;

class Easing {
public:
    using Function = float (*)(float);

    // The share of the change at normalised time `t` (clamped to [0, 1]).
    static float Evaluate(Ease ease, float t);
    // The plain function behind an ease, for callers that evaluate it every frame.
    static Function Get(Ease ease);
    static const char* Name(Ease ease);
};

}  // namespace hideout
