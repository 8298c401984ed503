#pragma once
// Meshes by the names the catalogues use ("mesh_box_wooden_crate", "mesh_prop_armchair"), made
// in code from MeshBuilder primitives on first request and shared by every model that shows
// them. Each is one merged mesh with vertex colours (a map full of props draws in few batches),
// standing on y = 0 and facing +Z, authored small: boxes at 1 / BoxScale (6.5) of their size in
// the game, disguise props at 1 / BonusMapObjectScale (10).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace hideout {

class MeshLibrary {
public:
    using Builder = std::function<std::shared_ptr<Mesh>()>;

    // The game's meshes (boxes and props), for the whole process.
    static MeshLibrary& Standard();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;
    // Built on the first request; null with an error line for an unknown name.
    std::shared_ptr<Mesh> Get(const std::string& name);
    // The mesh of that name, registering `builder` first when the name is new (the model parts).
    std::shared_ptr<Mesh> GetOrBuild(const std::string& name, const Builder& builder);
    // GetOrBuild on the standard library: the one-line form the body builders use.
    static std::shared_ptr<Mesh> Cached(const std::string& name, const Builder& builder) {
        return Standard().GetOrBuild(name, builder);
    }

private:
    std::map<std::string, Builder> builders;
    std::map<std::string, std::shared_ptr<Mesh>> meshes;
};

}  // namespace hideout
