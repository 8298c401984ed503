/*
 * Builds the templates for the Hunt's room props and pick-up items and registers them by name,
 * together with the bots' templates from HuntBotPrefabs. Registration stores the builder
 * functions, which make a template in the world they are given. Each builder assembles the
 * colliders and parts first and then adds the controller that runs them.
 */
#include "gameplay/hunt/HuntPrefabs.h"

#include "gameplay/common/WorldMarkers.h"
#include "gameplay/common/WorldTutorialControllerZuro.h"
#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/hunt/HuntBotPrefabs.h"
#include "gameplay/hunt/ItemControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"

namespace hideout {

namespace {

// A gift box about 1.3 m across with a ribbon cross and a bow, standing on y = 0; its lid (the
// face with the bow) points along +Z, so the tip as it lands turns the bow up.
std::shared_ptr<Mesh> GiftMesh() {
    const Color gold = Color::Hex(0xFFC83D), ribbon = Color::Hex(0xD6336C), bow = Color::Hex(0xF06595);
    MeshKit kit;
    // Centred at half its height, so the box fills y 0 to 1.2 and stands on the floor.
    kit.Box({1.2f, 1.2f, 1.2f}, gold, {0.f, 0.6f, 0.f});
    // The lid fills z 0.49 to 0.67, past the body's front at 0.6, and is 0.04 wider on each side,
    // so it shows as a rim.
    kit.Box({1.28f, 1.28f, 0.18f}, Shade(gold, 1.12f), {0.f, 0.6f, 0.58f});  // the lid
    kit.Box({0.22f, 1.24f, 1.32f}, ribbon, {0.f, 0.6f, 0.f});
    kit.Box({1.24f, 0.22f, 1.32f}, ribbon, {0.f, 0.6f, 0.f});
    kit.Ball(0.2f, bow, {0.f, 0.6f, 0.78f});
    kit.Ball(0.22f, bow, {-0.22f, 0.72f, 0.74f}, {1.f, 0.6f, 0.6f});
    kit.Ball(0.22f, bow, {0.22f, 0.72f, 0.74f}, {1.f, 0.6f, 0.6f});
    return kit.Build("mesh_hunt_item");
}

// Golden twinkles rising round the item as it lands.
ParticleSettings LandingSparkle() {
    ParticleSettings s = ParticlePresets::StarPop();
    // Keeps the burst from starting as soon as the item appears; the item controller receives the
    // system through its effect list.
    s.PlayOnAwake = false;
    s.StartColor = {Color::Hex(0xFFE066), Color::Hex(0xFFF3BF)};
    s.Radius = 0.9f;
    return s;
}

}  // namespace

void HuntPrefabs::RegisterAll(PrefabRegistry& registry) {
    registry.Register("RoomProp", &HuntPrefabs::RoomProp);
    registry.Register("HuntItem", &HuntPrefabs::HuntItem);
    HuntBotPrefabs::RegisterAll(registry);
}

std::vector<std::string> HuntPrefabs::Names() {
    // Must list the same names as RegisterAll, so a new template has to be added in both places.
    std::vector<std::string> names{"RoomProp", "HuntItem"};
    // The loop keeps the returned vector alive until it ends, so its strings can be moved out.
    for (std::string& bot : HuntBotPrefabs::Names()) names.push_back(std::move(bot));
    return names;
}

GameObject* HuntPrefabs::RoomProp(World& world) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate("RoomProp");
    root->SetLayer(GameLayers::Collector);
    // The centre at half the height puts the capsule between y 0 and 3.2, with the root at the
    // prop's foot.
    root->AddComponent<CapsuleCollider>(Vector3{0.f, PropHeight * 0.5f, 0.f}, PropRadius, PropHeight);
    auto* obstacle = root->AddComponent<NavMeshObstacle>();
    // At 0.7 this is slightly narrower than the 0.8 capsule, so the hole in the mesh ends inside
    // the collider's edge.
    obstacle->Radius = PropObstacleRadius;
    obstacle->Height = PropHeight;
    obstacle->Center = {0.f, PropHeight * 0.5f, 0.f};
    obstacle->CarveOnlyStationary = false;  // props are placed, not walked: carve where they land
    root->AddComponent<BaseObjectControllerZuro>();
    return root;
}

GameObject* HuntPrefabs::HuntItem(World& world) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate("HuntItem");
    root->SetLayer(GameLayers::Item);
    // Centred 1 m up with radius 1.3, the sphere reaches from below the floor to y 2.3. As a
    // trigger it reports a touch without blocking the way.
    auto* trigger = root->AddComponent<SphereCollider>(Vector3{0.f, 1.f, 0.f}, ItemTriggerRadius);
    trigger->SetTrigger(true);

    // The tip turns about the box's bottom edge in front, so it stays on the floor.
    GameObject* cube = world.CreateGameObject("Cube", &root->transform);
    // The model hangs under the cube, while the trigger, sparkle and hint belong to the root, so
    // turning the cube tips the gift alone.
    GameObject* model = world.CreateGameObject("Model", &cube->transform);
    auto* renderer = model->AddComponent<MeshRenderer>(GiftMesh(), MaterialTable::Of(world).Get("mat_hunt_item"));

    GameObject* sparkle = world.CreateGameObject("Sparkle", &root->transform);
    sparkle->transform.SetLocalPosition({0.f, 0.6f, 0.f});
    auto* fx = sparkle->AddComponent<ParticleSystem>(LandingSparkle());

    WorldTutorialControllerZuro* hint = WorldMarkers::Hint(world, &root->transform, 0.5f);
    // Clear of the gift, whose body ends at about 1.2.
    hint->GetTransform().SetLocalPosition({0.f, 2.2f, 0.f});
    hint->tutorialText->SetText(ItemHint);

    auto* item = root->AddComponent<ItemControllerZuro>();
    item->SetRecycleTime(18.f);
    item->effect = {fx};
    item->itemRenderer = renderer;
    item->itemCollider = trigger;
    item->cube = cube;
    item->tutorial = &hint->GetGameObject();
    return root;
}

}  // namespace hideout
