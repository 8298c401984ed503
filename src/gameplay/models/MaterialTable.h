#pragma once
// The game's materials by name (assets/data/materials.json): texture-free colour materials for
// skins, boxes, props, monsters and the fixed parts of the models, plus the see-through and
// afterimage looks. Catalogue rows name them ("mat_skin_mint").
//
//   {"Materials": {
//     "mat_skin_mint": {"BaseColor": [0.45, 0.88, 0.66, 1]},
//     "mat_face_screen": {"BaseColor": [0.08, 0.1, 0.14, 1], "Emission": [0.1, 0.5, 0.6]},
//     "mat_see_through": {"BaseColor": [1, 1, 1, 0.35], "Transparent": true}
//   }}
//
// Fields: BaseColor (required, [r, g, b, a]), Emission ([r, g, b], default none), Lit (default
// true), Transparent, DoubleSided, Additive (default false). Every name gives one shared material
// for the world, so renderers of the same skin draw together. A name the table lacks gets an
// error line (once) and a bright magenta stand-in, so the mistake shows.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace hideout {

class MaterialTable : public WorldService {
public:
    static constexpr const char* ResourceName = "data/materials";

    // The table is read from the world's asset folder on first use.
    explicit MaterialTable(World& world);
    static MaterialTable& Of(World& world) { return world.Service<MaterialTable>(); }

    // Materials of a document; none with the problems in `errors` (also logged).
    static std::optional<std::map<std::string, std::shared_ptr<Material>>> Parse(
        std::string_view text, std::vector<std::string>& errors, const std::string& source = "materials.json");
    // Replaces the table (tests, tools).
    void SetMaterials(std::map<std::string, std::shared_ptr<Material>> materials);

    bool Has(const std::string& name);
    // The shared material of that name, or the stand-in (never null).
    std::shared_ptr<Material> Get(const std::string& name);
    std::vector<std::string> Names();
    // Problems found when the file was read.
    const std::vector<std::string>& LoadErrors() const { return loadErrors; }

private:
    void EnsureLoaded();

    World& world;
    bool loaded = false;
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::string, bool> reported;
    std::shared_ptr<Material> missing;
    std::vector<std::string> loadErrors;
};

}  // namespace hideout
