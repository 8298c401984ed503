#pragma once
// The pooled templates of Survival, by registry name (assets/data/pools.json names them):
//   BotCollector (0), Monster (1), ItemBall, ItemBattery, ItemPumpkin, ItemGift, ItemLantern (10-14),
// the bullets (20-22, SurvivalWeaponPrefabs) and the player's collector with its firing zone, a scene object of the
// main scene (BuildPlayer).
//
// Sizes follow the shared scale: characters' capsules of radius 0.55 and height 3.2 from the feet
// on layer 6 (monsters' on layer 10), the collectors' pick-up trigger a sphere of 1 m at 1 m, the
// magnet's of 4 m, items 0.8 across (the pumpkin 0.85).
#include <string>
#include <vector>

namespace hideout {

class GameObject;
class PlayerControllerSurvivalZuro;
class PrefabRegistry;
class World;

class SurvivalPrefabs {
public:
    static constexpr float CapsuleRadius = 0.55f;
    static constexpr float CapsuleHeight = 3.2f;
    static constexpr float PickUpRadius = 1.f;
    static constexpr float MagnetRadius = 4.f;
    // The bots' and monsters' template values (metres; the chance of a roaming decision for an
    // item). Tuned with `hideout sim --mode survival` (docs/survival.md).
    static constexpr float BotSeeRange = 12.f;
    static constexpr float MonsterSeeRange = 16.f;
    static constexpr float MonsterFastChaseRange = 7.f;
    static constexpr float MonsterAttackRange = 2.2f;
    static constexpr float MonsterChanceMoveToItem = 0.45f;
    static constexpr float MonsterWalkRadius = 25.f;

    static void RegisterAll(PrefabRegistry& registry);
    static std::vector<std::string> Names();

    static GameObject* BotCollector(World& world);
    static GameObject* Monster(World& world);
    static GameObject* ItemBall(World& world);
    static GameObject* ItemBattery(World& world);
    static GameObject* ItemPumpkin(World& world);
    static GameObject* ItemGift(World& world);
    static GameObject* ItemLantern(World& world);

    // The player's collector in the scene being built, inactive until the mode is switched on.
    // `cameraPivot` is the follow camera's pivot (its forward is the stick's up).
    static PlayerControllerSurvivalZuro* BuildPlayer(World& world, GameObject* cameraPivot);
};

}  // namespace hideout
