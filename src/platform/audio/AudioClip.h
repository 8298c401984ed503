#pragma once
// A sound loaded by name (or made in memory): its name, format and length, and the samples the
// sound device plays (only while a device is open).
//
// Clips are shared (std::shared_ptr): the AudioSystem keeps every clip it made in its cache, and
// sources hold the ones they play. The samples belong to the AudioSystem, which drops them
// before it closes the device; a clip outliving its system keeps only its name and length.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioFileInfo.h"

struct Mix_Chunk;

namespace hideout {

class AudioClip {
public:
    AudioClip(std::string name, AudioFileInfo info) : name(std::move(name)), info(info) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    // Seconds.
    float Length() const { return static_cast<float>(info.Seconds()); }
    double LengthD() const { return info.Seconds(); }
    int Frequency() const { return info.Frequency; }
    int Channels() const { return info.Channels; }
    // Sample frames.
    int64_t Samples() const { return info.Frames; }
    const AudioFileInfo& Info() const { return info; }
    // True while the sound device holds this clip's samples: from the first time it plays with a
    // device open until the device closes.
    bool HasSamples() const { return chunk != nullptr; }
    // Bytes of those samples in the device's format (0 without them).
    size_t SampleBytes() const { return chunk ? sampleBytes : 0; }

private:
    friend class AudioSystem;

    std::string name;
    AudioFileInfo info;
    // Where the samples come from when a device opens: the file, or the bytes of a clip made in
    // memory.
    std::filesystem::path file;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    size_t sampleBytes = 0;
    // The samples could not be read or decoded (said once): the clip plays silently.
    bool failed = false;
};

}  // namespace hideout
