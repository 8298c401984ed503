#pragma once
// `--fps` in a window: the median and 95th percentile of the frame times of the last 2 s (the
// time from one frame to the next, pacing included), drawn in the bottom-left corner over
// everything else and written to the log every 2 s.
#include <string>

#include "platform/core/FrameTimeMeter.h"

namespace hideout {

class World;

class FpsOverlay {
public:
    explicit FpsOverlay(World& world);
    ~FpsOverlay();
    FpsOverlay(const FpsOverlay&) = delete;
    FpsOverlay& operator=(const FpsOverlay&) = delete;

    // One frame of `seconds` that ended at `now` (seconds on a steady clock).
    void Frame(double now, double seconds);

    // Seconds covered by the figures, and between two log lines.
    static constexpr double Span = 2.0;
    // After the interface has drawn (900) and before the RenderSystem draws the frame (1000): on
    // top of every screen.
    static constexpr int DrawHookOrder = 990;

private:
    World& world;
    FrameTimeMeter meter{Span};
    std::string text;
    double lastText = -1, lastLog = -1;
    int hook = -1;
};

}  // namespace hideout
