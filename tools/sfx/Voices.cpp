/*
 * Synthesises single notes and hits and adds them to a shared buffer, so voices can overlap in any
 * order. Most are recipes over three general builders: Tone for one oscillator, NoiseBurst for
 * filtered noise and Struck for a sum of decaying sines. Pluck, Bass and Pad run loops of their
 * own. Span first limits each note to the room left in the buffer, which makes the indexing in the
 * loops valid. Oscillators, filters and noise live only for one call, so the same arguments add
 * the same samples each time.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Envelope.h"
#include "Noise.h"

namespace hideout::sfx {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Frames from `at` for `length` seconds, cut at the end of `out`.
size_t Span(const Signal& out, double at, double length) {
    const size_t start = Signal::Frames(at);
    // Checked first because the subtraction below is unsigned and would wrap.
    if (start >= out.Size()) return 0;
    // In a 1 s buffer, a 0.5 s note at 0.9 s gets 4410 frames, not 22050.
    return std::min(Signal::Frames(length), out.Size() - start);
}

}  // namespace

void Voices::Tone(Signal& out, double at, double length, Wave wave, const std::function<double(double)>& hz,
                  const std::function<float(double)>& level) {
    Oscillator osc(wave);
    const size_t start = Signal::Frames(at), n = Span(out, at, length);
    for (size_t i = 0; i < n; ++i) {
        const double t = Signal::TimeOf(i);
        // The oscillator accumulates its phase, so `hz` may change between samples without a jump
        // in the wave.
        out[start + i] += osc.Next(hz(t)) * level(t);
    }
}

void Voices::Glide(Signal& out, double at, double length, Wave wave, double fromHz, double toHz, float level,
                   double attack, double tau) {
    // Both frequencies must be above zero, as the path is a power of their ratio: 400 to 100 Hz
    // passes 200 Hz at half of `length`.
    const double ratio = toHz / fromHz;
    Tone(
        out, at, length, wave, [=](double t) { return fromHz * std::pow(ratio, t / length); },
        [=](double t) { return level * Envelope::Percussive(t, attack, tau); });
}

void Voices::NoiseBurst(Signal& out, double at, double length, FilterType type, double fromHz, double toHz, double q,
                        const std::function<float(double)>& level, uint32_t seed) {
    Noise noise(seed);
    Biquad filter;
    const double ratio = toHz / fromHz;
    const size_t start = Signal::Frames(at), n = Span(out, at, length);
    for (size_t i = 0; i < n; ++i) {
        const double t = Signal::TimeOf(i);
        // Refreshing the filter every 16 samples, about 0.36 ms, follows the glide closely at a
        // fraction of the cost. The test holds at i = 0, so the filter is set before it processes
        // anything.
        if (i % 16 == 0) filter.Set(type, fromHz * std::pow(ratio, t / length), q);
        out[start + i] += filter.Process(noise.Next()) * level(t);
    }
}

void Voices::Struck(Signal& out, double at, double hz, float level, std::initializer_list<Partial> partials,
                    double attack) {
    double longest = 0;
    for (const Partial& p : partials) longest = std::max(longest, p.Tau);
    // The partial with the longest Tau sets the length for all of them.
    const size_t start = Signal::Frames(at), n = Span(out, at, attack + longest * 7.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = Signal::TimeOf(i);
        double sum = 0;
        for (const Partial& p : partials) {
            // Modes above half the sample rate would fold back as false pitches, so those from
            // 19845 Hz up are left out.
            if (hz * p.Ratio >= 0.45 * Signal::Rate) continue;
            sum += p.Level * Envelope::Percussive(t, attack, p.Tau) * std::sin(kTwoPi * hz * p.Ratio * t);
        }
        out[start + i] += static_cast<float>(sum) * level;
    }
}

void Voices::Bell(Signal& out, double at, double hz, float level, double tau) {
    // The ratios are not whole numbers, which gives the metallic colour; the upper modes get a
    // shorter tau, so the strike is brighter than the ring.
    Struck(out, at, hz, level, {{1.0, 1.f, tau}, {2.76, 0.35f, tau * 0.45}, {5.40, 0.12f, tau * 0.25}});
}

void Voices::Marimba(Signal& out, double at, double hz, float level) {
    // Tuned bars ring at about 1 : 3.9 : 9.5; higher notes die sooner.
    const double tau = std::clamp(0.5 * std::pow(440.0 / hz, 0.35), 0.18, 0.7);
    // At 440 Hz tau is 0.5 s, at 880 Hz about 0.39 s.
    Struck(out, at, hz, level, {{1.0, 1.f, tau}, {3.93, 0.22f, tau * 0.22}, {9.54, 0.05f, tau * 0.08}}, 0.0015);
    // The mallet's soft contact.
    NoiseBurst(
        out, at, 0.01, FilterType::LowPass, 2500, 1500, 0.7,
        [=](double t) { return level * 0.15f * Envelope::Percussive(t, 0.0005, 0.002); }, 7);
}

void Voices::Pluck(Signal& out, double at, double hz, float level, double t60, float brightness, uint32_t seed) {
    // The averaging filter delays by half a sample; an all-pass supplies the fraction.
    const double total = Signal::Rate / hz - 0.5;
    // The line can only hold whole frames. At 440 Hz the total is about 99.73, so 99 go into the
    // line and 0.73 into the all-pass. `hz` must be low enough to leave at least one frame.
    auto n = static_cast<size_t>(std::floor(total));
    double d = total - static_cast<double>(n);
    // A fraction near 0 would bring c close to 1 and make the all-pass ring, so it borrows a
    // frame: 99.05 becomes 98 and 1.05.
    if (d < 0.1 && n > 2) {
        --n;
        d += 1.0;
    }
    const double c = (1.0 - d) / (1.0 + d);
    // The gain of one trip, such that hz * t60 trips multiply to 0.001, or -60 dB. At 440 Hz and 1
    // s it is about 0.984.
    const double loop = std::pow(0.001, 1.0 / (hz * t60));
    std::vector<float> line(n);
    Noise noise(seed);
    float smooth = 0;
    const float keep = 1.f - std::clamp(brightness, 0.05f, 1.f);
    for (float& s : line) {
        smooth = smooth * keep + noise.Next() * (1.f - keep);
        s = smooth;
    }
    // Centre the excitation so the string starts without an offset.
    float mean = 0;
    for (float s : line) mean += s;
    mean /= static_cast<float>(n);
    // Starts just above zero so that the division below is defined even for a flat line.
    float peak = 1e-6f;
    for (float& s : line) {
        s -= mean;
        peak = std::max(peak, std::abs(s));
    }
    for (float& s : line) s /= peak;

    const size_t start = Signal::Frames(at), count = Span(out, at, t60);
    double last = 0, apIn = 0, apOut = 0;
    size_t p = 0;
    for (size_t i = 0; i < count; ++i) {
        // The sample leaving the line is both the output and the source of the next trip.
        // Averaging it with its predecessor takes most from the highs, so the tone darkens as it
        // dies.
        const double x = line[p];
        const double avg = 0.5 * (x + last);
        last = x;
        const double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        line[p] = static_cast<float>(ap * loop);
        p = (p + 1) % n;
        // A pick or finger takes a moment to let go of the string (1.5 ms), and the window ends
        // with a short fade: neither end clicks.
        const double attack = std::min(1.0, static_cast<double>(i) / (0.0015 * Signal::Rate));
        const double tail = std::min(1.0, static_cast<double>(count - i) / (0.01 * Signal::Rate));
        out[start + i] += static_cast<float>(x * attack * tail) * level;
    }
}

void Voices::Bass(Signal& out, double at, double length, double hz, float level) {
    Oscillator saw(Wave::Saw), sine(Wave::Sine);
    Biquad filter;
    const double release = 0.04;
    const size_t start = Signal::Frames(at), n = Span(out, at, length + release);
    for (size_t i = 0; i < n; ++i) {
        const double t = Signal::TimeOf(i);
        // The cutoff starts at 1720 Hz and sinks towards 220 Hz, passing about 772 Hz after 70 ms:
        // a bright attack, then a round body.
        if (i % 16 == 0) filter.Set(FilterType::LowPass, 220.0 + 1500.0 * std::exp(-t / 0.07), 1.1);
        const float body = filter.Process(saw.Next(hz)) * 0.6f + sine.Next(hz) * 0.5f;
        float env = Envelope::Percussive(t, 0.004, 0.35);
        // Past `length` the note ramps down to zero over the 40 ms added to its window, so it ends
        // without a click.
        if (t > length) env *= static_cast<float>(std::max(0.0, 1.0 - (t - length) / release));
        out[start + i] += body * env * level;
    }
}

void Voices::Pad(Signal& out, double at, double length, double hz, float level) {
    Oscillator a(Wave::Saw, 0.0), b(Wave::Saw, 0.37), c(Wave::Triangle, 0.11);
    Biquad filter(FilterType::LowPass, 1100.0, 0.6);
    const double release = 0.3;
    // Seven cents, a factor of about 1.004. At 440 Hz the saws run near 441.8 and 438.2 Hz and
    // beat slowly against each other.
    const double detune = std::pow(2.0, 7.0 / 1200.0);
    const size_t start = Signal::Frames(at), n = Span(out, at, length + release);
    for (size_t i = 0; i < n; ++i) {
        const double t = Signal::TimeOf(i);
        const float raw = 0.35f * a.Next(hz * detune) + 0.35f * b.Next(hz / detune) + 0.5f * c.Next(hz);
        out[start + i] += filter.Process(raw) * Envelope::Adsr(t, 0.09, 0.4, 0.7f, release, length) * level;
    }
}

void Voices::Thud(Signal& out, double at, double fromHz, double toHz, float level, double tau) {
    // The drop in pitch takes its own 30 ms constant whatever `tau` is: from 150 to 50 Hz it
    // reaches about 87 Hz after 30 ms.
    Tone(
        out, at, tau * 7.0, Wave::Sine, [=](double t) { return toHz + (fromHz - toHz) * std::exp(-t / 0.03); },
        [=](double t) { return level * Envelope::Percussive(t, 0.002, tau); });
}

void Voices::Tom(Signal& out, double at, double hz, float level) {
    // The pitch starts at 1.6 times `hz` and settles on it, like a skin slackening after the hit.
    Tone(
        out, at, 0.5, Wave::Sine, [=](double t) { return hz * (1.0 + 0.6 * std::exp(-t / 0.035)); },
        [=](double t) { return level * Envelope::Percussive(t, 0.001, 0.16); });
    // The stick's click is tied to `hz`, so it moves with the drum's tuning.
    NoiseBurst(
        out, at, 0.03, FilterType::BandPass, hz * 6.0, hz * 4.0, 1.2,
        [=](double t) { return level * 0.5f * Envelope::Percussive(t, 0.0005, 0.006); }, 11);
}

void Voices::Shaker(Signal& out, double at, float level, uint32_t seed) {
    NoiseBurst(
        out, at, 0.09, FilterType::HighPass, 6500, 5500, 0.8,
        [=](double t) { return level * Envelope::Percussive(t, 0.006, 0.022); }, seed);
}

void Voices::Hat(Signal& out, double at, float level, uint32_t seed) {
    NoiseBurst(
        out, at, 0.06, FilterType::HighPass, 8500, 8000, 0.9,
        [=](double t) { return level * Envelope::Percussive(t, 0.0008, 0.012); }, seed);
}

void Voices::Knock(Signal& out, double at, double hz, float level) {
    // Short decay times, 35 ms at most, keep the knock dry.
    Struck(out, at, hz, level, {{1.0, 1.f, 0.035}, {2.32, 0.45f, 0.018}, {4.1, 0.2f, 0.008}}, 0.0008);
    NoiseBurst(
        out, at, 0.012, FilterType::BandPass, hz * 3.0, hz * 2.0, 1.5,
        [=](double t) { return level * 0.4f * Envelope::Percussive(t, 0.0003, 0.002); }, 23);
}

}  // namespace hideout::sfx
