/*
 * Assembles a character template as one object tree. Blocky, Bean, Critter and Baby each fill a
 * CharacterStyle with joints, a carry point and two build callbacks, then hand it to Build. Build
 * makes the rig, runs the body callback and then the accessory callback, puts the controller and
 * animator on the root, and returns that root. AddWeapons hangs the guns and the hammer on the
 * weapon part. Accessories, guns and hammer all leave here inactive.
 */
#include "gameplay/models/CharacterTemplates.h"

#include "gameplay/models/BeanBody.h"
#include "gameplay/models/BlockBody.h"
#include "gameplay/models/CreatureBody.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/WeaponMeshes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"

namespace hideout {

GameObject* CharacterTemplates::Build(World& world, const CharacterStyle& style) {
    MaterialTable& materials = MaterialTable::Of(world);
    ModelRig rig(world, style.TemplateName, style.Joints);
    // Both callbacks may be null: the rig then has no body meshes from a style, or the accessory
    // list stays empty.
    if (style.BuildBody) style.BuildBody(rig, materials);
    std::vector<Handle<GameObject>> accessories;
    if (style.BuildAccessories) accessories = style.BuildAccessories(rig, materials);
    for (const auto& a : accessories)
        if (a) a->SetActive(false);

    GameObject& root = rig.Root();
    auto* model = root.AddComponent<PlayerModelControllerZuro>();
    auto* animator = root.AddComponent<Animator>(ModelRig::CharacterController(style.ClipStyle));
    model->SetRender(&rig.Body());
    model->SetAnimator(animator);
    // The list is moved in its returned order, null handles included, so positions match the
    // style's accessory indices. The local vector must not be used after this.
    model->SetSkinObject(std::move(accessories));
    model->SetTransparentMat(materials.Get("mat_see_through"));

    GameObject& hand = rig.Part(Rig::Weapon);
    // The order is fixed by index, and all three points are added even for a style without
    // weapons.
    model->ExtraPos = {Handle<GameObject>(&rig.AddPoint(rig.Part(Rig::Body), "CarryPoint", style.CarryPoint)),
                       Handle<GameObject>(&rig.AddPoint(hand, "MuzzleOneHanded", WeaponMeshes::PistolMuzzle)),
                       Handle<GameObject>(&rig.AddPoint(hand, "MuzzleTwoHanded", WeaponMeshes::LongGunMuzzle))};
    if (style.WithWeapons) AddWeapons(rig, materials, *model);
    return &root;
}

void CharacterTemplates::AddWeapons(ModelRig& rig, MaterialTable& materials, PlayerModelControllerZuro& model) {
    GameObject& hand = rig.Part(Rig::Weapon);
    const auto look = materials.Get("mat_weapon");
    auto off = [](GameObject& g) -> Handle<GameObject> {
        g.SetActive(false);
        return Handle<GameObject>(&g);
    };

    GameObject& pistol = rig.AddObject(hand, "StunPistol", WeaponMeshes::StunPistol(), look);
    // The coil hangs on the pistol itself, so switching the pistol switches both. The drum below
    // is a sibling of the blaster and therefore needs its own handle in the equip list.
    rig.AddObject(pistol, "StunCoil", WeaponMeshes::StunCoil(), materials.Get("mat_weapon_glow_stun"));
    GameObject& blaster = rig.AddObject(hand, "FoamBlaster", WeaponMeshes::FoamBlaster(), look);
    GameObject& drum = rig.AddObject(hand, "FoamDrum", WeaponMeshes::FoamDrum(), look);
    GameObject& ray = rig.AddObject(hand, "FreezeRay", WeaponMeshes::FreezeRay(), look);
    rig.AddObject(ray, "FreezeCoils", WeaponMeshes::FreezeCoils(), materials.Get("mat_weapon_glow_ice"));
    model.SetWeaponEquipObjects({{{off(pistol)}}, {{off(blaster), off(drum)}}, {{off(ray)}}});

    GameObject& hammer = rig.AddObject(hand, "Hammer", WeaponMeshes::Hammer(), materials.Get("mat_hammer"));
    // Only the object is switched off; the controller receives its MeshRenderer, not a handle to
    // the object.
    hammer.SetActive(false);
    model.SetHammerRender(hammer.GetComponent<MeshRenderer>());
}

GameObject* CharacterTemplates::Blocky(World& world) {
    CharacterStyle s;
    s.TemplateName = "CharacterBlocky";
    s.ClipStyle = "Humanoid";
    s.Joints = BlockBody::Joints();
    s.CarryPoint = {0.f, 1.2f, -0.7f};
    s.BuildBody = &BlockBody::Build;
    s.BuildAccessories = &BlockBody::Accessories;
    return Build(world, s);
}

GameObject* CharacterTemplates::Bean(World& world) {
    CharacterStyle s;
    s.TemplateName = "CharacterBean";
    s.ClipStyle = "Stout";
    s.Joints = BeanBody::Joints();
    s.CarryPoint = {0.f, 1.5f, -1.f};
    s.BuildBody = &BeanBody::Build;
    s.BuildAccessories = &BeanBody::Accessories;
    return Build(world, s);
}

GameObject* CharacterTemplates::Critter(World& world) {
    CharacterStyle s;
    s.TemplateName = "CharacterCritter";
    s.ClipStyle = "Stout";
    s.Joints = CreatureBody::Joints();
    s.CarryPoint = {0.f, 1.5f, -1.f};
    s.BuildBody = &CreatureBody::Build;
    s.BuildAccessories = &CreatureBody::Accessories;
    return Build(world, s);
}

GameObject* CharacterTemplates::Baby(World& world) {
    CharacterStyle s;
    s.TemplateName = "CharacterBaby";
    s.ClipStyle = "Stout";
    s.Joints = CreatureBody::BabyJoints();
    s.CarryPoint = {0.f, 1.5f, -1.f};
    // Skips AddWeapons, so this model gets neither equip objects nor a hammer renderer.
    s.WithWeapons = false;
    s.BuildBody = &CreatureBody::BuildBaby;
    s.BuildAccessories = &CreatureBody::BabyAccessories;
    return Build(world, s);
}

}  // namespace hideout
