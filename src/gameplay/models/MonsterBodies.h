#pragma once
// The five monster looks (pools 15 to 19), built on the monster rig: Body about 1 above the
// feet, long arms, about 2.9 tall. Every part keeps its own material (monsters are not dressed).
//   Jelly Blob  a wobbling lime slime with goggling eyes and pseudopod arms (one slam)
//   Clank Bot   a rusty factory robot with one glowing eye and pincer claws (claw or slam)
//   Scarecrow   a pumpkin-headed straw man in a patched shirt with a scythe (one swipe)
//   Howler      a shaggy indigo night beast with glowing eyes and claws (swipe or pounce)
//   Frost Yeti  a white shaggy yeti with a blue face and ice crystals (slam or ice breath)
#include "gameplay/models/ModelRig.h"

namespace hideout {

class MaterialTable;

class MonsterBodies {
public:
    static ModelRig::Joints Joints();
    static void JellyBlob(ModelRig& rig, MaterialTable& materials);
    static void ClankBot(ModelRig& rig, MaterialTable& materials);
    static void Scarecrow(ModelRig& rig, MaterialTable& materials);
    static void Howler(ModelRig& rig, MaterialTable& materials);
    static void FrostYeti(ModelRig& rig, MaterialTable& materials);
};

}  // namespace hideout
