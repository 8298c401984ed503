#pragma once
// The monster model templates (pools 15 to 19): a BotModelControllerZuro on a monster rig
// (MonsterBodies) with the monster animator and, as extraEffect[0], the attack effect
// (ParticlePresets::Attack, tinted per monster) at the feet. Clank Bot, Howler and Frost Yeti
// have a second attack.
namespace hideout {

class GameObject;
class World;

class MonsterTemplates {
public:
    static GameObject* JellyBlob(World& world);
    static GameObject* ClankBot(World& world);
    static GameObject* Scarecrow(World& world);
    static GameObject* Howler(World& world);
    static GameObject* FrostYeti(World& world);
};

}  // namespace hideout
