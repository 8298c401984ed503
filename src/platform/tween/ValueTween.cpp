#include "platform/tween/ValueTween.h"

#include <cmath>

namespace hideout {

namespace {

// Value arithmetic per type. `Offset` applies a relative end value; `Blend` is the point `e` of the
// way from a to b, where e may leave [0, 1] (Back, Elastic) and go past a whole loop
// (Incremental adds the loops already done).
float Offset(float a, float b) { return a + b; }
int Offset(int a, int b) { return a + b; }
Vector2 Offset(const Vector2& a, const Vector2& b) { return a + b; }
Vector3 Offset(const Vector3& a, const Vector3& b) { return a + b; }
Color Offset(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
// A relative rotation turns on from the start, in the start's own frame.
Quaternion Offset(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }

float Blend(float a, float b, float e) { return a + (b - a) * e; }
int Blend(int a, int b, float e) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
}
Vector2 Blend(const Vector2& a, const Vector2& b, float e) { return a + (b - a) * e; }
Vector3 Blend(const Vector3& a, const Vector3& b, float e) { return a + (b - a) * e; }
Color Blend(const Color& a, const Color& b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}
Quaternion Blend(const Quaternion& a, const Quaternion& b, float e) { return math::SlerpUnclamped(a, b, e); }

}  // namespace

template <Tweenable T>
ValueTween<T>::ValueTween(std::function<T()> get, std::function<void(T)> set, T endValue, float seconds)
    : Tween(seconds), getter(std::move(get)), setter(std::move(set)), input(endValue) {}

template <Tweenable T>
void ValueTween<T>::Startup() {
    const T current = fixedStart ? *fixedStart : (getter ? getter() : T{});
    if (fromMode) {
        start = relative ? Offset(current, input) : input;
        end = current;
    } else {
        start = current;
        end = relative ? Offset(current, input) : input;
    }
}

template <Tweenable T>
void ValueTween<T>::Apply(int loop, double t) {
    // Incremental loops of a rotation repeat like Restart: a spin that keeps going is an axis
    // rotation (TransformTween), not a blend between two orientations.
    float e = Eased(static_cast<float>(Directed(loop, t)));
    if constexpr (!std::same_as<T, Quaternion>) e += LoopBase(loop);
    const T value = Blend(start, end, e);
    if constexpr (std::same_as<T, int>) {
        if (hasLastSet && value == lastSet) return;
        lastSet = value;
        hasLastSet = true;
    }
    if (setter) setter(value);
}

template class ValueTween<float>;
template class ValueTween<int>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;
template class ValueTween<Quaternion>;

}  // namespace hideout
