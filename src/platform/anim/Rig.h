#pragma once
// The rig convention of every animated model: a root object (the Animator's, feet on the ground
// at y = 0, facing +Z) with named part objects below it. Clips move these parts by name, so any
// model that follows the convention can use the standard clips.
//
//   <root>                 the Animator; the controller moves the whole object
//   └─ Body                hip joint, HipHeight above the feet; the torso hangs above it
//      ├─ Head             neck joint at the top of the torso
//      ├─ ArmL, ArmR       shoulder joints (ArmL at -X, ArmR at +X); arms hang down -Y
//      │  └─ Weapon        (under ArmR) the hand: the held item points along +Z
//      └─ LegL, LegR       hip joints either side of Body's origin; legs hang down -Y
//
// Rotations are about the joints: a negative pitch swings an arm or leg forward (an arm at
// pitch -90 points straight ahead), a positive pitch on Body leans the torso forward. Meshes go
// on children of the parts (so the joints stay where they are), never on the parts themselves.
// A missing part is simply not animated (a monster without a Weapon).
#include <string>

#include "platform/core/MathTypes.h"

namespace hideout {

class GameObject;
class Transform;
class World;

// Joint placement of a body style, metres.
struct RigProportions {
    float HipHeight = 1.1f;     // Body above the feet
    float TorsoHeight = 0.95f;  // hip to neck
    float TorsoWidth = 0.85f;
    float HeadSize = 0.75f;
    float ShoulderDrop = 0.1f;  // shoulders below the neck
    float ArmLength = 0.8f;
    float ArmThickness = 0.24f;
    float LegSpacing = 0.22f;  // each hip joint from the centre
    float LegThickness = 0.3f;
    // Feet to the top of the head.
    float Height() const { return HipHeight + TorsoHeight + HeadSize; }
};

struct RigLook {
    std::string Style = "Humanoid";  // "Humanoid", "Stout" or "Monster"
    Color Skin = Color::Hex(0xF2C9A0);
    Color Top = Color::Hex(0x3E7CC9);
    Color Bottom = Color::Hex(0x2F3A4F);
    Color Accent = Color::Hex(0xF2B33D);
    bool WithWeapon = false;
};

class Rig {
public:
    static constexpr const char* Body = "Body";
    static constexpr const char* Head = "Head";
    static constexpr const char* ArmL = "ArmL";
    static constexpr const char* ArmR = "ArmR";
    static constexpr const char* LegL = "LegL";
    static constexpr const char* LegR = "LegR";
    static constexpr const char* Weapon = "Weapon";

    // Proportions of the standard body styles (about 2.8 m tall); Humanoid for unknown names.
    static RigProportions ProportionsOf(const std::string& style);

    // A model made of boxes that follows the convention (placeholder bodies, tests, benchmarks).
    // Meshes are shared by every model of a style, so a crowd of them draws in a few batches.
    static GameObject* Build(World& world, const RigLook& look, Transform* parent = nullptr);
    // The same as a template for the object pool.
    static GameObject* BuildTemplate(World& world, const RigLook& look);

private:
    static void AddParts(World& world, GameObject& root, const RigLook& look);
};

}  // namespace hideout
