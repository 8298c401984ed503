#pragma once
// A tween of any value the game reaches through a getter and a setter: floats (fades, fills,
// volumes), ints (counters; rounded, and the setter only runs when the number changes), 2D and 3D
// vectors, colours (each channel, alpha included) and rotations (spherical, the short way).
#include <concepts>
#include <functional>
#include <optional>

#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace hideout {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

template <Tweenable T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);

    // Starts from this value instead of reading the getter (counters have no getter).
    void SetStartValue(T value) { fixedStart = value; }

protected:
    void Startup() override;
    void Apply(int loop, double t) override;

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T input;  // the end value as given (or the start value, for From)
    T start{};
    T end{};
    std::optional<T> fixedStart;
    T lastSet{};  // ints only: the setter runs when the rounded value changes
    bool hasLastSet = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<int>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;
extern template class ValueTween<Quaternion>;

}  // namespace hideout
