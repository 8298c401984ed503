#pragma once
// Builds a Survival map (scenes 1 to 5, assets/maps/<scene>.json): the shared map (MapLoader:
// ground, streets, obstacles on "MapCollider", lights, sky, the navigation mesh from its cache),
// then the gates of the start pen (each a moving leaf with its solid collider and the cylinders it
// carves out of the navigation mesh while it stands), the drop-off points of both kinds (their
// trigger on layer 8, their look, solid core and carved footprint, their slots) and the
// MapControllerZuro on the map's root with the point lists. The map is checked first
// (SurvivalMapValidator) and again against its mode rows when it registers. A map that cannot be
// read or breaks a rule is not kept: every problem is an error line naming the file and the point,
// and the program is asked to stop with the bad-data exit code (4).
//
//   SurvivalMapLoader::RegisterScenes(world);   // scenes 1 to 5 build assets/maps/1.json ...
//   world.GetScenes().LoadSceneAsync(mode.MapId);
#include <string>
#include <vector>

#include "gameplay/survival/SurvivalMapDescription.h"

namespace hideout {

class MapControllerZuro;
class World;

class SurvivalMapLoader {
public:
    static constexpr int FirstScene = 1;
    static constexpr int LastScene = 5;
    // The cylinders a gate leaf carves: this radius, this far apart at most (metres).
    static constexpr float GateCutRadius = 0.45f;
    static constexpr float GateCutSpacing = 0.9f;

    // Scenes 1 to 5, each building the map file of its own number.
    static void RegisterScenes(World& world);
    // Reads, checks and builds the map into the scene being built (or the active scene). Null when
    // it is refused; the program is then asked to quit with exit code 4.
    static MapControllerZuro* Load(World& world, int sceneId, const std::string& mapName);
    // Checks and builds a map already read. Problems go to `problems` when given (the caller
    // decides), else they stop the program as in Load. Null when there is any.
    static MapControllerZuro* Build(World& world, const SurvivalMapDescription& map, int sceneId,
                                    std::vector<std::string>* problems = nullptr);
};

}  // namespace hideout
