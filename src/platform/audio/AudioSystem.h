#pragma once
// The world's audio: the mixer with its "Music" and "SFX" groups, the clip cache, the registry
// of sources and listeners, and the sound device (when one is opened).
//
// Playback state (playing, paused, time) is tracked here in unscaled frame time, whether a device
// is open or not, so headless runs and tests see exactly what a player would hear and repeat
// frame for frame. With a device open the same calls drive SDL_mixer: every source owns one
// channel (the channel count grows with the sources), its volume is the source's volume times
// its group's gain, and 3D sources get Mix_SetPosition for direction and roll-off. Music plays
// through a source on the "Music" group like any other clip: a whole-clip chunk loops
// sample-exactly and gets the same pause, volume and state reporting as the effects.
//
// Clips are loaded by name from the clip folder (see FindClipFolder): "sfx/00_button" finds
// sfx/00_button.wav or .ogg there. The world's Animation phase (order HookOrder) advances
// playback and hands changed levels and positions to the device, after transforms have settled.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioState.h"
#include "platform/core/World.h"

namespace hideout {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem : public WorldService {
public:
    static constexpr int HookOrder = 1000;
    // The default mixer's groups and their exposed parameters.
    static constexpr const char* MusicGroup = "Music";
    static constexpr const char* MusicParameter = "MusicVol";
    static constexpr const char* SfxGroup = "SFX";
    static constexpr const char* SfxParameter = "SFXVol";
    // A clip folder is recognised by this index of the game's sounds, written with the clips.
    static constexpr const char* IndexFile = "sounds.json";

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // --- the device ------------------------------------------------------------------------
    // Opens the sound device (see AudioDevice::Open). Clips already loaded get their samples;
    // looping sources already playing (the music) start on their channels from the top, the rest
    // finish silently. Until this is called nothing touches SDL audio.
    AudioOutput OpenDevice(bool dummyFallback = true);
    void CloseDevice();
    AudioOutput Output() const { return device.Output(); }
    const AudioDevice& Device() const { return device; }

    AudioMixer& Mixer() { return mixer; }
    const AudioMixer& Mixer() const { return mixer; }

    // --- clips -----------------------------------------------------------------------------
    // Replaces the searched folder (tests, the app's command line).
    void SetClipFolder(std::filesystem::path folder);
    // The folder clips load from: the one set, else FindClipFolder over the world's asset root
    // (worked out on first use, so a root set after the world was built still counts).
    const std::filesystem::path& ClipFolder();
    // $HIDEOUT_AUDIO when set; else <assetRoot>/audio when it holds the index; else an "audio"
    // folder holding the index beside or above the executable (the build tree's generated
    // clips); else <assetRoot>/audio.
    static std::filesystem::path FindClipFolder(const std::filesystem::path& assetRoot);
    // A clip by name relative to the clip folder, tried as given, then with ".wav" and ".ogg".
    // Loaded once and shared. Null with an error line when missing, unreadable or unplayable, or
    // when the name climbs out of the folder.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name);
    // A clip from 16-bit mono samples (tests, benchmarks, the listening aid).
    std::shared_ptr<AudioClip> CreateClip(std::string name, std::span<const int16_t> samples, int frequency);

    // --- sources and listeners -------------------------------------------------------------
    AudioListener* ActiveListener() const;
    // Every live source that has woken, in the order they woke.
    const std::vector<AudioSource*>& Sources() const { return sources; }
    // Mixer channels handed to sources so far (the device allocates as many).
    int ChannelCount() const { return static_cast<int>(channelUsed.size()); }
    AudioState State() const;

    // Advances playback by `seconds` and applies levels and positions (the Animation hook
    // calls it with the frame's unscaled time).
    void Tick(double seconds);

private:
    friend class AudioListener;
    friend class AudioSource;

    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    void Add(AudioListener& l);
    void Remove(AudioListener& l);
    void StartVoice(AudioSource& s);
    void PauseVoice(AudioSource& s);
    void ResumeVoice(AudioSource& s);
    void StopVoice(AudioSource& s);
    // Works out the source's gain and spatial mix; hands them to its channel when they changed
    // (or always, with `force`).
    void ApplyMix(AudioSource& s, bool force);
    bool LoadSamples(AudioClip& clip);
    std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<uint8_t> bytes, std::filesystem::path file);

    World& world;
    AudioMixer mixer;
    AudioDevice device;
    std::filesystem::path clipFolder;
    bool clipFolderKnown = false;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<std::shared_ptr<AudioClip>> madeClips;
    std::vector<AudioSource*> sources;
    std::vector<bool> channelUsed;
    std::vector<AudioListener*> listeners;
    uint64_t listenerCounter = 0;
    int hook = 0;
};

}  // namespace hideout
