#pragma once
// The two music loops, sixteen bars of 4/4 each, seamless (the tails of the last bar ring into
// the first). Returned before mastering.
#include "Signal.h"

namespace hideout::sfx {

class MusicTracks {
public:
    static constexpr int Bars = 16;
    static constexpr double MenuBpm = 110;
    static constexpr double MatchBpm = 132;

    // Cheerful, in C major: marimba tune, plucked bass, a soft pad and a light shaker.
    static Signal Menu();
    // Playful tension, in A minor: pizzicato tune and chops, bouncy bass, toms and ticks. Bar 1
    // is held back (no drums), so the loop's seam sounds like a breath.
    static Signal Match();

    // Frames in one pass of a loop.
    static size_t LoopFrames(double bpm) { return Signal::Frames(Bars * 4 * 60.0 / bpm); }
};

}  // namespace hideout::sfx
