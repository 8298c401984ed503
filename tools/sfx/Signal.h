#pragma once
// A mono sound being built: float samples at 44.1 kHz, nominally in [-1, 1].
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hideout::sfx {

class Signal {
public:
    static constexpr int Rate = 44100;

    Signal() = default;
    explicit Signal(double seconds) : samples(Frames(seconds), 0.f) {}

    // Whole frames in `seconds` (rounded to the nearest).
    static size_t Frames(double seconds);
    static double TimeOf(size_t frame) { return static_cast<double>(frame) / Rate; }

    size_t Size() const { return samples.size(); }
    double Seconds() const { return TimeOf(samples.size()); }
    float& operator[](size_t i) { return samples[i]; }
    float operator[](size_t i) const { return samples[i]; }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }
    void Resize(size_t frames) { samples.resize(frames, 0.f); }

    // Adds `other` times `gain` starting at `atSeconds`; what falls past the end is dropped.
    void Mix(const Signal& other, double atSeconds = 0, float gain = 1.f);
    void Scale(float gain);
    // Linear fades over the first or last `seconds`.
    void FadeIn(double seconds);
    void FadeOut(double seconds);

    float Peak() const;
    float Rms() const;
    // Scales so that the peak sits at `dbfs`.
    void NormalizePeak(float dbfs);
    // Memoryless soft ceiling at `dbfs`: untouched below about 3 dB under it, rounded above, so a
    // loop stays seamless after it.
    void SoftLimit(float dbfs);
    // Makes the first `loopFrames` a seamless loop: everything past them (tails of the last notes,
    // reverb) is added back onto the start, as it would ring into the next pass.
    void FoldLoop(size_t loopFrames);

    // Rounded and clamped to 16 bits.
    std::vector<int16_t> ToPcm16() const;

private:
    std::vector<float> samples;
};

float DbToGain(float db);
float GainToDb(float gain);
// Frequency of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

}  // namespace hideout::sfx
