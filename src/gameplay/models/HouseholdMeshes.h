#pragma once
// Hunt disguise props, household things ("mesh_prop_..."): potted plant, toy chest, giant teddy,
// barrel, box stack, wastebin, globe stand, laundry basket. Same rules as FurnitureMeshes.
#include <memory>

#include "platform/render/Mesh.h"

namespace hideout {

class MeshKit;
class MeshLibrary;

class HouseholdMeshes {
public:
    static void RegisterAll(MeshLibrary& library);
    // A design in game metres, stored at 1 / BonusMapObjectScale (shared with FurnitureMeshes).
    static std::shared_ptr<Mesh> Stored(const MeshKit& design);
};

}  // namespace hideout
