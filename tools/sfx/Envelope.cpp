/*
 * Stateless level curves: each call maps a time to a gain, zero before the start, so times can be
 * asked for in any order.
 */
#include "Envelope.h"

#include <cmath>
#include <numbers>

namespace hideout::sfx {

float Envelope::Percussive(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

float Envelope::Adsr(double t, double attack, double decay, float sustain, double release, double length) {
    if (t < 0) return 0;
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t > length) {
        // Release falls from the level reached at `length`, even mid-attack. Passing length + 1
        // keeps the inner call out of this branch, so it recurses just once.
        const double held = Adsr(length, attack, decay, sustain, release, length + 1);
        level = t - length >= release ? 0.0 : held * (1.0 - (t - length) / release);
    }
    return static_cast<float>(level);
}

float Envelope::Swell(double t, double length) {
    if (t < 0 || t > length) return 0;
    return static_cast<float>(std::sin(std::numbers::pi * t / length));
}

}  // namespace hideout::sfx
