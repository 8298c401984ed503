#pragma once
// The Hunt's bots as pooled templates, by registry name (assets/data/pools.json names them), and
// the parts every Hunt character shares (the player is built from the same parts):
//   HiderBot   pool 5: HiderBotControllerZuro on a capsule (layer "Collector", radius 0.55,
//              height 3.2, so strike rays at 2.5 meet it), an agent, a carving obstacle for when
//              it stands, the mover, the name label, the chat bubble, the disguise puff, the
//              death sparkle and the booster arrow
//   SeekerBot  pool 6: SeekerBotControllerZuro on a capsule on layer "Seeker", an agent, the
//              mover, the name label, the chat bubble and the strike sparks
// Their editor values (speeds, sight, reach, the chance to flee) are set here.
#include <string>
#include <vector>

#include "platform/render/ParticleSettings.h"

namespace hideout {

class GameObject;
class HuntChatBubble;
class ParticleSystem;
class PrefabRegistry;
class Transform;
class World;
class WorldText;

class HuntBotPrefabs {
public:
    static constexpr float CapsuleRadius = 0.55f, CapsuleHeight = 3.2f;
    static constexpr float AgentRadius = 0.5f, AgentHeight = 3.f;
    static constexpr float ObstacleRadius = 0.5f;
    static constexpr float NameHeight = 3.3f, BubbleHeight = 4.4f;
    // Editor values of the bots, tuned with `hideout sim` (docs/hunt.md has the figures): hiders
    // as quick as a hider player, the seeker bot slower than both, so a hider that keeps running
    // gets away, with a short sight and a short reach, so a still disguise is a fair chance.
    static constexpr float HiderSpeed = 9.f;  // m/s
    static constexpr float HiderRunChance = 0.5f;
    static constexpr float SeekerSpeed = 7.5f;  // m/s
    static constexpr float SeekerAttackRange = 2.5f;
    static constexpr float SeekerSeeRange = 10.f;

    static void RegisterAll(PrefabRegistry& registry);
    static std::vector<std::string> Names();

    static GameObject* HiderBot(World& world);
    static GameObject* SeekerBot(World& world);

    // What every Hunt character carries besides its controller: the solid capsule on `layer`
    // (on the root, where strikes find the controller), the model parent, the name label
    // (hidden) and the chat bubble.
    struct CharacterParts {
        GameObject* ModelParent = nullptr;
        WorldText* Name = nullptr;
        HuntChatBubble* Bubble = nullptr;
    };
    static CharacterParts AddCharacterParts(World& world, GameObject& root, int layer);
    // A particle effect on a child of `parent` that plays when told (not on waking).
    static ParticleSystem* Effect(World& world, Transform& parent, const std::string& name, ParticleSettings look,
                                  float height);
};

}  // namespace hideout
