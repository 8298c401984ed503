#pragma once
// Builds the Hunt house (scene 6, assets/maps/6.json): the shared map (MapLoader: floors, walls,
// furniture, lights, sky, the navigation mesh from its cache), then one object per room at the
// room's centre carrying its RoomControllerZuro and its trigger volumes on layer 14, the overview
// camera (inactive until the match's set-up), and the MapControllerHuntZuro on the map's root with
// the point lists. Then the house is checked (HuntMapValidator). A map that cannot be read or
// breaks a rule is not kept: every problem is an error line naming the file and the point, and the
// program is asked to stop with the bad-data exit code (4).
//
//   HuntMapLoader::RegisterScene(world);              // scene 6 builds assets/maps/6.json
//   world.GetScenes().LoadSceneAsync(GameplayConstantZuro::BonusMapSceneId);
//   // ... MapControllerHuntZuro::Registered(world) is raised once the map is ready
#include <string>
#include <vector>

#include "data/GameplayConstantZuro.h"
#include "gameplay/hunt/HuntMapDescription.h"

namespace hideout {

class MapControllerHuntZuro;
class World;

class HuntMapLoader {
public:
    static constexpr const char* MapName = "6";
    // The overview camera draws over the follow camera while it is on.
    static constexpr float OverviewDepth = 10.f;

    static void RegisterScene(World& world, int buildIndex = GameplayConstantZuro::BonusMapSceneId,
                              const std::string& mapName = MapName);
    // Reads, builds and checks the map into the scene being built (or the active scene). Null when
    // it is refused; the program is then asked to quit with exit code 4.
    static MapControllerHuntZuro* Load(World& world, const std::string& mapName = MapName);
    // Builds and checks a map already read. Problems go to `problems` when given (the caller
    // decides), else they stop the program as in Load. Null when there is any.
    static MapControllerHuntZuro* Build(World& world, const HuntMapDescription& map,
                                        std::vector<std::string>* problems = nullptr);
};

}  // namespace hideout
