/*
 * Models a bean-shaped figure in code from spheres, capsules and boxes, and hangs the pieces on
 * the parts of a ModelRig. Joints supplies the distances that the mesh coordinates are measured
 * against, Build adds the skin, and Accessories adds the wearable objects and returns handles to
 * them. Each mesh comes from a builder without captures, passed to MeshLibrary::Cached under its
 * own key, so its shape depends on constants alone and not on the rig that asks for it.
 */
#include "gameplay/models/BeanBody.h"

#include <cmath>

#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"
#include "platform/anim/Rig.h"

namespace hideout {

namespace {

using V = Vector3;
const Color W = Color::White();

// Body space: the hip joint 0.8 above the feet. The bean runs from 0.5 to 2.8 above the feet
// (Body -0.3 to 2.0), 1.24 wide, 1.05 deep; its top is Head + 1.1.
constexpr float BeanRadius = 0.62f;
constexpr float BeanDepth = 0.85f;  // z squash
// The bean ends at Body 2.0 and TorsoHeight puts Head at 0.9, hence 2.0 - 0.9 = 1.1; changing
// either one without this moves the hats off the bean.
constexpr float Top = 1.1f;         // in Head space

std::shared_ptr<Mesh> CapMesh() {
    return MeshLibrary::Cached("part_bean_cap", [] {
        MeshKit k;
        const Color teal = Color::Hex(0x2EC4B6), white = Color::Hex(0xF7F3EA);
        k.Add(MeshBuilder::Sphere(0.5f, 14, 8, Shading::Flat), teal, {0.f, Top - 0.1f, 0.f}, V{0.f}, {1.f, 0.5f, 0.9f});
        k.Box({0.6f, 0.05f, 0.36f}, Shade(teal, 0.8f), {0.f, Top - 0.08f, 0.46f}, {-8.f, 0.f, 0.f});
        k.Ball(0.06f, white, {0.f, Top + 0.16f, 0.f}, V{1.f}, 0);
        return k.Build();
    });
}

std::shared_ptr<Mesh> BackpackMesh() {
    return MeshLibrary::Cached("part_bean_backpack", [] {
        MeshKit k;
        const Color pack = Color::Hex(0xF6B93B), pocket = Color::Hex(0xE17F2B);
        // Squashed to a half depth of 0.32 x 0.55 = 0.176, the pack reaches forward to z = -0.384
        // and so sinks into the bean's back at -0.527.
        k.Capsule(0.32f, 1.f, pack, {0.f, 0.8f, -0.56f}, V{0.f}, {1.2f, 1.f, 0.55f});
        k.Box({0.44f, 0.3f, 0.12f}, pocket, {0.f, 0.6f, -0.76f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> HeadphonesMesh() {
    return MeshLibrary::Cached("part_bean_headphones", [] {
        MeshKit k;
        const Color band = Color::Hex(0x2B2D42), cup = Color::Hex(0xEF476F);
        for (float side : {-1.f, 1.f}) {
            k.Cylinder(0.2f, 0.14f, 12, cup, {side * 0.62f, 0.52f, 0.f}, {0.f, 0.f, 90.f});
            k.Cylinder(0.14f, 0.16f, 12, band, {side * 0.58f, 0.52f, 0.f}, {0.f, 0.f, 90.f});
            // The sign of side mirrors the tilt as well as the position, so both halves of the
            // band lean inward: 12 degrees, then 48, up to the flat piece on top.
            k.Box({0.08f, 0.4f, 0.12f}, band, {side * 0.62f, 0.8f, 0.f}, {0.f, 0.f, side * 12.f});
            k.Box({0.08f, 0.32f, 0.12f}, band, {side * 0.46f, 1.08f, 0.f}, {0.f, 0.f, side * 48.f});
        }
        k.Box({0.42f, 0.08f, 0.12f}, band, {0.f, 1.2f, 0.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> FlowerMesh() {
    return MeshLibrary::Cached("part_bean_flower", [] {
        MeshKit k;
        const Color stem = Color::Hex(0x57B04B), petal = Color::Hex(0xFF8FB8), middle = Color::Hex(0xFFD23F);
        const V at{0.2f, Top + 0.2f, 0.05f};
        // The stem runs from Top - 0.11 to Top + 0.19; its foot is buried, because at x = 0.2 the
        // bean's surface is only about 0.03 below Top.
        k.Cylinder(0.03f, 0.3f, 6, stem, {at.x, Top + 0.04f, at.z});
        k.Add(MeshBuilder::Sphere(0.1f, 8, 6, Shading::Flat), stem, {at.x + 0.1f, Top + 0.08f, at.z}, {0.f, 0.f, 30.f},
              {1.4f, 0.4f, 0.8f});
        for (int i = 0; i < 5; ++i) {
            // Petals stand in the xy plane, 72 degrees apart: i = 0 lies straight above the centre
            // at (0, 0.12), i = 1 at about (0.114, 0.037).
            const float a = static_cast<float>(i) * 72.f * math::Deg2Rad;
            k.Ball(0.09f, petal, at + V{std::sin(a) * 0.12f, std::cos(a) * 0.12f, 0.f}, {1.f, 1.f, 0.45f}, 1);
        }
        k.Ball(0.07f, middle, at + V{0.f, 0.f, 0.04f}, {1.f, 1.f, 0.6f}, 1);
        return k.Build();
    });
}

std::shared_ptr<Mesh> TopHatMesh() {
    return MeshLibrary::Cached("part_bean_top_hat", [] {
        MeshKit k;
        const Color black = Color::Hex(0x1E1E26), band = Color::Hex(0xC0392B);
        k.Cylinder(0.52f, 0.06f, 16, black, {0.f, Top - 0.04f, 0.f});
        // The crown starts at Top - 0.02, below the brim's upper face, and hides the tip of the
        // bean that comes through the brim.
        k.Cylinder(0.33f, 0.56f, 16, black, {0.f, Top + 0.26f, 0.f});
        k.Cylinder(0.34f, 0.1f, 16, band, {0.f, Top + 0.06f, 0.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> ChefHatMesh() {
    return MeshLibrary::Cached("part_bean_chef_hat", [] {
        MeshKit k;
        const Color white = Color::Hex(0xFAFAF7);
        k.Cylinder(0.36f, 0.32f, 14, white, {0.f, Top + 0.1f, 0.f});
        k.Ball(0.3f, white, {0.f, Top + 0.42f, 0.f}, {1.f, 0.8f, 1.f});
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 90.f * math::Deg2Rad;
            k.Ball(0.22f, Shade(white, 0.97f), {std::sin(a) * 0.22f, Top + 0.36f, std::cos(a) * 0.22f});
        }
        return k.Build();
    });
}

std::shared_ptr<Mesh> HelmetGlassMesh() {
    return MeshLibrary::Cached("part_bean_helmet_glass", [] {
        MeshKit k;
        // Glass of radius 0.8 around y = 0.56 clears the bean's top (1.36 against 1.1) and narrows
        // below, meeting the bean's side at about y = 0.05, where the ring covers the seam.
        k.SmoothBall(0.8f, W, {0.f, 0.56f, 0.04f}, {1.f, 1.f, 0.98f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> HelmetRingMesh() {
    return MeshLibrary::Cached("part_bean_helmet_ring", [] {
        MeshKit k;
        const Color metal = Color::Hex(0xD9DEE6), accent = Color::Hex(0xF25F5C);
        k.Torus(0.64f, 0.08f, metal, {0.f, -0.02f, 0.f}, V{0.f}, {1.f, 1.f, BeanDepth + 0.05f}, 20);
        k.Cylinder(0.03f, 0.3f, 6, metal, {0.32f, 1.38f, 0.f});
        k.Ball(0.06f, accent, {0.32f, 1.54f, 0.f}, V{1.f}, 1);
        return k.Build();
    });
}

std::shared_ptr<Mesh> ScarfMesh() {
    return MeshLibrary::Cached("part_bean_scarf", [] {
        MeshKit k;
        const Color red = Color::Hex(0xE63946), stripe = Color::Hex(0xF1FAEE);
        k.Torus(0.6f, 0.12f, red, {0.f, 0.86f, 0.f}, V{0.f}, {1.f, 1.f, BeanDepth + 0.04f}, 18);
        k.Box({0.2f, 0.5f, 0.08f}, red, {0.3f, 0.58f, 0.52f}, {-12.f, 0.f, 10.f});
        // Stripes are 0.01 wider and deeper than the tail and share its tilt, so their faces do
        // not coincide with the tail's and flicker.
        k.Box({0.21f, 0.06f, 0.09f}, stripe, {0.32f, 0.46f, 0.54f}, {-12.f, 0.f, 10.f});
        k.Box({0.21f, 0.06f, 0.09f}, stripe, {0.31f, 0.6f, 0.53f}, {-12.f, 0.f, 10.f});
        return k.Build();
    });
}

}  // namespace

ModelRig::Joints BeanBody::Joints() {
    ModelRig::Joints j;
    j.HipHeight = 0.8f;
    j.TorsoHeight = 0.9f;
    // Arms of radius 0.16 hung 0.08 outside the bean still overlap it by 0.08, so no gap opens at
    // the shoulder.
    j.ShoulderX = BeanRadius + 0.08f;
    j.ShoulderY = 0.75f;
    j.LegSpacing = 0.3f;
    j.Hand = {0.f, -0.58f, 0.06f};
    return j;
}

void BeanBody::Build(ModelRig& rig, MaterialTable& m) {
    const auto bean = m.Get("mat_skin_white");
    const auto visor = m.Get("mat_skin_visor_ice");
    const auto body = MeshLibrary::Cached("part_bean_body", [] {
        MeshKit k;
        // A capsule 2.3 tall from Body -0.3, a little flatter front to back.
        k.Add(MeshBuilder::Capsule(BeanRadius, 2.3f, 20, 6, Shading::Smooth), W, {0.f, 0.85f, 0.f}, V{0.f},
              {1.f, 1.f, BeanDepth});
        // A pocket on the belly, a shade darker.
        k.Box({0.36f, 0.26f, 0.06f}, Shade(W, 0.86f), {-0.2f, 0.25f, BeanRadius * BeanDepth - 0.02f});
        return k.Build();
    });
    rig.AddBody(Rig::Body, body, 0, bean);

    const auto visorMesh = MeshLibrary::Cached("part_bean_visor", [] {
        MeshKit k;
        k.Add(MeshBuilder::Sphere(0.5f, 20, 12, Shading::Smooth), W, {0.f, 0.52f, 0.38f}, V{0.f}, {1.04f, 0.6f, 0.5f});
        return k.Build();
    });
    const auto shine = MeshLibrary::Cached("part_bean_visor_shine", [] {
        MeshKit k;
        // At this spot the visor's surface is at about z = 0.595, so the shine, centred at 0.6,
        // stands out of it instead of being swallowed.
        k.SmoothBall(0.1f, W, {-0.2f, 0.62f, 0.6f}, {1.4f, 0.5f, 0.3f}, {0.f, 0.f, -12.f});
        k.SmoothBall(0.04f, W, {-0.04f, 0.66f, 0.62f}, {1.f, 0.7f, 0.4f});
        return k.Build();
    });
    rig.AddBody(Rig::Head, visorMesh, 1, visor);
    rig.AddBody(Rig::Head, shine, SkinnedBodyRenderer::FixedSlot, m.Get("mat_visor_shine"));

    const auto arm = MeshLibrary::Cached("part_bean_arm", [] {
        MeshKit k;
        k.Capsule(0.16f, 0.6f, W, {0.f, -0.24f, 0.f});
        k.Ball(0.17f, Shade(W, 0.88f), {0.f, -0.56f, 0.02f}, V{1.f}, 1);
        return k.Build();
    });
    for (const char* side : {Rig::ArmL, Rig::ArmR}) rig.AddBody(side, arm, 0, bean);
    const auto leg = MeshLibrary::Cached("part_bean_leg", [] {
        MeshKit k;
        k.Capsule(0.24f, 0.7f, W, {0.f, -0.42f, 0.f});
        // The sole reaches -0.7 - 0.26 x 0.42 = -0.809, just past the ground at -HipHeight (-0.8).
        k.Add(MeshBuilder::Sphere(0.26f, 12, 6, Shading::Smooth), Shade(W, 0.85f), {0.f, -0.7f, 0.08f}, V{0.f},
              {1.f, 0.42f, 1.3f});
        return k.Build();
    });
    for (const char* side : {Rig::LegL, Rig::LegR}) rig.AddBody(side, leg, 0, bean);
}

std::vector<Handle<GameObject>> BeanBody::Accessories(ModelRig& rig, MaterialTable& m) {
    const auto look = m.Get("mat_accessory");
    GameObject& head = rig.Part(Rig::Head);
    GameObject& body = rig.Part(Rig::Body);
    // The reference return type has to be spelled out: a lambda would otherwise deduce a
    // GameObject by value, not the object that hangs on the rig.
    auto add = [&](GameObject& on, const char* name, std::shared_ptr<Mesh> mesh) -> GameObject& {
        return rig.AddObject(on, name, std::move(mesh), look);
    };
    // The helmet is made before the list so that the glass can hang under its ring: the one handle
    // at index 6 then stands for both, though they use different materials.
    GameObject& helmet = add(head, "SpaceHelmet", HelmetRingMesh());
    rig.AddObject(helmet, "Glass", HelmetGlassMesh(), m.Get("mat_acc_glass"));
    return {Handle<GameObject>(&add(head, "Cap", CapMesh())),
            Handle<GameObject>(&add(body, "Backpack", BackpackMesh())),
            Handle<GameObject>(&add(head, "Headphones", HeadphonesMesh())),
            Handle<GameObject>(&add(head, "Flower", FlowerMesh())),
            Handle<GameObject>(&add(head, "TopHat", TopHatMesh())),
            Handle<GameObject>(&add(head, "ChefHat", ChefHatMesh())),
            Handle<GameObject>(&helmet),
            Handle<GameObject>(&add(body, "Scarf", ScarfMesh()))};
}

}  // namespace hideout
