#pragma once
// Second-order filters after the well-known audio cookbook formulas. Set() may be called while
// running (sweeps re-tune every few samples; the state carries over).
namespace hideout::sfx {

enum class FilterType { LowPass, HighPass, BandPass, Peak, HighShelf };

class Biquad {
public:
    Biquad() = default;
    Biquad(FilterType type, double hz, double q, double gainDb = 0) { Set(type, hz, q, gainDb); }

    // `hz` is kept inside (10 Hz, 0.45 x the sample rate); `q` above 0.05.
    void Set(FilterType type, double hz, double q, double gainDb = 0);
    float Process(float x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace hideout::sfx
