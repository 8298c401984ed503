/*
 * Guards the playback requests of a source and passes them to the AudioSystem, which does the
 * actual work on the voice. Awake has to run first, since it fetches the system the other calls
 * use. Pause and UnPause do nothing unless they change the state.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      Clip(other.Clip),
      Output(other.Output),
      Loop(other.Loop),
      Volume(other.Volume),
      SpatialBlend(other.SpatialBlend),
      MinDistance(other.MinDistance),
      MaxDistance(other.MaxDistance) {}

void AudioSource::Awake() {
    system = &GetWorld().Service<AudioSystem>();
    system->Register(*this);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Error("audio: the source on '" + GetGameObject().Name() + "' is not active and cannot play");
        return;
    }
    if (!Clip) {
        Log::Error("audio: the source on '" + GetGameObject().Name() + "' has no clip to play");
        return;
    }
    system->StartVoice(*this);
}

void AudioSource::Pause() {
    if (!playing || paused) return;
    paused = true;
    system->PauseVoice(*this);
}

void AudioSource::UnPause() {
    if (!playing || !paused) return;
    paused = false;
    system->ResumeVoice(*this);
}

void AudioSource::Stop() {
    // playing starts out false, so disabling a source that never woke returns here before touching
    // the null system.
    if (!playing) return;
    system->StopVoice(*this);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // system is still null if Awake never ran, and then there is nothing to unregister.
    if (system) system->Unregister(*this);
}

}  // namespace hideout
