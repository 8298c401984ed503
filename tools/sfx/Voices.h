#pragma once
// The instruments every sound and tune is made of. Each adds one note into `out`, starting at
// `at` seconds; anything that would ring past the end of `out` is dropped.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "Biquad.h"
#include "Oscillator.h"
#include "Signal.h"

namespace hideout::sfx {

// One mode of a struck object: frequency ratio to the fundamental, level and decay time.
struct Partial {
    double Ratio;
    float Level;
    double Tau;
};

class Voices {
public:
    // Any oscillator, its frequency and level given per instant (seconds since `at`).
    static void Tone(Signal& out, double at, double length, Wave wave, const std::function<double(double)>& hz,
                     const std::function<float(double)>& level);
    // A glide from `fromHz` to `toHz` (exponential, so it sounds even) with a percussive shape.
    static void Glide(Signal& out, double at, double length, Wave wave, double fromHz, double toHz, float level,
                      double attack, double tau);
    // Noise through a filter whose frequency glides from `fromHz` to `toHz`.
    static void NoiseBurst(Signal& out, double at, double length, FilterType type, double fromHz, double toHz, double q,
                           const std::function<float(double)>& level, uint32_t seed);
    // Struck modes (bells, bars, metal).
    static void Struck(Signal& out, double at, double hz, float level, std::initializer_list<Partial> partials,
                       double attack = 0.001);
    static void Bell(Signal& out, double at, double hz, float level, double tau);
    static void Marimba(Signal& out, double at, double hz, float level);
    // A plucked string (Karplus-Strong) dying away over `t60` seconds; `brightness` 0..1.
    static void Pluck(Signal& out, double at, double hz, float level, double t60, float brightness, uint32_t seed);
    // A short, round synthesiser bass held for `length` seconds.
    static void Bass(Signal& out, double at, double length, double hz, float level);
    // A soft chord pad note held for `length` seconds.
    static void Pad(Signal& out, double at, double length, double hz, float level);
    // A low sine thump whose pitch falls from `fromHz` to `toHz`.
    static void Thud(Signal& out, double at, double fromHz, double toHz, float level, double tau);
    static void Tom(Signal& out, double at, double hz, float level);
    static void Shaker(Signal& out, double at, float level, uint32_t seed);
    static void Hat(Signal& out, double at, float level, uint32_t seed);
    // A dry wooden knock (wood block, floorboard).
    static void Knock(Signal& out, double at, double hz, float level);
};

}  // namespace hideout::sfx
