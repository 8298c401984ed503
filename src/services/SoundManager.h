#pragma once
// Every sound of the game: one looping music source and a pool of effect sources, reached through
// the single instance `Ins`, which survives scene loads.
//
// Effects and music are referred to by id: indices into SfxClips and MusicClips. When both lists
// are empty as the manager wakes, they are filled from the clip folder's index (sounds.json,
// written with the clips by the sound synthesiser; see docs/audio.md).
//
// Pool rules:
//  - GetAudioSource hands out the first pooled source, in creation order, that is not playing
//    (a paused source is not playing) and is not held by PauseAudioSource. When none is free it
//    makes one: an object "AudioSource" under the manager, on the "SFX" group.
//  - A pooled source follows the object it was last played at. When that object is destroyed the
//    source goes with it, and the pool drops its entry.
//  - PauseAudioSource holds a playing source: it stays out of the pool until UnPauseAudioSource
//    resumes it. A held source that was stopped since (by its holder, or because its object was
//    deactivated) is let go.
//
// Switches: "IsSFXOn" and "IsMusicOn" in the key-value store (1 on, 0 off, both on when missing)
// set the mixer's "SFXVol" to OnSFXVol and "MusicVol" to OnMusicVol when on, -80 dB when off.
// Music switched off keeps playing, silenced.
//
// Faults of callers are reported, not trusted: an effect or music id outside its list (or one
// whose clip failed to load) writes an error line and plays nothing; PlaySFX then returns none,
// which callers that keep a source accept. Main thread only.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace hideout {

class AudioClip;
class AudioMixer;
class AudioSource;
class KeyValueStore;
class Transform;

class SoundManager : public Component {
public:
    static SoundManager* Ins;

    // Persisted switches.
    static constexpr const char* SfxKey = "IsSFXOn";
    static constexpr const char* MusicKey = "IsMusicOn";
    // A switched-off group (dB).
    static constexpr float OffVolume = -80.f;
    static constexpr int ButtonSfx = 0;
    // How far effects carry (metres): 3D ones fall off linearly to silence at SpatialMaxDistance.
    static constexpr float SpatialMaxDistance = 30.f;
    static constexpr float FlatMaxDistance = 500.f;

    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // --- set up before the manager wakes (or left as they are) -----------------------------
    // The mixer with "Music"/"SFX" and "MusicVol"/"SFXVol"; none: the world's.
    AudioMixer* MainMix = nullptr;
    // The music player; none: made at Start on the manager's object.
    Handle<AudioSource> MusicSource;
    std::vector<std::shared_ptr<AudioClip>> SfxClips;
    std::vector<std::shared_ptr<AudioClip>> MusicClips;
    // Levels of the groups when switched on (dB).
    float OnSFXVol = 0.f;
    float OnMusicVol = -10.f;

    // --- switches --------------------------------------------------------------------------
    bool IsMusicOn() const { return isMusicOn; }
    bool IsSFXOn() const { return isSFXOn; }
    // Flip, persist and apply; return the new state.
    bool TurnOnOffSFX();
    bool TurnOnOffMusic();
    void TurnOnOffSFX(bool isOn);
    void TurnOnOffMusic(bool isOn);

    // --- playing ---------------------------------------------------------------------------
    Handle<AudioSource> GetAudioSource();
    // Plays effect `sfxId` at `parent` (the manager when none), flat or 3D, once or looping, and
    // returns the source playing it (none for a bad id).
    Handle<AudioSource> PlaySFX(int sfxId, bool is3DSFX = false, Transform* parent = nullptr, bool isLoop = false);
    // Effect 0, flat, once, at the manager.
    void PlayButtonSFX();
    // PlaySFX after `delayTime` seconds of game time (halted while the time scale is 0). A bad id
    // is reported at once. If `parent` is destroyed during the wait, nothing plays.
    void DelayPlaySFX(int sfxId, bool is3DSFX, float delayTime, Transform* parent = nullptr, bool isLoop = false);
    // The music source plays MusicClips[musicId], looping, from the start.
    void ChangeBGM(int musicId);
    void PauseAudioSource(const Handle<AudioSource>& source);
    // Resumes a source held by PauseAudioSource; any other source is ignored.
    void UnPauseAudioSource(const Handle<AudioSource>& source);

    // Every pooled source still alive, in creation order, and the ones held paused.
    const std::vector<Handle<AudioSource>>& SourcePool();
    const std::vector<Handle<AudioSource>>& PausedSources();

    // Fills SfxClips and MusicClips from the clip folder's index. False, with error lines, when
    // the index cannot be read; ids whose clip cannot be loaded keep an empty entry.
    bool LoadClipTable();

    // --- listening aid ---------------------------------------------------------------------
    // Plays every effect in turn (flat, once, `gapSeconds` apart after each ends), then every
    // music loop for `musicSeconds`, then the menu music again; one log line per sound. Waits in
    // real seconds, so it runs through a paused game. Starting it again starts over.
    RoutineHandle PlayEveryEffect(float gapSeconds = 0.3f, float musicSeconds = 8.f);
    bool IsPlayingEveryEffect() const { return IsRoutineRunning(audition); }
    // How long PlayEveryEffect with these arguments plays, in real seconds.
    double EveryEffectSeconds(float gapSeconds = 0.3f, float musicSeconds = 8.f) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    KeyValueStore& Store() const;
    void ApplySFX();
    void ApplyMusic();
    // Makes the music source if there is none; true when it made one.
    bool EnsureMusicSource();
    bool CheckSfx(int sfxId) const;
    bool CheckMusic(int musicId) const;
    bool IsHeld(const AudioSource* source) const;
    // Drops pool entries whose source is gone, and held entries no longer paused.
    void Tidy();
    Routine DelayedPlay(int sfxId, bool is3DSFX, float delayTime, Handle<GameObject> parent, bool hasParent,
                        bool isLoop);
    Routine EveryEffect(float gapSeconds, float musicSeconds);

    std::vector<Handle<AudioSource>> sourcePool;
    std::vector<Handle<AudioSource>> pauseSource;
    bool isMusicOn = true;
    bool isSFXOn = true;
    RoutineHandle audition;
};

}  // namespace hideout
