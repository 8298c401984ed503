/*
 * Each added frame joins the back of a queue and expired ones leave from the front, so the queue
 * holds just the current window. A summary copies the durations out, sorts the copy and reads the
 * percentiles and the maximum by position; nothing is cached between calls.
 */
#include "platform/core/FrameTimeMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace hideout {

namespace {

// Nearest rank: the smallest value with at least `p` of the values at or below it.
double Percentile(const std::vector<double>& sorted, double p) {
    // For 10 values and p = 0.95 the rank is ceil(9.5) = 10, so index 9. The list must not be
    // empty.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string Duration(double seconds) {
    if (seconds < 1e-3) return fmt::format("{:.0f} us", seconds * 1e6);
    return fmt::format("{:.1f} ms", seconds * 1e3);
}

}  // namespace

void FrameTimeMeter::Add(double now, double seconds) {
    frames.push_back({now, std::max(0.0, seconds)});
    // With a span of 2 and now = 10, a frame that ended at exactly 8 is dropped.
    if (span > 0)
        while (!frames.empty() && frames.front().End <= now - span) frames.pop_front();
}

FrameTimeSummary FrameTimeMeter::Summarise() const {
    FrameTimeSummary s;
    if (frames.empty()) return s;
    std::vector<double> sorted;
    sorted.reserve(frames.size());
    double total = 0;
    for (const Frame& f : frames) {
        sorted.push_back(f.Seconds);
        total += f.Seconds;
    }
    std::sort(sorted.begin(), sorted.end());
    s.Frames = static_cast<int>(sorted.size());
    s.P50 = Percentile(sorted, 0.5);
    s.P95 = Percentile(sorted, 0.95);
    s.Max = sorted.back();
    s.Fps = total > 0 ? static_cast<double>(s.Frames) / total : 0;
    return s;
}

std::string FrameTimeMeter::Describe(const FrameTimeSummary& s) {
    return fmt::format("p50 {}, p95 {}, {:.0f} fps", Duration(s.P50), Duration(s.P95), s.Fps);
}

}  // namespace hideout
