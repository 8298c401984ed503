/*
 * Synthesises the in-world sounds by layering Voices calls into a Signal of fixed length, each
 * layer with its own start time and level. A layer that needs a moving filter is rendered into a
 * separate Signal, run through Sweep and then mixed in, so the filter leaves the other layers
 * alone. One-shots finish with FadeOut once every layer is in, because anything added later would
 * miss the taper; Footsteps folds its tail instead. Noise seeds are fixed or computed from the
 * arguments, which keeps the results repeatable.
 */
#include "WorldSounds.h"

#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Noise.h"
#include "Reverb.h"
#include "Voices.h"

namespace hideout::sfx {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Filters a whole signal in place, re-tuning the filter along `hz(t)`.
template <class Hz>
void Sweep(Signal& s, FilterType type, double q, Hz hz) {
    Biquad f;
    for (size_t i = 0; i < s.Size(); ++i) {
        // Coefficients are recomputed once per 16 samples to save work. Index 0 qualifies, so the
        // filter is set before its first sample.
        if (i % 16 == 0) f.Set(type, hz(Signal::TimeOf(i)), q);
        s[i] = f.Process(s[i]);
    }
}

}  // namespace

Signal WorldSounds::DisguisePoof() {
    Signal s(0.35);
    Voices::NoiseBurst(
        s, 0, 0.3, FilterType::BandPass, 3200, 350, 1.4,
        [](double t) { return 1.6f * Envelope::Percussive(t, 0.008, 0.07); }, 17);
    Voices::Thud(s, 0, 180, 90, 0.4f, 0.04);
    // The sparkle.
    Voices::Struck(s, 0.11, 2500, 0.25f, {{1.0, 1.f, 0.025}});
    Voices::Struck(s, 0.17, 3300, 0.22f, {{1.0, 1.f, 0.03}});
    s.FadeOut(0.04);
    return s;
}

Signal WorldSounds::MonsterStrike() {
    Signal s(0.5);
    // The growl: a 90 Hz saw wobbling in pitch, kept dark.
    Signal growl(0.5);
    // The wobble swings the pitch 12% either way, 23 times a second, while its centre sags from 90
    // Hz to 81 Hz by the end of the half second.
    Voices::Tone(
        growl, 0, 0.5, Wave::Saw,
        [](double t) { return 90.0 * (1.0 + 0.12 * std::sin(kTwoPi * 23 * t)) * (1 - 0.2 * t); },
        [](double t) { return Envelope::Adsr(t, 0.03, 0.15, 0.6f, 0.15, 0.3); });
    // The cutoff falls from 900 Hz to 450 Hz. This must run before the mix, or the swipe would be
    // muffled too.
    Sweep(growl, FilterType::LowPass, 1.5, [](double t) { return 900.0 - 900.0 * t; });
    s.Mix(growl, 0, 0.9f);
    // The swipe over it.
    Voices::NoiseBurst(
        s, 0.04, 0.26, FilterType::BandPass, 600, 3500, 1.8,
        [](double t) { return 1.4f * Envelope::Swell(t, 0.26) * Envelope::Swell(t, 0.26); }, 19);
    s.FadeOut(0.05);
    return s;
}

Signal WorldSounds::CollectPop() {
    Signal s(0.12);
    // The pitch rises exponentially from 500 Hz to 1200 Hz in 70 ms, passing about 775 Hz halfway.
    // The min then holds it at 1200 Hz; without it the rise would go on to the end of the clip.
    Voices::Tone(
        s, 0, 0.12, Wave::Sine, [](double t) { return 500.0 * std::pow(1200.0 / 500.0, std::min(1.0, t / 0.07)); },
        [](double t) { return Envelope::Adsr(t, 0.003, 0.04, 0.5f, 0.04, 0.07); });
    s.FadeOut(0.01);
    return s;
}

Signal WorldSounds::DeliverChime() {
    Signal s(0.4);
    Voices::Bell(s, 0, 1320, 0.7f, 0.09);
    Voices::Bell(s, 0.07, 1760, 0.7f, 0.11);
    s.FadeOut(0.05);
    return s;
}

Signal WorldSounds::StunPistol() {
    Signal s(0.2);
    Signal pew(0.2);
    Voices::Glide(pew, 0, 0.2, Wave::Square, 1800, 400, 1.f, 0.001, 0.07);
    // The cutoff drops in a straight line from 6000 Hz to 2000 Hz at 0.2 s. It would reach zero at
    // 0.3 s, so a longer clip needs a gentler slope.
    Sweep(pew, FilterType::LowPass, 0.8, [](double t) { return 6000.0 - 20000.0 * t; });
    s.Mix(pew, 0, 0.8f);
    s.FadeOut(0.02);
    return s;
}

Signal WorldSounds::FoamBlaster() {
    Signal s(0.25);
    Voices::Thud(s, 0, 170, 65, 1.f, 0.05);
    Voices::NoiseBurst(
        s, 0.005, 0.2, FilterType::BandPass, 1500, 700, 0.6,
        [](double t) { return 0.9f * Envelope::Percussive(t, 0.012, 0.045); }, 29);
    s.FadeOut(0.03);
    return s;
}

Signal WorldSounds::FreezeRay() {
    Signal s(0.4);
    Signal zap(0.4);
    // Two saws 1.3% apart, 1100 Hz and 1114.3 Hz at the start, beat against each other about 14
    // times a second. Each is halved in level to leave room for the sum.
    for (double detune : {1.0, 1.013}) {
        Voices::Tone(
            zap, 0, 0.4, Wave::Saw, [=](double t) { return 1100.0 * detune * std::pow(0.55, t / 0.4); },
            [](double t) { return 0.5f * Envelope::Adsr(t, 0.004, 0.1, 0.6f, 0.1, 0.28); });
    }
    // A resonant high-pass sweeping down: the icy edge.
    Sweep(zap, FilterType::HighPass, 5.0, [](double t) { return 4500.0 * std::pow(0.2, t / 0.4); });
    s.Mix(zap, 0, 0.8f);
    // Crackle: sparse clicks, each a tiny noise burst.
    Noise pick(31);
    // Each click has its own seed, 200 to 225, so the bursts are not copies of one another. They
    // go straight into s, past the high-pass used on the zap.
    for (int i = 0; i < 26; ++i) {
        const double at = 0.35 * pick.Unit();
        Voices::NoiseBurst(
            s, at, 0.004, FilterType::HighPass, 5000, 5000, 0.7,
            [](double t) { return 0.5f * Envelope::Percussive(t, 0.0001, 0.0008); }, 200u + static_cast<uint32_t>(i));
    }
    s.FadeOut(0.04);
    return s;
}

Signal WorldSounds::MonsterStunned() {
    Signal s(0.6);
    // The zap: a buzzing square gated by noise, band-limited.
    Signal buzz(0.22);
    Noise gate(37);
    // Keeps the current gate level between calls of the envelope below, which therefore has to be
    // evaluated in time order.
    float held = 0;
    Voices::Tone(
        buzz, 0, 0.22, Wave::Square, [](double) { return 118.0; },
        [&](double t) {
            // Draws a new level about every 5 ms (220 / 44100 s) and holds it in between, giving a
            // stepped stutter instead of a hiss.
            if (static_cast<int>(t * 44100) % 220 == 0) held = 0.3f + 0.7f * gate.Unit();
            return held * Envelope::Percussive(t, 0.002, 0.07);
        });
    Sweep(buzz, FilterType::BandPass, 1.2, [](double) { return 2200.0; });
    s.Mix(buzz, 0, 1.4f);
    // The dizzy warble, falling.
    Voices::Tone(
        s, 0.1, 0.5, Wave::Sine,
        [](double t) { return 1250.0 * std::pow(0.5, t / 0.5) * (1.0 + 0.06 * std::sin(kTwoPi * 7 * t)); },
        [](double t) { return 0.45f * Envelope::Adsr(t, 0.03, 0.1, 0.8f, 0.12, 0.38); });
    s.FadeOut(0.04);
    return s;
}

Signal WorldSounds::Footsteps(Floor floor) {
    // Rendered a little long and folded, so the second step's tail rings into the first.
    const size_t loop = Signal::Frames(0.5);
    Signal s(0.7);
    // Plain floors take the last branch, 700 Hz, the dullest of the three.
    const double cutoff = floor == Floor::Grass ? 1800.0 : floor == Floor::Wood ? 900.0 : 700.0;
    for (int step = 0; step < 2; ++step) {
        const double at = 0.25 * step;
        const float level = step == 0 ? 1.f : 0.85f;  // the two feet are never quite alike
        // Gives each step and floor a different seed: 50 and 51 for Plain, 60 and 61 for Grass, 70
        // and 71 for Wood. The enumerator's value enters here, so reordering Floor changes the
        // noise.
        const uint32_t seed = 50u + static_cast<uint32_t>(step) + 10u * static_cast<uint32_t>(floor);
        Voices::NoiseBurst(
            s, at, 0.12, FilterType::LowPass, cutoff, cutoff * 0.6, 0.8,
            [=](double t) { return level * 1.3f * Envelope::Percussive(t, 0.003, 0.03); }, seed);
        Voices::Thud(s, at, 120 - 10 * step, 70, level * 0.6f, 0.03);
        if (floor == Floor::Grass)
            Voices::NoiseBurst(
                s, at + 0.01, 0.08, FilterType::HighPass, 4500, 3500, 0.7,
                [=](double t) { return level * 0.18f * Envelope::Swell(t, 0.08); }, seed + 100u);
        if (floor == Floor::Wood) Voices::Knock(s, at, 260 - 20 * step, level * 0.45f);
    }
    // There is no FadeOut here: a dip to silence at the end would be heard on every pass of the
    // loop.
    s.FoldLoop(loop);
    return s;
}

Signal WorldSounds::HammerStrike(bool second) {
    Signal s(0.35);
    // Scales the knock and the thud together: the second variant knocks at 748 Hz instead of 880
    // Hz.
    const double pitch = second ? 0.85 : 1.0;
    Voices::NoiseBurst(
        s, 0, 0.16, FilterType::BandPass, 400, 1800, 1.5, [](double t) { return 0.9f * Envelope::Swell(t, 0.16); },
        second ? 61 : 67);
    // The bonk, just as the swing ends.
    Voices::Knock(s, 0.14, 880 * pitch, 1.f);
    Voices::Thud(s, 0.14, 150 * pitch, 75 * pitch, 0.8f, 0.06);
    // The squeak climbs from 1400 Hz to 2240 Hz in 90 ms, starting just after the knock.
    if (second)
        Voices::Tone(
            s, 0.16, 0.09, Wave::Sine, [](double t) { return 1400.0 * std::pow(1.6, t / 0.09); },
            [](double t) { return 0.25f * Envelope::Swell(t, 0.09); });
    s.FadeOut(0.04);
    return s;
}

Signal WorldSounds::MagicSmoke() {
    Signal s(0.5);
    Voices::NoiseBurst(
        s, 0, 0.45, FilterType::BandPass, 600, 4200, 2.5, [](double t) { return 1.5f * Envelope::Swell(t, 0.45); }, 71);
    Voices::Struck(s, 0.28, 3520, 0.25f, {{1.0, 1.f, 0.05}, {1.5, 0.5f, 0.04}});
    // Applied once both layers are in, so it colours the two alike, and before FadeOut, so the
    // reverberation is tapered as well.
    Reverb::Apply(s, 0.6f, 0.3f, 0.3f);
    s.FadeOut(0.06);
    return s;
}

}  // namespace hideout::sfx
