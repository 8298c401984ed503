#pragma once
// The templates this library provides, by registry name (assets/data/pools.json names them):
//   CharacterBlocky, CharacterBean, CharacterCritter, CharacterBaby   character models (2, 3, 4, 23)
//   BoxModel                                                          every box and disguise prop (9)
//   MonsterJellyBlob, MonsterClankBot, MonsterScarecrow, MonsterHowler, MonsterFrostYeti  (15-19)
//   SpawnEffect, PickUpEffect                                         effects that return themselves (25, 26)
//   Afterimage                                                        afterimage shadows (27)
//   Spare                                                             a harmless placeholder (24)
#include <string>
#include <vector>

namespace hideout {

class GameObject;
class PrefabRegistry;
class World;

class ModelPrefabs {
public:
    static void RegisterAll(PrefabRegistry& registry);
    static std::vector<std::string> Names();

    static GameObject* BoxModel(World& world);
    static GameObject* SpawnEffect(World& world);
    static GameObject* PickUpEffect(World& world);
    static GameObject* Afterimage(World& world);
    static GameObject* Spare(World& world);
};

}  // namespace hideout
