#pragma once
// The blocky body style (pool 2, skin type Blocky): a boxy little robot kid with a screen for a
// face. Material slots: 0 the shell (head, torso, arms), 1 the trim (chest panel, belt, gloves,
// legs, ear bolts). The face screen, the glowing eyes and the shoes keep their own materials.
//
// Accessories (skinObject index): 0 cap, 1 knight helmet, 2 pirate hat, 3 racing visor,
// 4 horned helmet, 5 ninja headband, 6 crown, 7 pumpkin head, 8 backpack.
#include <vector>

#include "gameplay/models/ModelRig.h"

namespace hideout {

class MaterialTable;

class BlockBody {
public:
    static ModelRig::Joints Joints();
    static void Build(ModelRig& rig, MaterialTable& materials);
    static std::vector<Handle<GameObject>> Accessories(ModelRig& rig, MaterialTable& materials);
};

}  // namespace hideout
