#pragma once
// Amplitude shapes over time (seconds since the note started).
namespace hideout::sfx {

class Envelope {
public:
    // Linear attack, then exponential decay with time constant `tau` (the level falls to 37 %
    // every `tau` seconds).
    static float Percussive(double t, double attack, double tau);
    // Attack, decay to `sustain`, hold until `length`, then release, all linear.
    static float Adsr(double t, double attack, double decay, float sustain, double release, double length);
    // 0 -> 1 -> 0 along half a sine over `length` (swells, whooshes).
    static float Swell(double t, double length);
};

}  // namespace hideout::sfx
