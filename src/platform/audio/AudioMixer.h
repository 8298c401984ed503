#pragma once
// The game's mixer: named groups that sources play through, each with one exposed volume
// parameter in decibels ("MusicVol" for "Music", "SFXVol" for "SFX").
//
//  - Levels are decibels in [SilentDb, MaxDb]: -80 dB is silence, 0 dB full level. A group's gain
//    is 10^(dB / 20), and exactly 0 at -80 dB or below.
//  - SDL_mixer cannot amplify a channel, so anything above full level (a gain above 1, after the
//    source's own volume) is played at full level.
//  - Groups live as long as the mixer (the world's AudioSystem); sources keep plain pointers to
//    them for that reason.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hideout {

struct AudioMixerGroup {
    std::string Name;
    // The exposed volume parameter of this group ("MusicVol").
    std::string Parameter;
    float VolumeDb = 0.f;

    float Gain() const;
};

class AudioMixer {
public:
    static constexpr float SilentDb = -80.f;
    static constexpr float MaxDb = 20.f;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Adds a group with its exposed parameter; a second group of the same name or parameter is
    // refused with an error line (and the existing group is returned).
    AudioMixerGroup& AddGroup(std::string name, std::string parameter, float volumeDb = 0.f);

    // Sets an exposed parameter, clamped to [SilentDb, MaxDb]. An unknown name or a value that is
    // not a number is refused with an error line and false.
    bool SetFloat(std::string_view parameter, float db);
    // The parameter's value in dB, or none (with an error line) for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;

    // Groups whose name contains `subPath` (case-sensitive), in the order they were added.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups; }

private:
    AudioMixerGroup* FindParameter(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
};

}  // namespace hideout
