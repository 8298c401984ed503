/*
 * Ties template names to the functions that build them. RegisterAll passes each row's name and
 * function pointer to the registry, and Names lists the same rows. A builder puts its components
 * on a template root in the given World and returns that root; the character and monster rows
 * point to builders in their own template classes.
 */
#include "gameplay/models/ModelPrefabs.h"

#include "gameplay/models/AutoRecycleObjectZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/CharacterTemplates.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MonsterTemplates.h"
#include "gameplay/models/PrefabRegistry.h"
#include "gameplay/models/ShadowObjectControllerZuro.h"
#include "platform/render/ParticlePresets.h"

namespace hideout {

namespace {

struct Entry {
    const char* Name;
    GameObject* (*Build)(World&);
};

// RegisterAll and Names both loop over this table, so one new row reaches both, in row order. The
// names are the ones assets/data/pools.json uses, so renaming a row means changing that file too.
const Entry kEntries[] = {
    {"CharacterBlocky", &CharacterTemplates::Blocky},
    {"CharacterBean", &CharacterTemplates::Bean},
    {"CharacterCritter", &CharacterTemplates::Critter},
    {"CharacterBaby", &CharacterTemplates::Baby},
    {"BoxModel", &ModelPrefabs::BoxModel},
    {"MonsterJellyBlob", &MonsterTemplates::JellyBlob},
    {"MonsterClankBot", &MonsterTemplates::ClankBot},
    {"MonsterScarecrow", &MonsterTemplates::Scarecrow},
    {"MonsterHowler", &MonsterTemplates::Howler},
    {"MonsterFrostYeti", &MonsterTemplates::FrostYeti},
    {"SpawnEffect", &ModelPrefabs::SpawnEffect},
    {"PickUpEffect", &ModelPrefabs::PickUpEffect},
    {"Afterimage", &ModelPrefabs::Afterimage},
    {"Spare", &ModelPrefabs::Spare},
};

}  // namespace

void ModelPrefabs::RegisterAll(PrefabRegistry& registry) {
    for (const Entry& e : kEntries) registry.Register(e.Name, e.Build);
}

std::vector<std::string> ModelPrefabs::Names() {
    std::vector<std::string> out;
    for (const Entry& e : kEntries) out.emplace_back(e.Name);
    return out;
}

GameObject* ModelPrefabs::BoxModel(World& world) {
    GameObject* root = world.CreateTemplate("BoxModel");
    // The renderer gets no mesh here and is switched off on the next line, so a fresh template
    // draws nothing. The controller receives this one renderer for both of its parts.
    auto* r = root->AddComponent<MeshRenderer>(nullptr, MaterialTable::Of(world).Get("mat_box_cardboard_box"));
    r->SetEnabled(false);
    root->AddComponent<BoxModelControllerZuro>()->SetParts(r, r);
    return root;
}

GameObject* ModelPrefabs::SpawnEffect(World& world) {
    GameObject* root = ParticlePresets::Spawn(world);
    root->AddComponent<AutoRecycleObjectZuro>(2.f);
    return root;
}

GameObject* ModelPrefabs::PickUpEffect(World& world) {
    GameObject* root = ParticlePresets::PickUp(world);
    root->AddComponent<AutoRecycleObjectZuro>(1.f);
    return root;
}

GameObject* ModelPrefabs::Afterimage(World& world) {
    GameObject* root = world.CreateTemplate("Afterimage");
    // As in BoxModel, a single renderer without a mesh fills both arguments of SetParts.
    auto* r = root->AddComponent<MeshRenderer>(nullptr, MaterialTable::Of(world).Get("mat_afterimage"));
    auto* shadow = root->AddComponent<ShadowObjectControllerZuro>();
    shadow->SetRecycleTime(0.3f);
    shadow->SetParts(r, r);
    return root;
}

GameObject* ModelPrefabs::Spare(World& world) {
    GameObject* root = world.CreateTemplate("Spare");
    root->AddComponent<PoolableObjectControllerZuro>();
    return root;
}

}  // namespace hideout
