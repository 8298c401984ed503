#pragma once
// The Hunt's pooled templates, by registry name (assets/data/pools.json names them):
//   RoomProp   a room prop (pool 7): a BaseObjectControllerZuro with the capsule a strike meets
//              (layer "Collector", radius 0.8, height 3.2) and a carving obstacle (radius 0.7);
//              its look is the disguise object's box model, put on by Setup
//   HuntItem   the pick-up item (pool 8): a glowing gift with its trigger (layer Item), the
//              sparkle played as it lands and the hint a hider player sees
//   HiderBot, SeekerBot  the bots (pools 5 and 6, HuntBotPrefabs)
// Register them before the pool manager gets its settings:
//
//   HuntPrefabs::RegisterAll(PrefabRegistry::Of(world));
#include <string>
#include <vector>

namespace hideout {

class GameObject;
class PrefabRegistry;
class World;

class HuntPrefabs {
public:
    static constexpr float PropRadius = 0.8f, PropHeight = 3.2f, PropObstacleRadius = 0.7f;
    static constexpr float ItemTriggerRadius = 1.3f;
    // The hint over the item for a hider player.
    static constexpr const char* ItemHint = "Grab it: seekers go half blind!";

    static void RegisterAll(PrefabRegistry& registry);
    static std::vector<std::string> Names();

    static GameObject* RoomProp(World& world);
    static GameObject* HuntItem(World& world);
};

}  // namespace hideout
