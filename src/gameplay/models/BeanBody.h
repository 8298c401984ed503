#pragma once
// The bean-shaped body style (pool 3, skin type Bean): a round-topped bean on stubby legs with
// a wide visor and little mitten arms. Material slots: 0 the bean (body, arms, legs), 1 the
// visor. The visor's shine keeps its own material.
//
// Accessories (skinObject index): 0 cap, 1 backpack, 2 headphones, 3 flower, 4 top hat,
// 5 chef hat, 6 space helmet, 7 scarf.
#include <vector>

#include "gameplay/models/ModelRig.h"

namespace hideout {

class MaterialTable;

class BeanBody {
public:
    static ModelRig::Joints Joints();
    static void Build(ModelRig& rig, MaterialTable& materials);
    static std::vector<Handle<GameObject>> Accessories(ModelRig& rig, MaterialTable& materials);
};

}  // namespace hideout
