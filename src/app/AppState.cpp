/*
 * Turns one snapshot of the audio system's state into an ordered JSON object, whose keys keep the
 * order in which they are written here. Output facts and groups come first, then the sources in
 * use, and last the switches of the SoundManager, if there is one.
 */
#include "app/AppState.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"

namespace hideout {

nlohmann::ordered_json AudioStateJson(World& world) {
    const AudioState s = world.Service<AudioSystem>().State();
    nlohmann::ordered_json j;
    j["output"] = s.Output;
    j["channels"] = s.Channels;
    j["hasListener"] = s.HasListener;
    nlohmann::ordered_json groups = nlohmann::ordered_json::object();
    for (const AudioGroupState& g : s.Groups) groups[g.Name] = {{"parameter", g.Parameter}, {"db", g.VolumeDb}};
    j["groups"] = std::move(groups);
    nlohmann::ordered_json playing = nlohmann::ordered_json::array();
    for (const AudioSourceState& src : s.Sources) {
        // Stopped sources are left out; a paused one stays and is told apart by its `paused`
        // value.
        if (!src.Playing && !src.Paused) continue;
        playing.push_back({{"clip", src.Clip},
                           {"group", src.Group},
                           {"object", src.Object},
                           {"loop", src.Loop},
                           {"paused", src.Paused},
                           {"time", src.Time}});
    }
    j["playing"] = std::move(playing);
    // Without a SoundManager both keys are absent rather than false, so a reader must allow for
    // that.
    if (const SoundManager* sound = SoundManager::Ins) {
        j["IsMusicOn"] = sound->IsMusicOn();
        j["IsSFXOn"] = sound->IsSFXOn();
    }
    return j;
}

}  // namespace hideout
