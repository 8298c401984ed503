#pragma once
// A small mono room: eight damped comb filters in parallel into four all-passes (the classic
// Schroeder layout with Freeverb's tunings), plus a plain feedback echo.
#include "Signal.h"

namespace hideout::sfx {

class Reverb {
public:
    // `room` 0..1 (tail length), `damping` 0..1 (how fast the highs die).
    static void Apply(Signal& signal, float room, float damping, float wet);
    // Repeats at `delay` seconds, each `feedback` times the last.
    static void Echo(Signal& signal, double delay, float feedback, float wet);
};

}  // namespace hideout::sfx
