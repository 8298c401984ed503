#pragma once
// Every sound the game plays, by id: the file it is written to, how it is heard, its length and
// what it is, and the function that makes it.
//
// Mastering: flat sounds peak at -6 dBFS, 3D sounds at -1 dBFS (they are heard from the camera
// about 14 m away, at about half level), music is brought to -16 LUFS integrated with a soft
// ceiling at -1 dBFS. Every clip is mono, 16-bit, 44.1 kHz.
#include <vector>

#include "Signal.h"

namespace hideout::sfx {

struct EffectEntry {
    int Id;
    // Relative to the clip folder, without ".wav".
    const char* Clip;
    bool Spatial;
    bool Loop;
    double Seconds;
    const char* Description;
    Signal (*Make)();
};

struct MusicEntry {
    int Id;
    const char* Clip;
    double Bpm;
    const char* Description;
    Signal (*Make)();
};

class SoundList {
public:
    static constexpr float FlatPeakDb = -6.f;
    static constexpr float SpatialPeakDb = -1.f;
    static constexpr double MusicLufs = -16.0;
    static constexpr float MusicCeilingDb = -1.f;

    // Ids 0 to 30, in order.
    static const std::vector<EffectEntry>& Effects();
    // Ids 0 (menu) and 1 (match).
    static const std::vector<MusicEntry>& Music();

    // Made, cut to length and mastered.
    static Signal Render(const EffectEntry& entry);
    static Signal Render(const MusicEntry& entry);
};

}  // namespace hideout::sfx
