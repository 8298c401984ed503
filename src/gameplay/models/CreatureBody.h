#pragma once
// The round creature body style (pool 4, skin type Critter): a chubby round critter with a big
// head, pointed ears and a belly patch; and the small baby body (pool 23), about 1.6 tall.
// Creature slots: 0 the fur (head, body, ears, limbs), 1 the second colour (belly, inner ears,
// paws). Baby slots: 0 the onesie, 1 its trim and booties. Faces and skin keep their own
// materials.
//
// Creature accessories (skinObject index): 0 leaf sprout, 1 lightning tail, 2 moss cape,
// 3 fin crest, 4 flame tail, 5 snow earmuffs, 6 shadow wisps, 7 star antenna.
// Baby accessories: 0 pacifier, 1 bonnet.
#include <vector>

#include "gameplay/models/ModelRig.h"

namespace hideout {

class MaterialTable;

class CreatureBody {
public:
    static ModelRig::Joints Joints();
    static void Build(ModelRig& rig, MaterialTable& materials);
    static std::vector<Handle<GameObject>> Accessories(ModelRig& rig, MaterialTable& materials);

    // The baby: the creature's joints at 0.57 scale.
    static ModelRig::Joints BabyJoints();
    static void BuildBaby(ModelRig& rig, MaterialTable& materials);
    static std::vector<Handle<GameObject>> BabyAccessories(ModelRig& rig, MaterialTable& materials);
};

}  // namespace hideout
