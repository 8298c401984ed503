/*
 * Renders two looping tunes from note tables. Bar by bar, Menu and Match place lead, harmony, bass
 * and drum notes on four separate buses at times computed from the beat; Mixdown then adds reverb
 * to lead and harmony and sums the buses. The buffers run past the loop point so that notes and
 * reverb still ringing there can be folded onto the start, which makes the repeat seamless.
 * Folding therefore has to come after the mixdown.
 */
#include "MusicTracks.h"

#include <array>
#include <vector>

#include "Reverb.h"
#include "Voices.h"

namespace hideout::sfx {

namespace {

// A note on the eighth-note grid of one bar: position (0..7), length in eighths, MIDI pitch.
struct Note {
    int Eighth;
    // Read only for the bass line in Menu; the marimba and pluck leads are placed without a
    // length, so changing it in the tune tables alters nothing heard.
    int Length;
    // A MIDI pitch in the tune tables, but semitones above the chord's root in Menu's bass line.
    int Pitch;
};
using Bar = std::vector<Note>;

// Chords by bar as MIDI pitches: bass root, then the pad's voicing.
struct Chord {
    int Root;
    std::array<int, 3> Voicing;
};

// Bus levels and the reverb send are mixed after every note is placed.
struct Buses {
    // The buses share one length, and Mixdown relies on it by sizing its output from Lead alone.
    explicit Buses(double seconds) : Lead(seconds), Harmony(seconds), Bass(seconds), Drums(seconds) {}
    Signal Lead, Harmony, Bass, Drums;

    // Works on the buses in place, so call it once: a second call would add reverb to Lead and
    // Harmony again. Bass and Drums stay dry.
    Signal Mixdown(float lead, float harmony, float bass, float drums, float room) {
        Reverb::Apply(Lead, room, 0.4f, 0.22f);
        Reverb::Apply(Harmony, room, 0.5f, 0.18f);
        Signal out(Lead.Seconds());
        out.Mix(Lead, 0, lead);
        out.Mix(Harmony, 0, harmony);
        out.Mix(Bass, 0, bass);
        out.Mix(Drums, 0, drums);
        return out;
    }
};

// A C major tune over I-vi-IV-V, then IV-V-iii-vi and home.
const std::array<Chord, 16> kMenuChords{{
    {48, {60, 64, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {59, 62, 67}},
    {48, {60, 64, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {59, 62, 67}},
    {41, {57, 60, 65}},
    {43, {59, 62, 67}},
    {40, {59, 64, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {59, 62, 67}},
    {48, {60, 64, 67}},
    {43, {59, 62, 65}},
}};

// One row per bar, read with the same index as the chords, so both tables must cover every bar of
// the loop. {2, 2, 84} starts two eighths, or one beat, into its bar.
const std::array<Bar, 16> kMenuTune{{
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 79}, {5, 1, 81}, {6, 2, 79}},
    {{0, 2, 81}, {2, 1, 79}, {3, 1, 76}, {4, 2, 72}, {6, 2, 76}},
    {{0, 1, 77}, {1, 1, 81}, {2, 2, 84}, {4, 1, 81}, {5, 1, 79}, {6, 2, 77}},
    {{0, 2, 79}, {2, 1, 83}, {3, 1, 81}, {4, 4, 79}},
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 86}, {5, 1, 84}, {6, 2, 79}},
    {{0, 2, 81}, {2, 1, 84}, {3, 1, 81}, {4, 2, 76}, {6, 1, 79}, {7, 1, 81}},
    {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}, {3, 1, 81}, {4, 2, 84}, {6, 1, 86}, {7, 1, 84}},
    {{0, 3, 83}, {3, 1, 81}, {4, 4, 79}},
    {{0, 1, 81}, {1, 1, 84}, {2, 1, 89}, {3, 1, 88}, {4, 2, 84}, {6, 2, 81}},
    {{0, 1, 83}, {1, 1, 86}, {2, 1, 91}, {3, 1, 89}, {4, 2, 86}, {6, 2, 83}},
    {{0, 1, 79}, {1, 1, 83}, {2, 2, 88}, {4, 1, 86}, {5, 1, 83}, {6, 2, 79}},
    {{0, 2, 81}, {2, 1, 84}, {3, 1, 88}, {4, 2, 84}, {6, 2, 81}},
    {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}, {4, 1, 77}, {5, 1, 81}, {6, 2, 84}},
    {{0, 1, 79}, {1, 1, 83}, {2, 1, 86}, {3, 1, 83}, {4, 1, 79}, {5, 1, 83}, {6, 2, 86}},
    {{0, 2, 88}, {2, 2, 86}, {4, 2, 84}, {6, 2, 79}},
    {{0, 2, 83}, {2, 1, 81}, {3, 1, 79}, {4, 2, 79}, {6, 1, 77}, {7, 1, 74}},
}};

// A minor: i-i-VI-V twice, iv-iv-i-i, VI-VII-V-V.
const std::array<Chord, 16> kMatchChords{{
    {45, {57, 60, 64}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {40, {56, 59, 64}},
    {45, {57, 60, 64}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {40, {56, 59, 62}},
    {38, {57, 62, 65}},
    {38, {57, 62, 65}},
    {45, {57, 60, 64}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {59, 62, 67}},
    {40, {56, 59, 64}},
    {40, {56, 59, 62}},
}};

// Positions not listed are rests: the first row sounds at eighths 0, 2, 4 and 6 only.
const std::array<Bar, 16> kMatchTune{{
    {{0, 1, 57}, {2, 1, 60}, {4, 1, 64}, {6, 1, 60}},
    {{0, 1, 76}, {2, 1, 76}, {3, 1, 77}, {4, 1, 76}, {6, 1, 75}, {7, 1, 76}},
    {{0, 1, 81}, {2, 1, 79}, {3, 1, 77}, {4, 1, 76}, {6, 1, 74}, {7, 1, 72}},
    {{0, 1, 71}, {2, 1, 68}, {3, 1, 71}, {4, 1, 76}, {6, 1, 74}, {7, 1, 71}},
    {{0, 1, 69}, {1, 1, 72}, {2, 1, 76}, {4, 1, 81}, {5, 1, 80}, {6, 1, 81}},
    {{0, 1, 76}, {2, 1, 72}, {3, 1, 74}, {4, 1, 76}, {6, 1, 72}, {7, 1, 69}},
    {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {4, 1, 81}, {6, 1, 77}, {7, 1, 76}},
    {{0, 1, 80}, {2, 1, 83}, {4, 1, 76}, {5, 1, 77}, {6, 1, 76}, {7, 1, 74}},
    {{0, 1, 74}, {2, 1, 77}, {3, 1, 81}, {4, 1, 86}, {6, 1, 81}},
    {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}, {4, 1, 74}, {6, 1, 76}, {7, 1, 77}},
    {{0, 1, 76}, {2, 1, 81}, {3, 1, 84}, {4, 1, 88}, {6, 1, 84}},
    {{0, 1, 83}, {1, 1, 81}, {2, 1, 80}, {3, 1, 81}, {4, 1, 76}, {6, 1, 72}},
    {{0, 1, 77}, {2, 1, 77}, {3, 1, 79}, {4, 1, 81}, {6, 1, 84}},
    {{0, 1, 83}, {2, 1, 79}, {3, 1, 81}, {4, 1, 83}, {6, 1, 86}},
    {{0, 1, 88}, {1, 1, 86}, {2, 1, 83}, {3, 1, 80}, {4, 1, 76}, {6, 1, 80}},
    {{0, 1, 83}, {2, 1, 76}, {4, 1, 74}, {5, 1, 72}, {6, 1, 71}, {7, 1, 68}},
}};

// Seconds of the tails rendered past the loop and folded back onto its start.
constexpr double kTail = 3.0;

}  // namespace

Signal MusicTracks::Menu() {
    const double beat = 60.0 / MenuBpm, eighth = beat / 2;
    // This one frame count both sizes the buses and marks the fold point, so the two cannot drift
    // apart.
    const size_t loop = LoopFrames(MenuBpm);
    Buses b(Signal::TimeOf(loop) + kTail);
    for (int bar = 0; bar < Bars; ++bar) {
        // Four beats to the bar: at 120 beats a minute a beat lasts 0.5 s, so bar index 3 would
        // start at 6 s.
        const double t0 = bar * 4 * beat;
        for (const Note& n : kMenuTune[bar]) Voices::Marimba(b.Lead, t0 + n.Eighth * eighth, NoteHz(n.Pitch), 0.8f);
        const Chord& c = kMenuChords[bar];
        for (int p : c.Voicing) Voices::Pad(b.Harmony, t0, 4 * beat - 0.1, NoteHz(p), 0.22f);
        // Bass: root, a fifth, the octave and back, plucked.
        const std::array<Note, 5> line{{{0, 3, 0}, {3, 1, 7}, {4, 2, 12}, {6, 1, 7}, {7, 1, 0}}};
        // Over a root of 45 the offsets give 45, 52, 57, 52, 45. The lengths add up to eight
        // eighths, and each note is held for 80 % of its slot.
        for (const Note& n : line)
            Voices::Bass(b.Bass, t0 + n.Eighth * eighth, n.Length * eighth * 0.8, NoteHz(c.Root + n.Pitch), 0.7f);
        // Shaker sixteenths, leaning on the off-beats.
        const std::array<float, 4> accent{0.45f, 0.22f, 0.8f, 0.3f};
        // The third sixteenth of each beat is the loudest, at 0.8. The last argument differs for
        // each hit, running from 300 to 555 over sixteen bars.
        for (int s = 0; s < 16; ++s)
            Voices::Shaker(b.Drums, t0 + s * beat / 4, accent[s % 4], 300u + static_cast<uint32_t>(bar * 16 + s));
    }
    Signal out = b.Mixdown(1.f, 1.6f, 1.9f, 0.7f, 0.5f);
    out.FoldLoop(loop);
    return out;
}

Signal MusicTracks::Match() {
    const double beat = 60.0 / MatchBpm, eighth = beat / 2;
    const size_t loop = LoopFrames(MatchBpm);
    Buses b(Signal::TimeOf(loop) + kTail);
    for (int bar = 0; bar < Bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const bool intro = bar == 0;
        // Each bar owns a block of 64 seeds. It uses at most 16 of them (six lead notes, six chop
        // notes, four hats), so no two notes in the track share one; denser bars must stay within
        // the block.
        uint32_t seed = 1000u + static_cast<uint32_t>(bar) * 64u;
        for (const Note& n : kMatchTune[bar])
            Voices::Pluck(b.Lead, t0 + n.Eighth * eighth, NoteHz(n.Pitch), intro ? 0.5f : 0.85f, 0.45, 0.55f, ++seed);
        // Pizzicato chops on the off-beats of 2 and 4.
        const Chord& c = kMatchChords[bar];
        // Beats 1.5 and 3.5, counted from zero, are eighths 3 and 7, each striking all three notes
        // of the chord.
        if (!intro)
            for (double at : {1.5, 3.5})
                for (int p : c.Voicing) Voices::Pluck(b.Harmony, t0 + at * beat, NoteHz(p), 0.35f, 0.3, 0.4f, ++seed);
        // Bouncy bass: root and octave, staccato eighths.
        for (int e = 0; e < 8; ++e) {
            const int pitch = c.Root + (e % 2 ? 12 : 0);
            // Eighths 0 and 4 are accented. The intro scales both levels by 0.6, so 0.8 becomes
            // 0.48 and 0.55 becomes 0.33.
            const float level = (e % 4 == 0 ? 0.8f : 0.55f) * (intro ? 0.6f : 1.f);
            Voices::Bass(b.Bass, t0 + e * eighth, eighth * 0.45, NoteHz(pitch), level);
        }
        // Bar 0 is left with lead and bass only. The skip has to stay below the bass loop, or the
        // intro would lose its bass too.
        if (intro) continue;
        // Toms: low on 1 and the "and" of 2, mid on 3, high on the "and" of 3; a fill every fourth bar.
        Voices::Tom(b.Drums, t0, 95, 0.9f);
        Voices::Tom(b.Drums, t0 + 3 * eighth, 95, 0.6f);
        Voices::Tom(b.Drums, t0 + 4 * eighth, 130, 0.75f);
        Voices::Tom(b.Drums, t0 + 5 * eighth, 175, 0.5f);
        // Bars 3, 7, 11 and 15 by index, so the last fill leads back into the loop's start. The
        // hits are a sixteenth apart and step down from 175 to 95 while growing louder.
        if (bar % 4 == 3) {
            Voices::Tom(b.Drums, t0 + 6 * eighth, 175, 0.6f);
            Voices::Tom(b.Drums, t0 + 6.5 * eighth, 130, 0.6f);
            Voices::Tom(b.Drums, t0 + 7 * eighth, 110, 0.7f);
            Voices::Tom(b.Drums, t0 + 7.5 * eighth, 95, 0.8f);
        }
        for (int e = 0; e < 8; ++e)
            if (e % 2) Voices::Hat(b.Drums, t0 + e * eighth, 0.35f, ++seed);
    }
    // Arguments run lead, harmony, bass, drums, room, and multiply the levels set per note: a 0.9
    // tom reaches the mix at about 0.37.
    Signal out = b.Mixdown(1.6f, 1.13f, 1.09f, 0.41f, 0.4f);
    out.FoldLoop(loop);
    return out;
}

}  // namespace hideout::sfx
