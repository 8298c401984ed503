#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace hideout::sfx {

namespace {

// Removes the step's aliasing within one sample of a discontinuity at phase 0.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::Next(double hz) {
    const double dt = std::fmin(std::fabs(hz) / Signal::Rate, 0.5);
    double out = 0;
    switch (wave) {
        case Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * phase);
            break;
        case Wave::Saw:
            out = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Square:
            out = phase < 0.5 ? 1.0 : -1.0;
            out += PolyBlep(phase, dt);
            out -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            break;
        // Its harmonics fall as 1/n^2: aliasing stays far below hearing without correction.
        case Wave::Triangle:
            out = 4.0 * std::fabs(phase - 0.5) - 1.0;
            break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(out);
}

}  // namespace hideout::sfx
