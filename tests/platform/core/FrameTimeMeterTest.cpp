// The --fps figures: median and 95th percentile by nearest rank over the frames of the last span.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FrameTimeMeter.h"

namespace hideout::test {
namespace {

struct Case {
    const char* Name;
    std::vector<double> FramesMs;  // one after another, each ending where the next starts
    double Span;
    int Frames;
    double P50Ms, P95Ms, Fps;
};

TEST(FrameTimeMeter, MedianAndPercentileOverTheSpan) {
    const std::vector<Case> cases = {
        {"no frames", {}, 2.0, 0, 0, 0, 0},
        {"one frame", {20}, 2.0, 1, 20, 20, 50},
        // Twenty frames of 10 ms and one hitch of 100 ms: the median ignores it, the 95th
        // percentile (rank 20 of 21) does not reach it either; two hitches do.
        {"one hitch",
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 100},
         2.0,
         21,
         10,
         10,
         21 / 0.3},
        {"two hitches",
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 100, 100},
         2.0,
         20,
         10,
         100,
         20 / 0.38},
        {"unsorted", {30, 10, 20}, 2.0, 3, 20, 30, 50},
        // A span of 50 ms keeps the frames that ended within the last 50 ms: the last 30 and 20
        // (the frame that ended exactly 50 ms before the last one is out).
        {"old frames drop out", {30, 10, 20, 30, 20}, 0.05, 2, 20, 30, 40},
        {"span 0 keeps all", {30, 10, 20, 30, 20}, 0.0, 5, 20, 30, 1000.0 * 5 / 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameTimeMeter meter(c.Span);
        double now = 100.0;
        for (double ms : c.FramesMs) {
            now += ms / 1000.0;
            meter.Add(now, ms / 1000.0);
        }
        const FrameTimeSummary s = meter.Summarise();
        EXPECT_EQ(s.Frames, c.Frames);
        EXPECT_NEAR(s.P50 * 1000.0, c.P50Ms, 1e-9);
        EXPECT_NEAR(s.P95 * 1000.0, c.P95Ms, 1e-9);
        EXPECT_NEAR(s.Fps, c.Fps, 1e-6);
    }
}

TEST(FrameTimeMeter, DescribesInMillisecondsOrMicroseconds) {
    EXPECT_EQ(FrameTimeMeter::Describe({60, 0.0124, 0.015, 0.02, 79.4}), "p50 12.4 ms, p95 15.0 ms, 79 fps");
    EXPECT_EQ(FrameTimeMeter::Describe({600, 58e-6, 91e-6, 1e-3, 17000}), "p50 58 us, p95 91 us, 17000 fps");
}

}  // namespace
}  // namespace hideout::test
