#include "InterfaceSounds.h"

#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Reverb.h"
#include "Voices.h"

namespace hideout::sfx {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A short brass-like note: triangle and a little square through a closing low-pass.
void Brass(Signal& out, double at, double length, double hz, float level) {
    Voices::Tone(
        out, at, length, Wave::Triangle, [=](double) { return hz; },
        [=](double t) { return level * Envelope::Adsr(t, 0.012, 0.08, 0.7f, 0.06, length - 0.06); });
    Signal square(length);
    Voices::Tone(
        square, 0, length, Wave::Square, [=](double t) { return hz * (1.0 + 0.003 * std::sin(kTwoPi * 5.5 * t)); },
        [=](double t) { return 0.35f * level * Envelope::Adsr(t, 0.015, 0.1, 0.6f, 0.06, length - 0.06); });
    Biquad lp(FilterType::LowPass, 2600.0, 0.8);
    for (float& s : square.Samples()) s = lp.Process(s);
    out.Mix(square, at);
}

// One clock tick: a click of filtered noise over a short high knock.
void Tick(Signal& out, double at, double hz, float level) {
    Voices::Knock(out, at, hz, level);
    Voices::NoiseBurst(
        out, at, 0.02, FilterType::BandPass, 4200, 3600, 2.0,
        [=](double t) { return level * 0.5f * Envelope::Percussive(t, 0.0003, 0.003); }, 41);
}

}  // namespace

Signal InterfaceSounds::ButtonTock(double pitch) {
    Signal s(0.05);
    Voices::Glide(s, 0, 0.05, Wave::Sine, 900.0 * pitch, 600.0 * pitch, 1.f, 0.0015, 0.012);
    Voices::NoiseBurst(
        s, 0, 0.004, FilterType::BandPass, 3200.0 * pitch, 2500.0 * pitch, 1.0,
        [](double t) { return 0.5f * Envelope::Percussive(t, 0.0002, 0.0012); }, 3);
    return s;
}

Signal InterfaceSounds::WinFanfare() {
    Signal s(1.0);
    // C5 E5 G5 C6, then the chord held.
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Brass(s, 0.09 * i, 0.13, NoteHz(notes[i]), 0.55f);
    for (double n : notes) Brass(s, 0.4, 0.58, NoteHz(n), 0.3f);
    Voices::Bell(s, 0.4, NoteHz(96), 0.12f, 0.15);  // a glint on top of the chord
    Reverb::Apply(s, 0.55f, 0.4f, 0.25f);
    s.FadeOut(0.12);
    return s;
}

Signal InterfaceSounds::GatesOpen() {
    Signal s(0.8);
    Voices::Thud(s, 0, 95, 48, 1.f, 0.07);
    Voices::Struck(s, 0.005, 1250, 0.35f, {{1.0, 1.f, 0.12}, {2.51, 0.6f, 0.08}, {3.7, 0.4f, 0.05}});
    Voices::NoiseBurst(
        s, 0, 0.05, FilterType::LowPass, 900, 300, 0.7,
        [](double t) { return 0.5f * Envelope::Percussive(t, 0.001, 0.012); }, 5);
    // The whistle rising as the gates swing open.
    Voices::Tone(
        s, 0.32, 0.48, Wave::Sine,
        [](double t) { return 700.0 * std::pow(2000.0 / 700.0, t / 0.48) * (1.0 + 0.01 * std::sin(kTwoPi * 6 * t)); },
        [](double t) { return 0.35f * Envelope::Swell(t, 0.48); });
    Reverb::Apply(s, 0.4f, 0.5f, 0.2f);
    return s;
}

Signal InterfaceSounds::CountdownBeep() {
    Signal s(0.08);
    Voices::Tone(
        s, 0, 0.08, Wave::Sine, [](double) { return 1000.0; },
        [](double t) { return Envelope::Adsr(t, 0.003, 0.02, 0.8f, 0.012, 0.068); });
    // A touch of the octave keeps it clear on small speakers without turning harsh.
    Voices::Tone(
        s, 0, 0.08, Wave::Sine, [](double) { return 2000.0; },
        [](double t) { return 0.12f * Envelope::Adsr(t, 0.003, 0.02, 0.5f, 0.012, 0.068); });
    return s;
}

Signal InterfaceSounds::LoseWah() {
    Signal s(1.2);
    // G4, E4, C#4: each a minor third under the last, the filter closing on each like a mute.
    const double notes[] = {67, 64, 61};
    const double starts[] = {0.0, 0.3, 0.6};
    const double lengths[] = {0.28, 0.28, 0.55};
    for (int i = 0; i < 3; ++i) {
        const double hz = NoteHz(notes[i]), len = lengths[i];
        Signal note(len + 0.05);
        Voices::Tone(
            note, 0, len + 0.05, Wave::Saw, [=](double t) { return hz * (1.0 + 0.012 * std::sin(kTwoPi * 5.5 * t)); },
            [=](double t) { return Envelope::Adsr(t, 0.02, 0.1, 0.8f, 0.05, len); });
        Biquad wah;
        for (size_t k = 0; k < note.Size(); ++k) {
            const double t = Signal::TimeOf(k);
            if (k % 16 == 0) wah.Set(FilterType::LowPass, 500.0 + 2200.0 * std::exp(-t / (len * 0.45)), 3.0);
            note[k] = wah.Process(note[k]);
        }
        s.Mix(note, starts[i], 0.6f);
    }
    Reverb::Apply(s, 0.5f, 0.5f, 0.2f);
    s.FadeOut(0.1);
    return s;
}

Signal InterfaceSounds::ConfettiShimmer() {
    Signal s(0.6);
    // A fast run up a C major chord, two octaves, bells of falling level.
    const double notes[] = {84, 88, 91, 96, 100, 103, 108, 103, 108};
    for (int i = 0; i < 9; ++i) Voices::Bell(s, 0.035 * i, NoteHz(notes[i]), 0.5f - 0.03f * i, 0.12);
    Reverb::Apply(s, 0.7f, 0.3f, 0.45f);
    s.FadeOut(0.15);
    return s;
}

Signal InterfaceSounds::PopIn() {
    Signal s(0.15);
    Voices::Tone(
        s, 0, 0.15, Wave::Sine, [](double t) { return 700.0 * (1.0 + 0.18 * (1.0 - std::exp(-t / 0.03))); },
        [](double t) { return Envelope::Percussive(t, 0.004, 0.035); });
    return s;
}

Signal InterfaceSounds::ItemDing() {
    Signal s(0.2);
    Voices::Struck(s, 0, 1568, 1.f, {{1.0, 1.f, 0.06}, {2.0, 0.3f, 0.035}, {2.76, 0.18f, 0.025}});
    s.FadeOut(0.03);
    return s;
}

Signal InterfaceSounds::TimeRunningOut() {
    Signal s(10.0);
    // Ticks once a second, twice a second from 5 s, four times from 7.5 s; the last slot rings.
    int index = 0;
    auto tick = [&](double at, float level) {
        Tick(s, at, index % 2 ? 1700 : 2200, level);
        ++index;
    };
    for (double t = 0; t < 4.99; t += 1.0) tick(t, 0.7f);
    for (double t = 5.0; t < 7.49; t += 0.5) tick(t, 0.8f);
    for (double t = 7.5; t < 9.74; t += 0.25) tick(t, 0.9f);
    // The low pulse underneath: a heartbeat growing with the hurry.
    for (double t = 0; t < 9.74; t += (t < 5.0 ? 1.0 : 0.5)) {
        const float level = 0.45f + 0.35f * static_cast<float>(t / 10.0);
        Voices::Thud(s, t + 0.005, 80, 52, level, 0.09);
    }
    // The bell: time is up.
    Voices::Struck(s, 9.75, 1318.5, 0.8f, {{1.0, 1.f, 0.07}, {2.76, 0.4f, 0.04}, {5.4, 0.15f, 0.02}});
    Reverb::Apply(s, 0.35f, 0.5f, 0.15f);
    s.FadeOut(0.03);
    return s;
}

Signal InterfaceSounds::SpinRatchet() {
    Signal s(5.0);
    // The wheel turns along an ease-out (quadratic) over 4.85 s, clicking each time a peg passes
    // the pointer: 72 pegs start at 30 clicks a second and slow to about 4 before it settles.
    const double turn = 4.85;
    const int pegs = 72;
    for (int peg = 0; peg < pegs; ++peg) {
        // When the turned fraction 1 - (1 - t / T)^2 reaches peg / pegs.
        const double f = static_cast<double>(peg) / pegs;
        const double t = turn * (1.0 - std::sqrt(1.0 - f));
        const double hz = 2600.0 + 150.0 * ((peg * 7) % 5);
        Voices::Struck(s, t, hz, 0.45f, {{1.0, 1.f, 0.006}, {1.83, 0.5f, 0.004}}, 0.0003);
        Voices::NoiseBurst(
            s, t, 0.01, FilterType::HighPass, 3500, 3000, 0.8,
            [](double x) { return 0.3f * Envelope::Percussive(x, 0.0002, 0.0015); }, 100u + static_cast<uint32_t>(peg));
    }
    // The wheel settles with a soft clack.
    Voices::Knock(s, turn, 620, 0.45f);
    Voices::Thud(s, turn, 160, 90, 0.2f, 0.04);
    Reverb::Apply(s, 0.3f, 0.6f, 0.12f);
    s.FadeOut(0.05);
    return s;
}

Signal InterfaceSounds::FoundHider() {
    Signal s(0.4);
    // E6 then B6, a fifth up.
    Voices::Bell(s, 0, NoteHz(88), 0.8f, 0.09);
    Voices::Bell(s, 0.11, NoteHz(95), 0.8f, 0.12);
    // The rubber toy: a squeezed squeak rising and falling with a flutter.
    Voices::Tone(
        s, 0.02, 0.16, Wave::Triangle,
        [](double t) {
            return (950.0 + 650.0 * std::sin(std::numbers::pi * t / 0.16)) * (1 + 0.04 * std::sin(kTwoPi * 38 * t));
        },
        [](double t) { return 0.3f * Envelope::Swell(t, 0.16); });
    Reverb::Apply(s, 0.4f, 0.4f, 0.18f);
    s.FadeOut(0.06);
    return s;
}

Signal InterfaceSounds::FallingWhistle() {
    Signal s(0.6);
    Voices::Tone(
        s, 0, 0.47, Wave::Sine,
        [](double t) { return 1800.0 * std::pow(600.0 / 1800.0, t / 0.47) * (1.0 + 0.008 * std::sin(kTwoPi * 7 * t)); },
        [](double t) { return 0.5f * Envelope::Adsr(t, 0.03, 0.1, 0.85f, 0.03, 0.44); });
    Voices::Thud(s, 0.47, 130, 60, 1.f, 0.045);
    Voices::NoiseBurst(
        s, 0.47, 0.08, FilterType::LowPass, 700, 250, 0.7,
        [](double t) { return 0.4f * Envelope::Percussive(t, 0.001, 0.015); }, 9);
    s.FadeOut(0.03);
    return s;
}

Signal InterfaceSounds::CoinClink() {
    Signal s(0.12);
    // Two metallic partials, short and soft-edged, so ten in a row stay pleasant.
    Voices::Struck(s, 0, 2600, 1.f, {{1.0, 1.f, 0.03}, {1.5, 0.7f, 0.022}, {2.43, 0.15f, 0.01}}, 0.0008);
    Voices::NoiseBurst(
        s, 0, 0.006, FilterType::BandPass, 6000, 5000, 1.5,
        [](double t) { return 0.2f * Envelope::Percussive(t, 0.0002, 0.001); }, 13);
    s.FadeOut(0.02);
    return s;
}

}  // namespace hideout::sfx
