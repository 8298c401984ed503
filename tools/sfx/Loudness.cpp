/*
 * Filters the samples, squares them and averages the squares over sliding blocks, then drops quiet
 * blocks in two passes before the final mean. Normalize takes that figure and applies one gain to
 * the whole signal.
 */
#include "Loudness.h"

#include <cmath>
#include <vector>

#include "Biquad.h"

namespace hideout::sfx {

namespace {

double BlockLoudness(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

}  // namespace

double Loudness::Integrated(const Signal& signal) {
    Biquad shelf(FilterType::HighShelf, 1500.0, 0.7071, 4.0);
    Biquad highPass(FilterType::HighPass, 38.0, 0.5);
    std::vector<double> squared(signal.Size());
    for (size_t i = 0; i < signal.Size(); ++i) {
        const double k = highPass.Process(shelf.Process(signal[i]));
        squared[i] = k * k;
    }
    const size_t block = Signal::Frames(0.4), hop = Signal::Frames(0.1);
    std::vector<double> blocks;
    // Only whole blocks count, so a signal shorter than 0.4 s yields none and returns -200.
    for (size_t start = 0; start + block <= squared.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += squared[i];
        const double z = sum / static_cast<double>(block);
        if (z > 0 && BlockLoudness(z) > -70.0) blocks.push_back(z);
    }
    if (blocks.empty()) return -200.0;
    double mean = 0;
    for (double z : blocks) mean += z;
    mean /= static_cast<double>(blocks.size());
    // The mean is taken over energies, not decibels, before converting to a threshold.
    const double relativeGate = BlockLoudness(mean) - 10.0;
    double gated = 0;
    size_t count = 0;
    for (double z : blocks) {
        if (BlockLoudness(z) > relativeGate) {
            gated += z;
            ++count;
        }
    }
    return count ? BlockLoudness(gated / static_cast<double>(count)) : -200.0;
}

void Loudness::Normalize(Signal& signal, double lufs) {
    const double now = Integrated(signal);
    // The -200 result for silence leaves the signal unscaled. Otherwise, measuring -20 with a
    // target of -14 gives 10^(6/20), a gain of about 2.
    if (now > -150.0) signal.Scale(static_cast<float>(std::pow(10.0, (lufs - now) / 20.0)));
}

}  // namespace hideout::sfx
