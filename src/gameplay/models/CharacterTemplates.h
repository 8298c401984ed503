#pragma once
// The character model templates (pools 2, 3, 4 and the baby body, 23): a PlayerModelControllerZuro
// on a rig built by a body style, with the parts every character needs:
//   ExtraPos   [0] carry point on the upper back (about 2.3 above the feet, items stack backwards),
//              [1] muzzle of the one-handed gun, [2] muzzle of the two-handed guns (both on the hand)
//   weapons    one entry per gun Id: 0 Stun Pistol, 1 Foam Blaster (blaster and drum), 2 Freeze Ray
//   hammer     the Hunt seeker's mallet (any skin can be the seeker)
//   accessories the style's skinObject list (docs/models.md), all off in the template
//   the see-through material and the animator of the style's clips
// The baby body has only its body and two accessories.
#include <string>
#include <vector>

#include "gameplay/models/ModelRig.h"
#include "platform/core/Object.h"

namespace hideout {

class GameObject;
class MaterialTable;
class PlayerModelControllerZuro;
class World;

// What a body style provides to the common template.
struct CharacterStyle {
    std::string TemplateName;
    std::string ClipStyle;  // "Humanoid" or "Stout"
    ModelRig::Joints Joints;
    // Carry point in Body's space.
    Vector3 CarryPoint{0.f, 1.2f, -0.7f};
    bool WithWeapons = true;
    void (*BuildBody)(ModelRig& rig, MaterialTable& materials) = nullptr;
    std::vector<Handle<GameObject>> (*BuildAccessories)(ModelRig& rig, MaterialTable& materials) = nullptr;
};

class CharacterTemplates {
public:
    static GameObject* Blocky(World& world);
    static GameObject* Bean(World& world);
    static GameObject* Critter(World& world);
    static GameObject* Baby(World& world);

    static GameObject* Build(World& world, const CharacterStyle& style);

private:
    static void AddWeapons(ModelRig& rig, MaterialTable& materials, PlayerModelControllerZuro& model);
};

}  // namespace hideout
