#pragma once
// The sound device through SDL_mixer: opening with fallbacks, clip samples, and one mixer
// channel per source.
//
// Opening tries SDL's own choice of driver (SDL_AUDIODRIVER decides when it is set). Without a
// sound card that is usually ALSA, which fails to open; then the dummy driver is tried (it mixes
// into nothing at the real rate), and if that fails too the game runs silent. Each Open writes
// exactly one log line saying which of the three it got.
//
// SDL_mixer is one per process: only one AudioDevice may be open at a time; a second Open while
// another is open is refused with an error line (the second world runs silent).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioFileInfo.h"

struct Mix_Chunk;

namespace hideout {

enum class AudioOutput {
    None,    // no device: playback is only tracked (headless runs, tests, no sound card)
    Device,  // a real driver
    Dummy    // SDL's dummy driver
};

// "none", "device" or "dummy".
std::string_view AudioOutputName(AudioOutput output);

class AudioDevice {
public:
    static constexpr int Frequency = 44100;
    static constexpr int OutputChannels = 2;
    // Frames per mixing buffer: 23 ms at 44.1 kHz, the latency a button click can afford.
    static constexpr int BufferFrames = 1024;
    // Mix_Volume's full level.
    static constexpr int MaxVolume = 128;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioOutput Open(bool dummyFallback = true);
    // Halts every channel and closes the device; free the chunks first.
    void Close();
    bool IsOpen() const { return output != AudioOutput::None; }
    AudioOutput Output() const { return output; }
    // SDL's name of the driver in use ("alsa", "pulseaudio", "dummy"), empty when closed.
    const std::string& Driver() const { return driver; }

    // Decodes a whole clip file held in memory into the device's format; null (and `error`)
    // when it cannot. 16-bit PCM WAV at the device's rate (every clip the game ships) is copied
    // straight into a buffer of exactly the chunk's size; anything else goes through SDL_mixer's
    // converter, whose oversized work buffer is cut down to the chunk afterwards.
    Mix_Chunk* LoadChunk(std::span<const uint8_t> bytes, const AudioFileInfo& info, std::string& error) const;
    static void FreeChunk(Mix_Chunk* chunk);
    // Bytes of samples a chunk holds.
    static size_t ChunkBytes(const Mix_Chunk* chunk);

    // Makes at least `count` channels exist (never fewer than already do).
    void AllocateChannels(int count);
    int AllocatedChannels() const;

    void Play(int channel, Mix_Chunk* chunk, bool loop);
    void Pause(int channel);
    void Resume(int channel);
    void Halt(int channel);
    // 0..MaxVolume.
    void SetVolume(int channel, int volume);
    int Volume(int channel) const;
    // Angle in degrees clockwise from ahead, distance byte 0 (here) .. 255 (far); 0 and 0 take
    // the position effect off the channel.
    void SetPosition(int channel, int angle, uint8_t distance);
    bool IsChannelPlaying(int channel) const;

private:
    bool TryOpen(std::string& error);

    AudioOutput output = AudioOutput::None;
    std::string driver;
    int channels = 0;
};

}  // namespace hideout
