/*
 * Assembles Survival's game objects in code and wires their parts together. Items, collector bots
 * and monsters are built as world templates by functions that RegisterAll files under a name,
 * while the player is built directly as an ordinary object. The items go through one shared
 * builder driven by a small spec, and the player and collector bots share the helper that adds
 * their body, effects and labels. Controllers hold plain pointers to these parts, so a part must
 * be created before the field that refers to it is set.
 */
#include "gameplay/survival/SurvivalPrefabs.h"

#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/common/WorldMarkers.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "gameplay/survival/ArrowControllerZuro.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/MagnetControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "gameplay/survival/SurvivalMeshes.h"
#include "gameplay/survival/SurvivalWeaponPrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"

namespace hideout {

namespace {

// Filled by position in the Item functions below, so reordering the fields would change what those
// lists mean. Trailing fields that are left out take the defaults given here.
struct ItemSpec {
    const char* Name;
    ItemLook Look;
    // Becomes the root's uniform scale, and is also copied to the item's controller.
    float Size;
    bool Round;            // a ball collider, else a box
    // Not read for round items. The root's scale applies on top: the battery's 0.96 height at size
    // 0.8 comes to 0.768.
    Vector3 BoxSize{1.f};  // in the mesh's unit space
    const char* Material = "mat_survival_item";
};

GameObject* BuildItem(World& world, const ItemSpec& spec) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate(spec.Name);
    root->SetLayer(GameLayers::Item);
    // The cast gives both branches of the ternary the common type Collider*; the two pointer types
    // would not combine by themselves.
    Collider* collider = spec.Round ? static_cast<Collider*>(root->AddComponent<SphereCollider>(Vector3{0.f}, 0.5f))
                                    : root->AddComponent<BoxCollider>(Vector3{0.f}, spec.BoxSize);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(0.5f);
    body->SetFriction(0.9f);
    body->SetDrag(0.3f);
    body->SetAngularDrag(0.9f);
    // The mesh sits on a child, apart from the collider and the rigidbody on the root.
    GameObject* model = world.CreateGameObject("Model", &root->transform);
    model->AddComponent<MeshRenderer>(SurvivalMeshes::Item(spec.Look), MaterialTable::Of(world).Get(spec.Material));
    auto* item = root->AddComponent<PickUpItemControllerZuro>();
    item->rigi = body;
    item->collider = collider;
    item->size = spec.Size;
    // Scaling the root makes the collider and the model child grow together, so both can be
    // described in unit space.
    root->transform.SetLocalScale(Vector3{spec.Size});
    return root;
}

// The speech bubble over a collector's head, hidden (scale 0) until it speaks.
void AddBubble(World& world, GameObject& root, CollectorControllerZuro& c) {
    // The bubble object carries both the position and the scale, so the label is made with no
    // offset of its own and is hidden or shown with its parent.
    GameObject* bubble = world.CreateGameObject("Bubble", &root.transform);
    bubble->transform.SetLocalPosition({0.f, 4.25f, 0.f});
    bubble->transform.SetLocalScale(Vector3{0.f});
    WorldText* text = WorldMarkers::NameLabel(world, bubble->transform, "", 0.f, 0.5f);
    text->TextColor = Color::Hex(0x2A2540);
    text->BackgroundColor = Color{1.f, 1.f, 1.f, 0.92f};
    text->OnTop = false;
    c.textBox = bubble;
    c.text = text;
    // Smaller than the speech bubble: the near camera preset puts the names close to the lens.
    c.playerName = WorldMarkers::NameLabel(world, root.transform, "", 3.4f, 0.3f);
}

// The parts every collector shares: layer, pick-up trigger, kinematic body, the struck capsule on
// a child, the model parent (under `turn` when given), the change-of-form puff.
GameObject* CollectorBody(World& world, GameObject& root, CollectorControllerZuro& c, GameObject* turn) {
    root.SetLayer(GameLayers::Collector);
    // A trigger reports overlaps without pushing anything, so the pick-up reach can be wider than
    // the solid body.
    root.AddComponent<SphereCollider>(Vector3{0.f, 1.f, 0.f}, SurvivalPrefabs::PickUpRadius)->SetTrigger(true);
    // Kinematic, so forces and collisions do not move the collector.
    root.AddComponent<Rigidbody>()->SetKinematic(true);
    // A separate object, so the solid capsule stays apart from the trigger on the root. It needs
    // its own SetLayer call, and its centre at half the height puts its foot at the root's y = 0.
    GameObject* capsule = world.CreateGameObject("Body", &root.transform);
    capsule->SetLayer(GameLayers::Collector);
    capsule->AddComponent<CapsuleCollider>(Vector3{0.f, SurvivalPrefabs::CapsuleHeight * 0.5f, 0.f},
                                           SurvivalPrefabs::CapsuleRadius, SurvivalPrefabs::CapsuleHeight);
    // The player passes its "Rotate" child, so turning that turns the model but not the colliders
    // or labels, which hang from the root. Bots pass null and their model hangs from the root too.
    GameObject* model = world.CreateGameObject("Model", &(turn ? turn->transform : root.transform));
    c.modelParent = model;
    GameObject* puff = world.CreateGameObject("ChangeForm", &root.transform);
    puff->transform.SetLocalPosition({0.f, 1.2f, 0.f});
    ParticleSettings smoke = ParticlePresets::SmokePuff();
    // Keeps the puff from going off as soon as the collector appears.
    smoke.PlayOnAwake = false;
    c.transformEffect = puff->AddComponent<ParticleSystem>(smoke);
    AddBubble(world, root, c);
    return model;
}

}  // namespace

void SurvivalPrefabs::RegisterAll(PrefabRegistry& registry) {
    // Each name here matches the one its builder gives the template and the one listed in Names,
    // so a new prefab has to be added in all three places. The player has no entry because it is
    // made through BuildPlayer.
    registry.Register("BotCollector", &SurvivalPrefabs::BotCollector);
    registry.Register("Monster", &SurvivalPrefabs::Monster);
    registry.Register("ItemBall", &SurvivalPrefabs::ItemBall);
    registry.Register("ItemBattery", &SurvivalPrefabs::ItemBattery);
    registry.Register("ItemPumpkin", &SurvivalPrefabs::ItemPumpkin);
    registry.Register("ItemGift", &SurvivalPrefabs::ItemGift);
    registry.Register("ItemLantern", &SurvivalPrefabs::ItemLantern);
    SurvivalWeaponPrefabs::RegisterAll(registry);
}

std::vector<std::string> SurvivalPrefabs::Names() {
    std::vector<std::string> names{"BotCollector", "Monster",  "ItemBall",   "ItemBattery",
                                   "ItemPumpkin",  "ItemGift", "ItemLantern"};
    // The weapon prefabs are appended here, just as RegisterAll passes the registry on to them.
    for (std::string& n : SurvivalWeaponPrefabs::Names()) names.push_back(std::move(n));
    return names;
}

GameObject* SurvivalPrefabs::ItemBall(World& world) {
    return BuildItem(world, {"ItemBall", ItemLook::Ball, 0.8f, true});
}

GameObject* SurvivalPrefabs::ItemBattery(World& world) {
    // The box follows the mesh: the band's radius of 0.31 gives the 0.62 width.
    return BuildItem(world, {"ItemBattery", ItemLook::Battery, 0.8f, false, {0.62f, 0.96f, 0.62f}});
}

GameObject* SurvivalPrefabs::ItemPumpkin(World& world) {
    return BuildItem(world, {"ItemPumpkin", ItemLook::Pumpkin, 0.85f, true});
}

GameObject* SurvivalPrefabs::ItemGift(World& world) {
    return BuildItem(world, {"ItemGift", ItemLook::Gift, 0.8f, false, {0.86f, 0.9f, 0.86f}});
}

GameObject* SurvivalPrefabs::ItemLantern(World& world) {
    // BoxSize has to be written out to reach Material, the last field, which replaces the default
    // item material.
    return BuildItem(world,
                     {"ItemLantern", ItemLook::Lantern, 0.8f, false, {0.62f, 0.96f, 0.62f}, "mat_survival_lantern"});
}

GameObject* SurvivalPrefabs::BotCollector(World& world) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate("BotCollector");
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->Speed = 8.f;
    agent->Acceleration = 24.f;
    agent->AngularSpeed = 720.f;
    auto* mover = root->AddComponent<BotMoveControllerZuro>();
    mover->WalkRadius = 8.f;  // wandering in the pen stays in the pen
    auto* bot = root->AddComponent<BotCollectorControllerZuro>();
    bot->moveController = mover;
    bot->seeRange = BotSeeRange;
    // Written as byte escapes, so the strings do not depend on the encoding the source file is
    // read with.
    bot->happyEmoji = {"\xF0\x9F\x98\x81", "\xF0\x9F\xA4\xA9", "\xF0\x9F\x91\x8D", "\xE2\x9D\xA4"};
    bot->sadEmoji = {"\xF0\x9F\x98\xB1", "\xF0\x9F\x98\xB0", "\xF0\x9F\x98\xA8", "\xF0\x9F\x98\xAD"};
    // Has to come after the bot component is added, because it fills in that component's fields.
    // It also sets the root's layer, which is why no SetLayer call appears here.
    CollectorBody(world, *root, *bot, nullptr);
    // The emoji above the head, hidden (scale 0) until shown.
    GameObject* icon = world.CreateGameObject("Emoji", &root->transform);
    // Placed above the speech bubble, which sits at 4.25.
    icon->transform.SetLocalPosition({0.f, 5.1f, 0.f});
    icon->transform.SetLocalScale(Vector3{0.f});
    WorldText* glyph = WorldMarkers::NameLabel(world, icon->transform, "", 0.f, 0.9f);
    glyph->Background = false;
    glyph->TextColor = Color::Hex(0xFFD23F);
    bot->emojiIcon = icon;
    bot->emojiRender = glyph;
    return root;
}

GameObject* SurvivalPrefabs::Monster(World& world) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate("Monster");
    root->SetLayer(GameLayers::Seeker);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->Speed = 6.f;
    agent->Acceleration = 20.f;
    agent->AngularSpeed = 540.f;
    // The same 0.8 as the capsule's radius below. Change them together, or the width used for
    // finding a path no longer fits the body.
    agent->Radius = 0.8f;
    auto* mover = root->AddComponent<BotMoveControllerZuro>();
    mover->WalkRadius = MonsterWalkRadius;
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* capsule = world.CreateGameObject("Body", &root->transform);
    capsule->SetLayer(GameLayers::Seeker);
    capsule->AddComponent<CapsuleCollider>(Vector3{0.f, CapsuleHeight * 0.5f, 0.f}, 0.8f, CapsuleHeight);
    auto* monster = root->AddComponent<BotSeekerControllerZuro>();
    monster->moveController = mover;
    monster->seeRange = MonsterSeeRange;
    monster->fastChaseRange = MonsterFastChaseRange;
    monster->attackRange = MonsterAttackRange;
    monster->chanceMoveToItem = MonsterChanceMoveToItem;
    // Left empty here; it is just the parent for a model.
    monster->modelParent = world.CreateGameObject("Model", &root->transform);
    GameObject* stun = world.CreateGameObject("Stun", &root->transform);
    stun->transform.SetLocalPosition({0.f, 3.4f, 0.f});
    ParticleSettings stars = ParticlePresets::StarPop();
    stars.PlayOnAwake = false;
    // The stars repeat until stopped, and with PlayOnAwake off they wait to be started.
    stars.Looping = true;
    monster->stunEffect = stun->AddComponent<ParticleSystem>(stars);
    return root;
}

PlayerControllerSurvivalZuro* SurvivalPrefabs::BuildPlayer(World& world, GameObject* cameraPivot) {
    GameLayers::Name();
    GameObject* root = world.CreateGameObject("Player");
    // This function does not switch the player back on, so the caller has to activate it when it
    // is ready.
    root->SetActive(false);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->AvoidancePriority = 0;   // bots give way to the player
    agent->UpdateRotation = false;  // the player turns its own part
    agent->Speed = 10.f;
    auto* player = root->AddComponent<PlayerControllerSurvivalZuro>();
    player->navMeshAgent = agent;
    // The pivot belongs to the caller and is stored as given.
    player->camFollowTarget = cameraPivot;
    GameObject* turn = world.CreateGameObject("Rotate", &root->transform);
    player->rotateObject = turn;
    // Needs both the player component, whose fields it fills, and `turn`, which becomes the
    // model's parent.
    CollectorBody(world, *root, *player, turn);

    GameObject* magnet = world.CreateGameObject("Magnet", &root->transform);
    // The magnet has a layer and a trigger of its own, so its wider or narrower reach stays
    // separate from the pick-up trigger on the root.
    magnet->SetLayer(GameLayers::PlayerSensor);
    magnet->AddComponent<SphereCollider>(Vector3{0.f, 1.f, 0.f}, MagnetRadius)->SetTrigger(true);
    player->extraCollectItemCollider = magnet->AddComponent<MagnetControllerZuro>();
    // The magnet, the guide arrow and the win camera each start switched off; the player keeps a
    // pointer to each so they can be turned on later.
    magnet->SetActive(false);

    GameObject* arrow = world.CreateGameObject("GuideArrow", &root->transform);
    arrow->AddComponent<MeshRenderer>(SurvivalMeshes::GuideArrow(), MaterialTable::Of(world).Get("mat_guide_arrow"));
    player->arrow = arrow->AddComponent<ArrowControllerZuro>();
    arrow->SetActive(false);

    // Hangs from the root and not from "Rotate", so it moves with the player but does not swing
    // round when the model turns.
    GameObject* win = world.CreateGameObject("WinCam", &root->transform);
    auto* cam = win->AddComponent<Camera>();
    cam->FieldOfView = 40.f;
    cam->Depth = 5.f;
    win->SetActive(false);
    player->winCam = win;
    SurvivalWeaponPrefabs::AddWeaponZone(world, *player);
    return player;
}

}  // namespace hideout
