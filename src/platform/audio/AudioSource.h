#pragma once
// Plays one clip at a time on its own mixer channel, from the position of its object (so a
// source on a child object follows its parent).
//
//  - Flat (SpatialBlend 0): heard the same everywhere. 3D (SpatialBlend 1): full level inside
//    MinDistance, linear roll-off to silence at MaxDistance, panned by its direction from the
//    listener. Values in between mix the two.
//  - Play starts the clip from the beginning; Pause holds it where it is, UnPause resumes it from
//    there; Stop ends it and rewinds. A paused source is not playing (IsPlaying is false).
//  - Playback is tracked by the AudioSystem in unscaled frame time, the same way with a device
//    or without one: Time() advances by each frame's unscaled seconds from the frame after Play,
//    a looping clip wraps, and a clip that does not loop ends (IsPlaying turns false, Time goes
//    back to 0) in the frame its length is reached. A time scale of 0 does not pause sounds;
//    pause them.
//  - Changing Clip while it plays stops the source. Disabling the component or deactivating its
//    object stops it too; a source that is not active and enabled refuses to play (error line).
//  - The channel is taken when the source first wakes and handed back when it is destroyed.
#include <memory>

#include "platform/audio/AudioMath.h"
#include "platform/core/Component.h"

namespace hideout {

class AudioClip;
class AudioSystem;
struct AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource() = default;
    // Copies the settings (template cloning); the copy starts stopped, without a channel.
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> Clip;
    // The mixer group it plays through (its volume parameter applies); none: full level.
    AudioMixerGroup* Output = nullptr;
    bool Loop = false;
    // 0..1.
    float Volume = 1.f;
    // 0 flat .. 1 fully 3D.
    float SpatialBlend = 0.f;
    // Metres.
    float MinDistance = 1.f;
    float MaxDistance = 500.f;

    void Play();
    void Pause();
    void UnPause();
    void Stop();

    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return playing && paused; }
    // Seconds into the clip (0 when stopped).
    float Time() const { return static_cast<float>(time); }
    // The mixer channel, -1 before the source first wakes.
    int Channel() const { return channel; }
    // What the last frame applied: volume x group gain x roll-off, and the spatial part alone.
    float AppliedGain() const { return appliedGain; }
    const SpatialMix& AppliedSpatial() const { return spatial; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    AudioSystem* system = nullptr;
    std::shared_ptr<AudioClip> playingClip;
    int channel = -1;
    bool playing = false;
    bool paused = false;
    // Started since the last tick: the first tick does not advance it.
    bool fresh = false;
    // Whether the device channel was started looping.
    bool deviceLoop = false;
    double time = 0;
    float appliedGain = 1.f;
    SpatialMix spatial;
    // What was last handed to the device channel (-1: nothing yet).
    int pushedVolume = -1;
    SpatialMix pushedSpatial;
};

}  // namespace hideout
