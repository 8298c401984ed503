/*
 * Turns a filter type, frequency, Q and gain into five normalised coefficients, then runs samples
 * through them one at a time. Set writes only the coefficients and Process only the sample
 * history, so a retuned filter carries on from its past samples.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace hideout::sfx {

void Biquad::Set(FilterType type, double hz, double q, double gainDb) {
    hz = std::clamp(hz, 10.0, 0.45 * Signal::Rate);
    q = std::max(q, 0.05);
    const double w = 2.0 * std::numbers::pi * hz / Signal::Rate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2.0 * q);
    // Half the gain in dB as a ratio, because Peak and HighShelf apply it twice: 4 dB gives about
    // 1.259, whose square is the full 1.585. The other types ignore it.
    const double A = std::pow(10.0, gainDb / 40.0);
    double n0 = 1, n1 = 0, n2 = 0, d0 = 1, d1 = 0, d2 = 0;
    switch (type) {
        case FilterType::LowPass:
            n0 = (1 - cw) / 2, n1 = 1 - cw, n2 = (1 - cw) / 2;
            d0 = 1 + alpha, d1 = -2 * cw, d2 = 1 - alpha;
            break;
        case FilterType::HighPass:
            n0 = (1 + cw) / 2, n1 = -(1 + cw), n2 = (1 + cw) / 2;
            d0 = 1 + alpha, d1 = -2 * cw, d2 = 1 - alpha;
            break;
        case FilterType::BandPass:  // 0 dB at the centre
            n0 = alpha, n1 = 0, n2 = -alpha;
            d0 = 1 + alpha, d1 = -2 * cw, d2 = 1 - alpha;
            break;
        case FilterType::Peak:
            n0 = 1 + alpha * A, n1 = -2 * cw, n2 = 1 - alpha * A;
            d0 = 1 + alpha / A, d1 = -2 * cw, d2 = 1 - alpha / A;
            break;
        case FilterType::HighShelf: {
            const double s = 2 * std::sqrt(A) * alpha;
            n0 = A * ((A + 1) + (A - 1) * cw + s), n1 = -2 * A * ((A - 1) + (A + 1) * cw),
            n2 = A * ((A + 1) + (A - 1) * cw - s);
            d0 = (A + 1) - (A - 1) * cw + s, d1 = 2 * ((A - 1) - (A + 1) * cw), d2 = (A + 1) - (A - 1) * cw - s;
            break;
        }
    }
    // Dividing by d0 makes the leading feedback coefficient 1, so Process needs no division.
    b0 = n0 / d0, b1 = n1 / d0, b2 = n2 / d0, a1 = d1 / d0, a2 = d2 / d0;
}

float Biquad::Process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older slot is filled first; the other order would lose the previous sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
}

}  // namespace hideout::sfx
