#pragma once
// Dresses models from catalogue rows, resolving the rows' named references: a skin row's
// materials (MaterialTable) and accessories, a box or disguise-object row's mesh (MeshLibrary)
// and material. CheckReferences lists every reference of the catalogues the tables lack.
#include <memory>
#include <string>
#include <vector>

#include "data/Catalogues.h"
#include "platform/render/Material.h"

namespace hideout {

class BoxModelControllerZuro;
class CharacterModelControllerZuro;
class MaterialTable;
class MeshLibrary;

class ModelDresser {
public:
    // Setup(materials, TurnOnSkinObjects) with the row's materials. The row's Scale is the caller's
    // business (Survival and the shop apply it, Hunt does not).
    static void Dress(CharacterModelControllerZuro& model, const SkinDataZuro& skin, MaterialTable& materials);
    // Setup(mesh, materials); false (with an error line) when the row's mesh is unknown.
    static bool Dress(BoxModelControllerZuro& model, const BoxDataZuro& box, MaterialTable& materials,
                      MeshLibrary& meshes);

    static std::vector<std::shared_ptr<Material>> Resolve(const std::vector<MaterialRef>& refs,
                                                          MaterialTable& materials);
    // One message per material or mesh named by the skin, box and disguise-object catalogues
    // that the tables do not have.
    static std::vector<std::string> CheckReferences(const Catalogues& catalogues, MaterialTable& materials,
                                                    const MeshLibrary& meshes);
};

}  // namespace hideout
