/*
 * Turns the names in catalogue rows into meshes and materials and passes them to the models'
 * Setup. Both Dress overloads use Resolve for materials; the box one also needs a mesh and can
 * fail. CheckReferences walks the same names without dressing anything.
 */
#include "gameplay/models/ModelDresser.h"

#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshLibrary.h"
#include "platform/core/Log.h"

namespace hideout {

std::vector<std::shared_ptr<Material>> ModelDresser::Resolve(const std::vector<MaterialRef>& refs,
                                                             MaterialTable& materials) {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(refs.size());
    for (const MaterialRef& r : refs) out.push_back(materials.Get(r.Name));
    return out;
}

void ModelDresser::Dress(CharacterModelControllerZuro& model, const SkinDataZuro& skin, MaterialTable& materials) {
    model.Setup(Resolve(skin.Materials, materials), skin.TurnOnSkinObjects);
}

bool ModelDresser::Dress(BoxModelControllerZuro& model, const BoxDataZuro& box, MaterialTable& materials,
                         MeshLibrary& meshes) {
    // The mesh is looked up before Setup, so on failure the model is left as it was.
    std::shared_ptr<Mesh> mesh = meshes.Get(box.Mesh.Name);
    if (!mesh) {
        Log::Error("ModelDresser: '" + box.Name + "' names the mesh '" + box.Mesh.Name + "', which is not made");
        return false;
    }
    model.Setup(std::move(mesh), Resolve(box.Materials, materials));
    return true;
}

std::vector<std::string> ModelDresser::CheckReferences(const Catalogues& c, MaterialTable& materials,
                                                       const MeshLibrary& meshes) {
    std::vector<std::string> problems;
    // Asks Has rather than Get, which finds gaps without logging an error for each. Has may still
    // load the material table first.
    auto material = [&](const std::string& file, size_t row, const MaterialRef& ref) {
        if (!materials.Has(ref.Name))
            problems.push_back(file + " row " + std::to_string(row) + ": no material '" + ref.Name + "'");
    };
    if (c.SkinData)
        for (size_t i = 0; i < c.SkinData->Data.size(); ++i)
            for (const MaterialRef& ref : c.SkinData->Data[i].Materials) material("SkinDatabase", i, ref);
    // Serves both box-shaped catalogues. A catalogue that is not there is skipped, and row numbers
    // in the messages count from 0.
    auto boxes = [&](const std::shared_ptr<const BoxDatabaseZuro>& db, const std::string& file) {
        if (!db) return;
        for (size_t i = 0; i < db->Data.size(); ++i) {
            const BoxDataZuro& row = db->Data[i];
            for (const MaterialRef& ref : row.Materials) material(file, i, ref);
            // Only checks that the name is registered; no mesh is built, so a builder that returns
            // null is not noticed here.
            if (!meshes.Has(row.Mesh.Name))
                problems.push_back(file + " row " + std::to_string(i) + ": no mesh '" + row.Mesh.Name + "'");
        }
    };
    boxes(c.BoxData, "BoxDatabase");
    boxes(c.ObjectData, "ObjectDatabase");
    return problems;
}

}  // namespace hideout
