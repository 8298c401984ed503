#pragma once
// Frame times of a running loop and their median and 95th percentile, for the `--fps` overlay
// and log lines: each frame is added with the time it ended, and a summary covers the frames of
// the last `Span` seconds (or every frame added, with a span of 0).
#include <cstddef>
#include <deque>
#include <string>

namespace hideout {

struct FrameTimeSummary {
    int Frames = 0;
    // Seconds; 0 without frames. Percentiles by nearest rank.
    double P50 = 0, P95 = 0, Max = 0;
    // Frames a second over the frames summarised (frames / their summed time).
    double Fps = 0;
};

class FrameTimeMeter {
public:
    // `spanSeconds` <= 0 keeps every frame.
    explicit FrameTimeMeter(double spanSeconds = 2.0) : span(spanSeconds) {}

    // A frame that took `seconds` and ended at `now` (seconds on one steady clock).
    void Add(double now, double seconds);
    FrameTimeSummary Summarise() const;
    int Count() const { return static_cast<int>(frames.size()); }
    void Reset() { frames.clear(); }

    // "p50 12.4 ms, p95 15.0 ms, 79 fps" (microseconds below a millisecond).
    static std::string Describe(const FrameTimeSummary& s);

private:
    struct Frame {
        double End, Seconds;
    };
    double span;
    std::deque<Frame> frames;
};

}  // namespace hideout
