#include "gameplay/models/MaterialTable.h"

#include "platform/core/Log.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

MaterialTable::MaterialTable(World& w) : world(w) {
    missing = Material::Create(Color{1.f, 0.f, 1.f, 1.f});
    missing->Name = "missing material";
}

std::optional<std::map<std::string, std::shared_ptr<Material>>> MaterialTable::Parse(std::string_view text,
                                                                                     std::vector<std::string>& errors,
                                                                                     const std::string& source) {
    // New problems are added to `errors`; what the caller already had there is kept.
    auto doc = ParseJsonOrLog(text, source, {}, JsonShape::Any, &errors);
    if (!doc) return std::nullopt;
    JsonReader root(*doc, source);
    std::map<std::string, std::shared_ptr<Material>> out;
    if (root.Require("Materials")) {
        for (const auto& [name, entry] : root.Child("Materials").Members()) {
            entry.Require("BaseColor");
            auto m = Material::Create(entry.GetColor("BaseColor"), entry.GetBool("Lit", true));
            m->Name = name;
            m->EmissionColor = entry.GetColor("Emission", Color::Black());
            m->EmissionColor.a = 1.f;
            m->Transparent = entry.GetBool("Transparent", false);
            m->DoubleSided = entry.GetBool("DoubleSided", false);
            m->Additive = entry.GetBool("Additive", false);
            out[name] = std::move(m);
        }
    }
    // Checked after the loop, so a single bad entry rejects the whole document instead of giving a
    // partial table.
    if (!root.Ok()) {
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return std::nullopt;
    }
    return out;
}

// Marking the table loaded stops a later lookup from reading the file over it. Clearing `reported`
// lets names missing from the new table be logged again. Materials handed out earlier stay alive
// with their holders.
void MaterialTable::SetMaterials(std::map<std::string, std::shared_ptr<Material>> m) {
    materials = std::move(m);
    reported.clear();
    loaded = true;
}

void MaterialTable::EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    auto text = world.GetResources().LoadText(ResourceName);
    if (!text) {
        loadErrors.push_back(std::string("MaterialTable: the material table '") + ResourceName + "' is missing");
        Log::Error(loadErrors.back());
        return;
    }
    if (auto parsed = Parse(*text, loadErrors)) materials = std::move(*parsed);
}

bool MaterialTable::Has(const std::string& name) {
    EnsureLoaded();
    return materials.count(name) > 0;
}

std::shared_ptr<Material> MaterialTable::Get(const std::string& name) {
    EnsureLoaded();
    if (auto it = materials.find(name); it != materials.end()) return it->second;
    if (!reported[name]) {
        reported[name] = true;
        Log::Error("MaterialTable: no material named '" + name + "'");
    }
    return missing;
}

// The names come out sorted, since the table is a std::map.
std::vector<std::string> MaterialTable::Names() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [name, m] : materials) out.push_back(name);
    return out;
}

}  // namespace hideout
