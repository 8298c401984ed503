#pragma once
// Oscillators; the saw and the square have PolyBLEP edges, so high sweeps do not alias into
// whistles. The frequency may change every sample.
namespace hideout::sfx {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0) : wave(wave), phase(phase) {}

    // The next sample at `hz`, in [-1, 1].
    float Next(double hz);

private:
    Wave wave;
    double phase;  // 0..1
};

}  // namespace hideout::sfx
