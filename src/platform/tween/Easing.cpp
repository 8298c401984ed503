/*
 * Finds an ease in a constant table that pairs a curve function with its name, and answers all
 * three public calls from that entry. The table is indexed by the numeric value of the enum, so
 * its rows must stay in the order of Ease. Each function is an instance of one wrapper that
 * settles the ends itself and leaves the times in between to the library.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cassert>

#include <tweeny/easing.h>

namespace hideout {

namespace {

using E = tweeny::easing;

// The equations come from the easing library; the clamp makes both ends exact for every curve
// (the exponential ones would otherwise start at 2^-10 and end short of 1).
template <class Curve>
float Clamped(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Running from 0 to 1 makes the result the share itself: Linear at 0.25 gives 0.25.
    return Curve::run(t, 0.f, 1.f);
}

struct Entry {
    Easing::Function Fn;
    const char* Name;
};

// The size comes from Ease::Count, so a surplus row does not compile, but a missing row leaves a
// null function and name at the end, and swapped rows go unnoticed.
constexpr std::array<Entry, static_cast<size_t>(Ease::Count)> kTable{{
    {&Clamped<E::linearEasing>, "Linear"},
    {&Clamped<E::sinusoidalInEasing>, "InSine"},
    {&Clamped<E::sinusoidalOutEasing>, "OutSine"},
    {&Clamped<E::sinusoidalInOutEasing>, "InOutSine"},
    {&Clamped<E::quadraticInEasing>, "InQuad"},
    {&Clamped<E::quadraticOutEasing>, "OutQuad"},
    {&Clamped<E::quadraticInOutEasing>, "InOutQuad"},
    {&Clamped<E::cubicInEasing>, "InCubic"},
    {&Clamped<E::cubicOutEasing>, "OutCubic"},
    {&Clamped<E::cubicInOutEasing>, "InOutCubic"},
    {&Clamped<E::quarticInEasing>, "InQuart"},
    {&Clamped<E::quarticOutEasing>, "OutQuart"},
    {&Clamped<E::quarticInOutEasing>, "InOutQuart"},
    {&Clamped<E::quinticInEasing>, "InQuint"},
    {&Clamped<E::quinticOutEasing>, "OutQuint"},
    {&Clamped<E::quinticInOutEasing>, "InOutQuint"},
    {&Clamped<E::exponentialInEasing>, "InExpo"},
    {&Clamped<E::exponentialOutEasing>, "OutExpo"},
    {&Clamped<E::exponentialInOutEasing>, "InOutExpo"},
    {&Clamped<E::circularInEasing>, "InCirc"},
    {&Clamped<E::circularOutEasing>, "OutCirc"},
    {&Clamped<E::circularInOutEasing>, "InOutCirc"},
    {&Clamped<E::elasticInEasing>, "InElastic"},
    {&Clamped<E::elasticOutEasing>, "OutElastic"},
    {&Clamped<E::elasticInOutEasing>, "InOutElastic"},
    {&Clamped<E::backInEasing>, "InBack"},
    {&Clamped<E::backOutEasing>, "OutBack"},
    {&Clamped<E::backInOutEasing>, "InOutBack"},
    {&Clamped<E::bounceInEasing>, "InBounce"},
    {&Clamped<E::bounceOutEasing>, "OutBounce"},
    {&Clamped<E::bounceInOutEasing>, "InOutBounce"},
}};

const Entry& Lookup(Ease ease) {
    // A negative value becomes a huge size_t, so the one comparison below covers both sides of the
    // range.
    const auto i = static_cast<size_t>(ease);
    assert(i < kTable.size() && "not an ease");
    // Without asserts a value out of range, Count included, plays as Linear.
    return kTable[i < kTable.size() ? i : static_cast<size_t>(Ease::Linear)];
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) { return Lookup(ease).Fn(t); }

Easing::Function Easing::Get(Ease ease) { return Lookup(ease).Fn; }

const char* Easing::Name(Ease ease) { return Lookup(ease).Name; }

}  // namespace hideout
