#pragma once
// Hunt disguise props, furniture ("mesh_prop_..."): armchair, floor lamp, bookcase, wooden
// chair, side table, fridge, washing machine, grandfather clock. Designed at their size in the
// game (heights 1.6 to 3.4, the table of docs/models.md) and stored at 1 / BonusMapObjectScale
// of it, standing on y = 0, front towards +Z.
namespace hideout {

class MeshLibrary;

class FurnitureMeshes {
public:
    static void RegisterAll(MeshLibrary& library);
};

}  // namespace hideout
