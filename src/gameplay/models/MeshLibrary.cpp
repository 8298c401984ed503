/*
 * Maps names to builder functions and keeps each mesh after its first build, so later requests
 * share it. Registration only stores the function; Get does the building.
 */
#include "gameplay/models/MeshLibrary.h"

#include "gameplay/models/BoxMeshes.h"
#include "gameplay/models/FurnitureMeshes.h"
#include "gameplay/models/HouseholdMeshes.h"
#include "platform/core/Log.h"

namespace hideout {

MeshLibrary& MeshLibrary::Standard() {
    // The static is filled once, on the first call, and every caller gets that same library.
    static MeshLibrary library = [] {
        MeshLibrary l;
        BoxMeshes::RegisterAll(l);
        FurnitureMeshes::RegisterAll(l);
        HouseholdMeshes::RegisterAll(l);
        return l;
    }();
    return library;
}

void MeshLibrary::Register(const std::string& name, Builder builder) {
    builders[name] = std::move(builder);
    // Drops the mesh built by the old function, so the next Get runs the new one.
    meshes.erase(name);
}

bool MeshLibrary::Has(const std::string& name) const { return builders.count(name) > 0; }

std::vector<std::string> MeshLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, b] : builders) out.push_back(name);
    return out;
}

std::shared_ptr<Mesh> MeshLibrary::Get(const std::string& name) {
    if (auto it = meshes.find(name); it != meshes.end()) return it->second;
    auto b = builders.find(name);
    if (b == builders.end()) {
        Log::Error("MeshLibrary: no mesh named '" + name + "'");
        return nullptr;
    }
    std::shared_ptr<Mesh> mesh = b->second();
    if (mesh) mesh->SetName(name);
    // A null result is stored too, so a failing builder is not run again until its name is
    // registered anew.
    meshes[name] = mesh;
    return mesh;
}

std::shared_ptr<Mesh> MeshLibrary::GetOrBuild(const std::string& name, const Builder& builder) {
    // For a known name the passed builder is ignored.
    if (!Has(name)) Register(name, builder);
    return Get(name);
}

}  // namespace hideout
