#pragma once
// Integrated loudness of a mono signal in LUFS: K-weighting (a +4 dB shelf above 1.5 kHz and a
// 38 Hz high-pass), 400 ms blocks overlapping by 75 %, the absolute gate at -70 LUFS and the
// relative gate 10 LU under the gated mean, as broadcast meters measure it.
#include "Signal.h"

namespace hideout::sfx {

class Loudness {
public:
    static double Integrated(const Signal& signal);
    // Scales the signal to `lufs`.
    static void Normalize(Signal& signal, double lufs);
};

}  // namespace hideout::sfx
