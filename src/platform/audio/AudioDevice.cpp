/*
 * Wraps SDL_mixer as a sound device with a fixed output format and a growing set of channels. Open
 * tries the real driver, may fall back to SDL's dummy driver, and otherwise leaves the object
 * closed; Close undoes it. Because SDL_mixer's state is global, the owner pointer lets one
 * AudioDevice at a time hold it. LoadChunk turns file bytes into samples in the device's format,
 * and the channel methods play and adjust them. On a closed device or an invalid channel those
 * methods do nothing or return 0 or false, so callers can run silent without checks of their own.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace hideout {

namespace {

// The device that holds SDL_mixer, if any (SDL_mixer's state is global).
const AudioDevice* owner = nullptr;

bool ValidChannel(int channel, int count) { return channel >= 0 && channel < count; }

}  // namespace

std::string_view AudioOutputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Device:
            return "device";
        case AudioOutput::Dummy:
            return "dummy";
        // None shares the final return with values outside the enum. Without a default label,
        // compilers can warn when a new enumerator is not handled.
        case AudioOutput::None:
            break;
    }
    return "none";
}

AudioDevice::~AudioDevice() { Close(); }

// On failure nothing stays initialised: if the mixer does not open, the SDL audio subsystem is
// released again. The message is read before that, since later SDL calls may overwrite it.
bool AudioDevice::TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(Frequency, AUDIO_S16SYS, OutputChannels, BufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    return true;
}

// When already open, returns the current output and ignores dummyFallback. A failed attempt leaves
// owner unset, so Open can be called again later.
AudioOutput AudioDevice::Open(bool dummyFallback) {
    if (IsOpen()) return output;
    if (owner) {
        Log::Error("audio: another world holds the sound device; this one runs silent");
        return AudioOutput::None;
    }
    const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // If the dummy driver was asked for and has just failed, trying it a second time would be
    // pointless.
    const bool askedForDummy = asked && SDL_strcasecmp(asked, "dummy") == 0;
    std::string error;
    bool ok = TryOpen(error);
    if (ok) {
        Log::Info("audio: playing through the " + driver + " driver");
    } else if (dummyFallback && !askedForDummy) {
        // An overriding hint wins over SDL_AUDIODRIVER from the environment; reset it afterwards
        // so the next Open asks for the real device again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Kept apart from the first error, so the log can tell why each driver failed.
        std::string dummyError;
        ok = TryOpen(dummyError);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        Log::Info("audio: no sound device (" + error + "); " +
                  (ok ? std::string("playing through the dummy driver")
                      : "running silent (the dummy driver failed too: " + dummyError + ")"));
    } else {
        Log::Info("audio: no sound device (" + error + "); running silent");
    }
    if (!ok) {
        driver.clear();
        return AudioOutput::None;
    }
    Mix_Init(MIX_INIT_OGG);  // a missing Vorbis decoder only matters when an OGG clip loads
    owner = this;
    // Goes by the driver actually in use, so a dummy driver chosen through the hint is reported as
    // Dummy even though the first attempt succeeded.
    output = driver == "dummy" ? AudioOutput::Dummy : AudioOutput::Device;
    channels = 0;
    // SDL_mixer starts with some channels of its own; dropping them makes its count agree with the
    // 0 above until AllocateChannels is called.
    Mix_AllocateChannels(0);
    return output;
}

// Shuts down in the reverse order of opening. Chunks are not freed here: their holder has to free
// them first, while the mixer is still open.
void AudioDevice::Close() {
    if (!IsOpen()) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    output = AudioOutput::None;
    driver.clear();
    channels = 0;
    if (owner == this) owner = nullptr;
}

// The caller owns the returned chunk and gives it back through FreeChunk. On failure the result is
// null and error says why.
Mix_Chunk* AudioDevice::LoadChunk(std::span<const uint8_t> bytes, const AudioFileInfo& info, std::string& error) const {
    if (!IsOpen()) {
        error = "no sound device";
        return nullptr;
    }
    int frequency = 0, deviceChannels = 0;
    Uint16 format = 0;
    // Asks what was really opened, since that is the format the samples must match.
    Mix_QuerySpec(&frequency, &format, &deviceChannels);
    // The short path is for 16-bit WAV data that already has the device's rate and sample layout,
    // so it needs no decoding or resampling. Other input goes through SDL_mixer's own loader
    // below.
    const bool direct = info.Type == AudioFileType::Wav && info.IntegerPcm && info.BitsPerSample == 16 &&
                        info.Frequency == frequency && format == AUDIO_S16LSB && deviceChannels == 2 &&
                        (info.Channels == 1 || info.Channels == 2) && info.DataOffset + info.DataBytes <= bytes.size();
    if (direct) {
        // Mono samples go to both sides; stereo ones are taken as they are.
        const auto frames = static_cast<size_t>(info.Frames);
        // Four bytes a frame, two channels of two bytes: 100 frames take 400 bytes. Asking for at
        // least one byte below means a null result can only be a failed allocation.
        const size_t length = frames * 4;
        auto* out = static_cast<Uint8*>(SDL_malloc(std::max<size_t>(length, 1)));
        if (!out) {
            error = "out of memory";
            return nullptr;
        }
        const uint8_t* in = bytes.data() + info.DataOffset;
        if (info.Channels == 2) {
            SDL_memcpy(out, in, length);
        } else {
            for (size_t i = 0; i < frames; ++i) {
                // Each two-byte mono sample is written twice. For i = 1, input bytes 2 and 3 go to
                // output bytes 4 and 5 (left) and again to 6 and 7 (right).
                out[i * 4] = out[i * 4 + 2] = in[i * 2];
                out[i * 4 + 1] = out[i * 4 + 3] = in[i * 2 + 1];
            }
        }
        // The chunk refers to this buffer without copying it or taking it over, so a failure here
        // has to free it by hand.
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(out, static_cast<Uint32>(length));
        if (!chunk) {
            SDL_free(out);
            error = Mix_GetError();
            return nullptr;
        }
        chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
        return chunk;
    }
    // Reads the bytes in place without a copy. The 1 passed to Mix_LoadWAV_RW makes it close the
    // stream, and the sound is fully decoded before it returns, so the bytes need not outlive this
    // call.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    // The converter's work buffer is several times the result (float samples, more channels).
    if (chunk->allocated)
        if (void* fitted = SDL_realloc(chunk->abuf, std::max<Uint32>(chunk->alen, 1)))
            chunk->abuf = static_cast<Uint8*>(fitted);
    return chunk;
}

// Counts the samples as stored for the device, which can differ greatly from the size of the file.
size_t AudioDevice::ChunkBytes(const Mix_Chunk* chunk) { return chunk ? chunk->alen : 0; }

void AudioDevice::FreeChunk(Mix_Chunk* chunk) {
    // SDL_mixer stops any channel still playing the chunk before freeing it.
    if (chunk) Mix_FreeChunk(chunk);
}

// Only ever grows, so a smaller request cannot stop channels in use. The count kept is the one
// SDL_mixer reports back.
void AudioDevice::AllocateChannels(int count) {
    if (!IsOpen() || count <= channels) return;
    channels = Mix_AllocateChannels(count);
}

// Passing -1 asks for the number of channels without changing it.
int AudioDevice::AllocatedChannels() const { return IsOpen() ? Mix_AllocateChannels(-1) : 0; }

void AudioDevice::Play(int channel, Mix_Chunk* chunk, bool loop) {
    if (!IsOpen() || !chunk || !ValidChannel(channel, channels)) return;
    // Loop count -1 repeats until halted and 0 plays once. A sound already on this channel is
    // replaced.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Error("audio: channel " + std::to_string(channel) + " cannot play: " + Mix_GetError());
}

void AudioDevice::Pause(int channel) {
    if (IsOpen() && ValidChannel(channel, channels)) Mix_Pause(channel);
}

void AudioDevice::Resume(int channel) {
    if (IsOpen() && ValidChannel(channel, channels)) Mix_Resume(channel);
}

void AudioDevice::Halt(int channel) {
    if (IsOpen() && ValidChannel(channel, channels)) Mix_HaltChannel(channel);
}

void AudioDevice::SetVolume(int channel, int volume) {
    if (IsOpen() && ValidChannel(channel, channels)) Mix_Volume(channel, volume);
}

int AudioDevice::Volume(int channel) const {
    // A volume of -1 reads the current value and leaves it as it is.
    return IsOpen() && ValidChannel(channel, channels) ? Mix_Volume(channel, -1) : 0;
}

// Angle 0 with distance 0 is the neutral position, for which SDL_mixer removes the effect from the
// channel.
void AudioDevice::SetPosition(int channel, int angle, uint8_t distance) {
    if (IsOpen() && ValidChannel(channel, channels)) Mix_SetPosition(channel, static_cast<Sint16>(angle), distance);
}

// A paused channel still counts as playing; it stops counting once its sound ends or is halted.
bool AudioDevice::IsChannelPlaying(int channel) const {
    return IsOpen() && ValidChannel(channel, channels) && Mix_Playing(channel) != 0;
}

}  // namespace hideout
