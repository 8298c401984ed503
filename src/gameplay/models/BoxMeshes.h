#pragma once
// The sixteen box skins of the Survival box form ("mesh_box_..."), designed at their size in the
// game (about 2.6 tall and 2.2 wide, enough to hide a crouching 2.8 character) and stored at
// 1 / BoxScale of it, standing on y = 0, front towards +Z.
namespace hideout {

class MeshLibrary;

class BoxMeshes {
public:
    static void RegisterAll(MeshLibrary& library);
};

}  // namespace hideout
