#pragma once
// What the audio is doing, as plain data for the automation state dump and for tests.
#include <string>
#include <vector>

namespace hideout {

struct AudioGroupState {
    std::string Name;
    std::string Parameter;
    float VolumeDb = 0.f;
    float Gain = 1.f;
};

struct AudioSourceState {
    // The source's object and that object's parent ("" for a root).
    std::string Object;
    std::string Parent;
    // The clip set on the source ("" for none) and its output group ("" for none).
    std::string Clip;
    std::string Group;
    int Channel = -1;
    bool Playing = false;
    bool Paused = false;
    bool Loop = false;
    // Seconds into the clip, and the clip's length.
    float Time = 0.f;
    float Length = 0.f;
    float Volume = 1.f;
    float SpatialBlend = 0.f;
    // Everything applied to the channel: volume x group gain x roll-off.
    float Gain = 1.f;
    // Direction from the listener, degrees clockwise from ahead.
    int Angle = 0;
};

struct AudioState {
    // "none", "device" or "dummy" (see AudioOutput), and SDL's driver name when open.
    std::string Output;
    std::string Driver;
    // Mixer channels the sources use.
    int Channels = 0;
    bool HasListener = false;
    std::vector<AudioGroupState> Groups;
    // Every live source, in the order they woke.
    std::vector<AudioSourceState> Sources;
};

}  // namespace hideout
