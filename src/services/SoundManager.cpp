/*
 * Plays the game's effects and background music and keeps the player's two sound switches. Effects
 * go through a pool of sources that grows when none is free, while music has one source outside
 * the pool. Awake finds the mixer and clips, then Start begins the first music and applies the
 * saved switches. The switches work on mixer volumes, so they do not stop or start a source.
 * Paused effects are listed separately so that the pool does not give their sources away.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

// Claimed in Awake and released in OnDestroy; null while no manager holds it.
SoundManager* SoundManager::Ins = nullptr;

namespace {

// A missing mixer or an unmatched name gives null, which the callers store as the source's output.
AudioMixerGroup* FirstGroup(const AudioMixer* mixer, const char* name) {
    if (!mixer) return nullptr;
    const auto groups = mixer->FindMatchingGroups(name);
    return groups.empty() ? nullptr : groups.front();
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void SoundManager::Awake() {
    // The claim comes first, so an instance that loses it loads no clips.
    if (!ClaimInstance(Ins, this, true)) return;
    if (!MainMix) MainMix = &GetWorld().Service<AudioSystem>().Mixer();
    // Clips assigned beforehand win: the index is read only when both lists are empty.
    if (SfxClips.empty() && MusicClips.empty()) LoadClipTable();
}

void SoundManager::Start() {
    // EnsureMusicSource stands first so the source is made even without music. It returns false
    // for a source that already exists, and then neither its clip nor its playback is touched
    // here.
    if (EnsureMusicSource() && !MusicClips.empty() && MusicClips.front()) {
        MusicSource->Clip = MusicClips.front();
        MusicSource->Play();
    }
    const KeyValueStore& store = Store();
    // A missing entry reads as 1, so both switches start on; any stored number other than 1 means
    // off.
    isSFXOn = store.GetInt(SfxKey, 1) == 1;
    isMusicOn = store.GetInt(MusicKey, 1) == 1;
    // Applied in the same call that started the music, so a player who switched music off has it
    // running at the off volume.
    ApplySFX();
    ApplyMusic();
}

void SoundManager::OnDestroy() { ReleaseInstance(Ins, this); }

// Fills both clip lists from the sound index. A missing or unparsable index returns false and
// leaves the lists as they were; a bad row also gives false in the end, but the clips loaded stay.
bool SoundManager::LoadClipTable() {
    AudioSystem& audio = GetWorld().Service<AudioSystem>();
    const auto path = audio.ClipFolder() / AudioSystem::IndexFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("SoundManager: no sound index at {}; no sounds will play", path.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = ParseJsonOrLog(text.str(), path.filename().string(), "the sound table");
    if (!doc) return false;
    const JsonReader root(*doc, path.filename().string());
    auto load = [&](const char* list, std::vector<std::shared_ptr<AudioClip>>& clips) {
        clips.clear();
        for (const JsonReader& row : root.Array(list)) {
            // An id is the clip's position in the list, so the third row must carry Id 2. A row
            // without an Id reads as -1 and is reported too.
            if (row.GetInt("Id", -1) != static_cast<int>(clips.size()))
                row.Fail("ids must run 0, 1, 2... in order", "Id");
            const std::string clip = row.GetString("Clip");
            // A blank name still takes a slot, holding null, so the ids after it keep pointing at
            // their own clips.
            clips.push_back(clip.empty() ? nullptr : audio.LoadClip(clip));
        }
    };
    load("Sfx", SfxClips);
    load("Music", MusicClips);
    return root.Ok();
}

// --- switches ------------------------------------------------------------------------------

KeyValueStore& SoundManager::Store() const { return GetWorld().Service<PlayerPrefs>().Store(); }

void SoundManager::ApplySFX() {
    // Only the group's volume changes; a looping effect keeps running and is heard again when the
    // switch goes back on.
    if (MainMix) MainMix->SetFloat(AudioSystem::SfxParameter, isSFXOn ? OnSFXVol : OffVolume);
}

void SoundManager::ApplyMusic() {
    if (MainMix) MainMix->SetFloat(AudioSystem::MusicParameter, isMusicOn ? OnMusicVol : OffVolume);
}

// Flips the current state through the overload below, which also saves it, and returns the new
// state.
bool SoundManager::TurnOnOffSFX() {
    TurnOnOffSFX(!isSFXOn);
    return isSFXOn;
}

bool SoundManager::TurnOnOffMusic() {
    TurnOnOffMusic(!isMusicOn);
    return isMusicOn;
}

// Keeps the field, the stored value and the mixer in step; setting the field alone would leave the
// other two behind.
void SoundManager::TurnOnOffSFX(bool isOn) {
    isSFXOn = isOn;
    Store().SetInt(SfxKey, isOn ? 1 : 0);
    ApplySFX();
}

void SoundManager::TurnOnOffMusic(bool isOn) {
    isMusicOn = isOn;
    Store().SetInt(MusicKey, isOn ? 1 : 0);
    ApplyMusic();
}

// --- the pool ------------------------------------------------------------------------------

bool SoundManager::IsHeld(const AudioSource* source) const {
    return std::any_of(pauseSource.begin(), pauseSource.end(), [&](const auto& h) { return h.Get() == source; });
}

// Drops handles whose source is gone, and paused entries whose source is no longer paused, for
// example because it was played again directly. Each test checks the handle before using it.
void SoundManager::Tidy() {
    std::erase_if(sourcePool, [](const Handle<AudioSource>& h) { return !h; });
    std::erase_if(pauseSource, [](const Handle<AudioSource>& h) { return !h || !h->IsPaused(); });
}

// The reference is to the live list, which a later call to the manager may change, so don't hold
// on to it while playing sounds.
const std::vector<Handle<AudioSource>>& SoundManager::SourcePool() {
    Tidy();
    return sourcePool;
}

const std::vector<Handle<AudioSource>>& SoundManager::PausedSources() {
    Tidy();
    return pauseSource;
}

// Gives the first source that is neither playing nor held. With A playing, B paused and C idle it
// returns C; without C it makes a new one. B also counts as not playing, so without the IsHeld
// test its paused sound would be overwritten. Tidy must run first, as the loop dereferences every
// handle.
Handle<AudioSource> SoundManager::GetAudioSource() {
    Tidy();
    for (const Handle<AudioSource>& h : sourcePool)
        if (!h->IsPlaying() && !IsHeld(h.Get())) return h;
    GameObject* go = GetWorld().CreateGameObject("AudioSource", &GetTransform());
    go->transform.SetLocalPosition(Vector3{0.f});
    auto* source = go->AddComponent<AudioSource>();
    source->Output = FirstGroup(MainMix, AudioSystem::SfxGroup);
    sourcePool.emplace_back(source);
    return sourcePool.back();
}

// With three clips, ids 0 to 2 pass the range test. The size is cast to int so that a negative id
// is not compared as a huge unsigned number. An empty slot from the table is refused as well, so
// callers can use the clip directly.
bool SoundManager::CheckSfx(int sfxId) const {
    if (sfxId < 0 || sfxId >= static_cast<int>(SfxClips.size())) {
        Log::Error("SoundManager: no sound effect {} (there are {})", sfxId, SfxClips.size());
        return false;
    }
    if (!SfxClips[static_cast<size_t>(sfxId)]) {
        Log::Error("SoundManager: sound effect {} has no clip", sfxId);
        return false;
    }
    return true;
}

// The same two tests for the music list; a refusal is logged and the caller then leaves the
// current music alone.
bool SoundManager::CheckMusic(int musicId) const {
    if (musicId < 0 || musicId >= static_cast<int>(MusicClips.size())) {
        Log::Error("SoundManager: no music {} (there are {})", musicId, MusicClips.size());
        return false;
    }
    if (!MusicClips[static_cast<size_t>(musicId)]) {
        Log::Error("SoundManager: music {} has no clip", musicId);
        return false;
    }
    return true;
}

// Returns an empty handle when the id is refused, otherwise the source now playing. The caller
// needs that handle to end a looped effect, because its source stays busy until stopped.
Handle<AudioSource> SoundManager::PlaySFX(int sfxId, bool is3DSFX, Transform* parent, bool isLoop) {
    if (!CheckSfx(sfxId)) return {};
    Handle<AudioSource> handle = GetAudioSource();
    AudioSource& source = *handle;
    source.Stop();
    // A pooled source still has the last effect's settings, so distance, parent, clip and loop are
    // set on every use.
    source.SpatialBlend = is3DSFX ? 1.f : 0.f;
    source.MaxDistance = is3DSFX ? SpatialMaxDistance : FlatMaxDistance;
    Transform& t = source.GetTransform();
    // Without a parent the source comes back under the manager, away from whatever it was attached
    // to last; the zero local position then puts it exactly at its parent.
    t.SetParent(parent ? parent : &GetTransform(), false);
    t.SetLocalPosition(Vector3{0.f});
    source.Clip = SfxClips[static_cast<size_t>(sfxId)];
    source.Loop = isLoop;
    source.Play();
    return handle;
}

void SoundManager::PlayButtonSFX() { PlaySFX(ButtonSfx, false, nullptr, false); }

void SoundManager::DelayPlaySFX(int sfxId, bool is3DSFX, float delayTime, Transform* parent, bool isLoop) {
    // Checked before the wait so that a wrong id is reported at the call; PlaySFX checks again
    // when the time comes.
    if (!CheckSfx(sfxId)) return;
    // A handle can tell after the delay that the object is gone, which a raw Transform pointer
    // could not. The separate flag distinguishes a parent that died from one never given, which
    // still plays under the manager.
    Handle<GameObject> parentObject(parent ? &parent->GetGameObject() : nullptr);
    StartCoroutine(DelayedPlay(sfxId, is3DSFX, delayTime, parentObject, parent != nullptr, isLoop));
}

Routine SoundManager::DelayedPlay(int sfxId, bool is3DSFX, float delayTime, Handle<GameObject> parent, bool hasParent,
                                  bool isLoop) {
    co_await WaitForSeconds(delayTime);
    if (hasParent && !parent) co_return;  // whatever was to make the sound is gone
    PlaySFX(sfxId, is3DSFX, hasParent ? &parent->transform : nullptr, isLoop);
}

void SoundManager::ChangeBGM(int musicId) {
    if (!CheckMusic(musicId)) return;
    // Covers a call made before Start. Start will then find a source and leave this music playing.
    EnsureMusicSource();
    MusicSource->Clip = MusicClips[static_cast<size_t>(musicId)];
    // Repeated here because a source assigned from outside may not have been set to loop.
    MusicSource->Loop = true;
    MusicSource->Play();
}

// True only when this call made the source, which Start uses to decide whether to play the first
// music. The source sits on the manager's own object and never joins sourcePool, so an effect
// cannot take it.
bool SoundManager::EnsureMusicSource() {
    if (MusicSource) return false;
    auto* source = GetGameObject().AddComponent<AudioSource>();
    source->Output = FirstGroup(MainMix, AudioSystem::MusicGroup);
    source->Loop = true;
    MusicSource = source;
    return true;
}

void SoundManager::PauseAudioSource(const Handle<AudioSource>& source) {
    // An idle source is ignored; listing it would keep it from the pool for nothing.
    if (!source || !(source->IsPlaying() || source->IsPaused())) return;
    source->Pause();
    // One entry per source, even when it is paused twice.
    if (!IsHeld(source.Get())) pauseSource.push_back(source);
}

// Resumes only sources that PauseAudioSource listed; an empty handle or an unlisted source is
// ignored. The entry goes first, so the source counts as free again once its sound ends.
void SoundManager::UnPauseAudioSource(const Handle<AudioSource>& source) {
    auto it = std::find_if(pauseSource.begin(), pauseSource.end(),
                           [&](const Handle<AudioSource>& h) { return h && h == source.Get(); });
    if (!source || it == pauseSource.end()) return;
    pauseSource.erase(it);
    source->UnPause();
}

// --- listening aid -------------------------------------------------------------------------

RoutineHandle SoundManager::PlayEveryEffect(float gapSeconds, float musicSeconds) {
    // Ends a run still in progress, so two runs never play over each other.
    StopCoroutine(audition);
    audition = StartCoroutine(EveryEffect(gapSeconds, musicSeconds));
    return audition;
}

// Adds up the waits of EveryEffect, so the two must change together. Effects of 1.5 s and 0.5 s
// with a 0.25 s gap, plus one music at 4 s, give 1.75 + 0.75 + 4 = 6.5. Empty slots add nothing.
double SoundManager::EveryEffectSeconds(float gapSeconds, float musicSeconds) const {
    double total = 0;
    for (const auto& clip : SfxClips)
        if (clip) total += static_cast<double>(clip->Length() + gapSeconds);
    for (const auto& clip : MusicClips)
        if (clip) total += static_cast<double>(musicSeconds);
    return total;
}

Routine SoundManager::EveryEffect(float gapSeconds, float musicSeconds) {
    Log::Info("SoundManager: playing {} sound effects and {} music loops", SfxClips.size(), MusicClips.size());
    // Paused directly and not through PauseAudioSource, so it is not listed as held; the first
    // ChangeBGM plays over it.
    if (MusicSource) MusicSource->Pause();
    for (size_t id = 0; id < SfxClips.size(); ++id) {
        const std::shared_ptr<AudioClip> clip = SfxClips[id];
        if (!clip) {
            Log::Info("sound {}: no clip", id);
            continue;
        }
        Log::Info("sound {}: {}", id, clip->Name());
        PlaySFX(static_cast<int>(id), false, nullptr, false);
        // Real time, so a changed game speed does not cut effects short or stretch the gaps.
        co_await WaitForSecondsRealtime(clip->Length() + gapSeconds);
    }
    for (size_t id = 0; id < MusicClips.size(); ++id) {
        if (!MusicClips[id]) continue;
        Log::Info("music {}: {}", id, MusicClips[id]->Name());
        ChangeBGM(static_cast<int>(id));
        co_await WaitForSecondsRealtime(musicSeconds);
    }
    // Goes back to music 0, whatever was playing before; the test avoids an error line when there
    // is none.
    if (!MusicClips.empty() && MusicClips.front()) ChangeBGM(0);
    Log::Info("SoundManager: every sound played");
}

}  // namespace hideout
