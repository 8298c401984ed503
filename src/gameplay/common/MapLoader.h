#pragma once
// Builds a map from its description: the scene objects (mesh renderers with colour materials,
// colliders on their layers), the lights, the sky and fog defaults, and the navigation mesh
// (NavWorld::Build, found in the mesh cache when the geometry is unchanged). Everything hangs under
// one root object carrying a LoadedMap, which keeps the named points for game code.
//
//     MapLoader::RegisterScene(world, 90, "sandbox");   // scene 90 builds assets/maps/sandbox.json
//     world.GetScenes().LoadSceneAsync(90);
//
// A map that cannot be read builds nothing: its problems are in the log, naming file and field.
// An off-mesh link whose end has no walkable mesh near it is reported the same way once the mesh
// is built (the link would never be used).
#include <optional>
#include <string>

#include "gameplay/common/MapDescription.h"
#include "gameplay/common/MapReader.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavGeometry.h"

namespace hideout {

class GameObject;
class World;

class MapLoader {
public:
    // The resource name of a map: "maps/<mapName>" (".json" is added by the resources).
    static std::string ResourceName(const std::string& mapName) { return "maps/" + mapName; }

    // Reads and checks assets/maps/<mapName>.json through the world's resources; `sections` reads
    // the keys a game mode adds (see MapReader).
    static std::optional<MapDescription> Read(World& world, const std::string& mapName,
                                              const MapSections* sections = nullptr);
    // Builds the map into the scene being built (or the active scene); the root, or null when the
    // navigation mesh could not be built (error line).
    static GameObject* Build(World& world, const MapDescription& map);
    // Read, then Build; null when either fails.
    static GameObject* Load(World& world, const std::string& mapName);
    // The navigation input of a map: floors, ramps and walkable boxes as surfaces, walls and
    // obstacle boxes and cylinders as obstacles, and the links.
    static NavGeometry Navigation(const MapDescription& map);
    // A scene builder that loads the map.
    static SceneBuilder SceneBuilderFor(std::string mapName);
    // Registers scene `buildIndex` (named after the map) to load the map.
    static void RegisterScene(World& world, int buildIndex, const std::string& mapName);
};

}  // namespace hideout
