/*
 * Builds the Survival gun's pieces: the three bullet templates and the player's firing zone.
 * RegisterAll hands the registry one builder function per bullet name, and each builder only
 * supplies a BulletSpec to the shared BuildBullet, so the guns' bullets differ in looks alone and
 * share one hit volume and one component set. AddWeaponZone works differently: it makes ordinary
 * objects under an existing player and leaves the zone in the player's weaponZone field.
 */
#include "gameplay/survival/SurvivalWeaponPrefabs.h"

#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "gameplay/survival/BulletControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "gameplay/survival/WeaponZoneControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace hideout {

namespace {

// What varies from one bullet to the next. Size shapes only the visible ball; the trigger keeps
// BulletRadius whatever stands here.
struct BulletSpec {
    const char* Name;
    const char* Material;
    float Size;        // the ball's radius (m)
    Color TrailColor;  // at the bullet; it fades out along the trail
    float TrailWidth;  // m, at the bullet
};

GameObject* BuildBullet(World& world, const BulletSpec& spec) {
    GameLayers::Name();
    GameObject* root = world.CreateTemplate(spec.Name);
    root->SetLayer(GameLayers::Bullet);
    // The hit volume ignores spec.Size: the pistol's ball is drawn at 0.2 m but touches at 0.3 m,
    // while the foam ball fills its trigger exactly.
    auto* sphere = root->AddComponent<SphereCollider>(Vector3{0.f}, SurvivalWeaponPrefabs::BulletRadius);
    sphere->SetTrigger(true);
    sphere->SetContinuous(true);
    GameObject* ball = world.CreateGameObject("Ball", &root->transform);
    ball->AddComponent<MeshRenderer>(MeshBuilder::IcoSphere(spec.Size, 2), MaterialTable::Of(world).Get(spec.Material));
    GameObject* trailObject = world.CreateGameObject("Trail", &root->transform);
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->Time = 0.18f;
    trail->SetWidth(spec.TrailWidth, 0.f);
    // Both ends share the same red, green and blue and only alpha drops to 0, so the trail thins
    // out without shifting its hue.
    trail->Colors =
        Gradient::Between(spec.TrailColor, Color{spec.TrailColor.r, spec.TrailColor.g, spec.TrailColor.b, 0});
    trail->Additive = true;
    trail->MinVertexDistance = 0.2f;
    // The trail starts switched off in the template, so a bullet shows none until its object is
    // activated through trailRender.
    trailObject->SetActive(false);
    auto* bullet = root->AddComponent<BulletControllerZuro>();
    // The controller gets its trail and collider by direct assignment here, so a new bullet kind
    // built elsewhere must fill both fields too.
    bullet->trailRender = trail;
    bullet->collider = sphere;
    return root;
}

}  // namespace

// The names must match those in Names() and in the builders' specs; a bullet added to one place
// has to be added to the others.
void SurvivalWeaponPrefabs::RegisterAll(PrefabRegistry& registry) {
    registry.Register("BulletStunPistol", &SurvivalWeaponPrefabs::BulletStunPistol);
    registry.Register("BulletFoamBlaster", &SurvivalWeaponPrefabs::BulletFoamBlaster);
    registry.Register("BulletFreezeRay", &SurvivalWeaponPrefabs::BulletFreezeRay);
}

std::vector<std::string> SurvivalWeaponPrefabs::Names() {
    return {"BulletStunPistol", "BulletFoamBlaster", "BulletFreezeRay"};
}

GameObject* SurvivalWeaponPrefabs::BulletStunPistol(World& world) {
    return BuildBullet(world, {"BulletStunPistol", "mat_bullet_stun", 0.2f, Color{0.45f, 0.85f, 1.f, 0.9f}, 0.3f});
}

GameObject* SurvivalWeaponPrefabs::BulletFoamBlaster(World& world) {
    return BuildBullet(world, {"BulletFoamBlaster", "mat_bullet_foam", 0.3f, Color{1.f, 0.95f, 0.8f, 0.7f}, 0.45f});
}

GameObject* SurvivalWeaponPrefabs::BulletFreezeRay(World& world) {
    return BuildBullet(world, {"BulletFreezeRay", "mat_bullet_freeze", 0.24f, Color{0.7f, 0.95f, 1.f, 0.9f}, 0.5f});
}

// The zone follows the player because it is a child of the player's transform, and the disc
// follows the zone in turn.
void SurvivalWeaponPrefabs::AddWeaponZone(World& world, PlayerControllerSurvivalZuro& player) {
    GameLayers::Name();
    GameObject* zoneObject = world.CreateGameObject("WeaponZone", &player.GetTransform());
    zoneObject->SetLayer(GameLayers::PlayerSensor);
    // The sphere's centre is 1 m above the feet, so at ground level its cross-section is slightly
    // narrower than the disc: the square root of 14² - 1² is about 13.96 m.
    zoneObject->AddComponent<SphereCollider>(Vector3{0.f, 1.f, 0.f}, WeaponZoneRadius)->SetTrigger(true);
    GameObject* disc = world.CreateGameObject("Disc", &zoneObject->transform);
    disc->transform.SetLocalPosition({0.f, 0.12f, 0.f});
    // The disc uses the same WeaponZoneRadius as the trigger, so changing the constant resizes the
    // drawn area and the sensed area together.
    auto* marker = disc->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(WeaponZoneRadius, 0.02f, 64),
                                                    MaterialTable::Of(world).Get("mat_weapon_zone"));
    auto* zone = zoneObject->AddComponent<WeaponZoneControllerZuro>();
    zone->render = marker;
    zone->shootableColor = Color{0.2f, 0.9f, 0.3f, 0.35f};
    zone->notShootableColor = Color{0.9f, 0.2f, 0.2f, 0.25f};
    zoneObject->SetActive(false);
    player.weaponZone = zone;
}

}  // namespace hideout
