#pragma once
// The gun's pieces in a Survival match: the bullet templates of the three guns, by registry name
// (assets/data/pools.json names them: BulletStunPistol 20, BulletFoamBlaster 21, BulletFreezeRay
// 22), and the player's firing zone.
//
// A bullet is a trigger sphere of radius 0.3 on the bullet layer (12), swept (continuous), with a
// glowing ball and a trail on a child. The zone is a trigger sphere of WeaponZoneRadius on layer 13
// round the player's feet, with a flat disc on the ground that the zone tints.
#include <string>
#include <vector>

namespace hideout {

class GameObject;
class PlayerControllerSurvivalZuro;
class PrefabRegistry;
class World;

class SurvivalWeaponPrefabs {
public:
    static constexpr float BulletRadius = 0.3f;
    static constexpr float WeaponZoneRadius = 14.f;

    static void RegisterAll(PrefabRegistry& registry);
    static std::vector<std::string> Names();

    static GameObject* BulletStunPistol(World& world);
    static GameObject* BulletFoamBlaster(World& world);
    static GameObject* BulletFreezeRay(World& world);

    // Hangs the (hidden) firing zone under the player's root and gives it to the player.
    static void AddWeaponZone(World& world, PlayerControllerSurvivalZuro& player);
};

}  // namespace hideout
