/*
 * Adds a synthetic room tail or a repeating echo to a signal, in place. For the room, each sample
 * feeds eight combs at once, and their sum runs through four all-passes in turn before joining the
 * dry sample. The delay lines are built anew in every call, so nothing carries over between
 * sounds. Neither effect lengthens the signal, so the caller must leave space for the tail.
 */
#include "Reverb.h"

#include <array>
#include <vector>

namespace hideout::sfx {

namespace {

struct Comb {
    std::vector<float> buffer;
    size_t at = 0;
    float store = 0;
    float Process(float x, float feedback, float damp) {
        const float out = buffer[at];
        // A one-pole low-pass inside the feedback path: each trip round the buffer loses more
        // highs.
        store = out * (1 - damp) + store * damp;
        buffer[at] = x + store * feedback;
        at = (at + 1) % buffer.size();
        return out;
    }
};

struct AllPass {
    std::vector<float> buffer;
    size_t at = 0;
    float Process(float x) {
        const float delayed = buffer[at];
        const float out = delayed - x;
        buffer[at] = x + delayed * 0.5f;
        at = (at + 1) % buffer.size();
        return out;
    }
};

constexpr std::array<size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPasses{556, 441, 341, 225};

}  // namespace

void Reverb::Apply(Signal& signal, float room, float damping, float wet) {
    std::array<Comb, 8> combs;
    std::array<AllPass, 4> allPasses;
    for (size_t i = 0; i < combs.size(); ++i) combs[i].buffer.assign(kCombs[i], 0.f);
    for (size_t i = 0; i < allPasses.size(); ++i) allPasses[i].buffer.assign(kAllPasses[i], 0.f);
    // Runs from 0.7 to 0.98 for `room` 0..1; at 1 the tail would not decay.
    const float feedback = 0.7f + 0.28f * room;
    const float damp = 0.4f * damping;
    for (size_t i = 0; i < signal.Size(); ++i) {
        const float in = signal[i] * 0.015f;  // the combs' sum is loud
        float out = 0;
        for (Comb& c : combs) out += c.Process(in, feedback, damp);
        for (AllPass& a : allPasses) out = a.Process(out);
        signal[i] += out * wet;
    }
}

void Reverb::Echo(Signal& signal, double delay, float feedback, float wet) {
    const size_t d = Signal::Frames(delay);
    if (d == 0) return;
    std::vector<float> line(signal.Size(), 0.f);
    // The line holds echoes only: a lone 1 at frame 0 with feedback 0.5 gives 1 at d and 0.5 at
    // 2d.
    for (size_t i = d; i < signal.Size(); ++i) line[i] = signal[i - d] + line[i - d] * feedback;
    for (size_t i = 0; i < signal.Size(); ++i) signal[i] += line[i] * wet;
}

}  // namespace hideout::sfx
