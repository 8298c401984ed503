#pragma once
// The meshes Survival makes in code, each a low-poly merge of coloured primitives (vertex colours
// under a white material):
//   - the pick-up items, one unit across and centred (their colliders are centred too): a beach
//     ball, a battery, a pumpkin, a gift, a lantern;
//   - the gates by style, a leaf reaching from its hinge along +x (Rotate gates) or centred on its
//     origin (Move gates), standing on y = 0;
//   - the drop-off points by style, in the shape of DropOffShape (towers round a pole, racks of
//     five shelves open to +z);
//   - the guide arrow, flat, pointing along +z.
#include <memory>
#include <string>

#include "gameplay/survival/SurvivalMapDescription.h"
#include "platform/render/Mesh.h"

namespace hideout {

enum class ItemLook { Ball, Battery, Pumpkin, Gift, Lantern };

class SurvivalMeshes {
public:
    static std::shared_ptr<Mesh> Item(ItemLook look);
    // `rotating`: the leaf reaches from x = 0 to x = width (else it is centred on x = 0).
    static std::shared_ptr<Mesh> Gate(const SurvivalGateDescription& gate, bool rotating);
    static std::shared_ptr<Mesh> DropOff(const SurvivalDropOffDescription& point);
    static std::shared_ptr<Mesh> GuideArrow();
};

}  // namespace hideout
