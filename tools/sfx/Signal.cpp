/*
 * Edits a buffer of samples in place and converts between seconds and frames, decibels and gain,
 * notes and Hz. Times go through Frames, so an edit lands on a whole frame. ToPcm16 belongs last,
 * since it clips whatever still exceeds full scale.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace hideout::sfx {

// Negative times give 0, so the cast to an unsigned count cannot wrap.
size_t Signal::Frames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * Rate)); }

void Signal::Mix(const Signal& other, double atSeconds, float gain) {
    const size_t start = Frames(atSeconds);
    for (size_t i = 0; i < other.Size() && start + i < samples.size(); ++i) samples[start + i] += other[i] * gain;
}

void Signal::Scale(float gain) {
    for (float& s : samples) s *= gain;
}

void Signal::FadeIn(double seconds) {
    const size_t n = std::min(Frames(seconds), samples.size());
    for (size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Signal::FadeOut(double seconds) {
    const size_t n = std::min(Frames(seconds), samples.size());
    const size_t from = samples.size() - n;
    // The last sample is multiplied by exactly 0, the first of the fade by (n - 1) / n.
    for (size_t i = 0; i < n; ++i) samples[from + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
}

float Signal::Peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

float Signal::Rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Signal::NormalizePeak(float dbfs) {
    const float p = Peak();
    // Silence has no peak to scale by, so it stays as it is.
    if (p > 0) Scale(DbToGain(dbfs) / p);
}

void Signal::SoftLimit(float dbfs) {
    const float ceiling = DbToGain(dbfs);
    const float knee = ceiling * 0.7f;
    for (float& s : samples) {
        const float a = std::abs(s);
        if (a <= knee) continue;
        // The slope is 1 at the knee, so the curve has no corner there. At -1 dBFS the ceiling is
        // 0.891 and the knee 0.624; a sample of 1.0 becomes about 0.861.
        const float shaped = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        s = std::copysign(shaped, s);
    }
}

void Signal::FoldLoop(size_t loopFrames) {
    if (loopFrames == 0) return;
    // The modulo lets a tail longer than one pass wrap round several times.
    for (size_t i = loopFrames; i < samples.size(); ++i) samples[i % loopFrames] += samples[i];
    samples.resize(loopFrames);
}

std::vector<int16_t> Signal::ToPcm16() const {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = std::clamp(samples[i], -1.f, 1.f) * 32767.f;
        out[i] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

float DbToGain(float db) { return std::pow(10.f, db / 20.f); }

float GainToDb(float gain) { return gain > 0 ? 20.f * std::log10(gain) : -200.f; }

double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

}  // namespace hideout::sfx
