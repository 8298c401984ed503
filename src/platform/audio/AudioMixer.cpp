/*
 * Keeps the list of volume groups and finds them by name or by parameter with linear searches.
 * SetFloat and GetFloat both go through FindParameter and log an unknown parameter, while
 * FindGroup returns null without logging. Only decibels are stored; Gain converts them on each
 * call, so a changed level shows up the next time it is asked for.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMath.h"
#include "platform/core/Log.h"

namespace hideout {

float AudioMixerGroup::Gain() const { return AudioMath::DbToGain(VolumeDb); }

AudioMixerGroup& AudioMixer::AddGroup(std::string name, std::string parameter, float volumeDb) {
    for (const auto& g : groups) {
        // Either match refuses the group, which keeps both lookups unambiguous. The returned group
        // keeps its own level, and volumeDb is ignored.
        if (g->Name == name || g->Parameter == parameter) {
            Log::Error("audio: the mixer already has a group '" + g->Name + "' with parameter '" + g->Parameter +
                       "'; not adding '" + name + "'");
            return *g;
        }
    }
    auto g = std::make_unique<AudioMixerGroup>();
    g->Name = std::move(name);
    g->Parameter = std::move(parameter);
    g->VolumeDb = std::clamp(volumeDb, SilentDb, MaxDb);
    // Groups are held by pointer, so their addresses stay valid when the vector grows.
    groups.push_back(std::move(g));
    return *groups.back();
}

AudioMixerGroup* AudioMixer::FindParameter(std::string_view parameter) const {
    for (const auto& g : groups)
        if (g->Parameter == parameter) return g.get();
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    AudioMixerGroup* g = FindParameter(parameter);
    if (!g) {
        Log::Error("audio: the mixer has no parameter '" + std::string(parameter) + "'");
        return false;
    }
    // Checked before the clamp, which would let NaN through because its comparisons are all false.
    if (std::isnan(db)) {
        Log::Error("audio: '" + std::string(parameter) + "' cannot be set to NaN");
        return false;
    }
    g->VolumeDb = std::clamp(db, SilentDb, MaxDb);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (const AudioMixerGroup* g = FindParameter(parameter)) return g->VolumeDb;
    Log::Error("audio: the mixer has no parameter '" + std::string(parameter) + "'");
    return std::nullopt;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups)
        if (g->Name.find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups)
        if (g->Name == name) return g.get();
    return nullptr;
}

}  // namespace hideout
