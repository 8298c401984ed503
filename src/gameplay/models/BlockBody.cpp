/*
 * Models a boxy robot figure, mostly from boxes with balls, cones and cylinders for details, and
 * hangs it on a ModelRig. The numbers in Joints and the boxes in Build form one set of
 * measurements: limbs, collar and shoes meet only while both agree. Build gives a part either a
 * numbered material slot or FixedSlot with a material of its own. Accessories then adds one object
 * per wearable to the head or body and returns the handles in index order. The hats are sized
 * against the head block that Build makes.
 */
#include "gameplay/models/BlockBody.h"

#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"
#include "platform/anim/Rig.h"

namespace hideout {

namespace {

using V = Vector3;
const Color W = Color::White();

// Head space: the neck at 0, the head block up to 0.75 above it, the face at z = 0.34.
constexpr float HeadTop = 0.75f;

std::shared_ptr<Mesh> Cap() {
    return MeshLibrary::Cached("part_blocky_cap", [] {
        MeshKit k;
        const Color red = Color::Hex(0xE9473F), white = Color::Hex(0xF7F3EA);
        // The crown reaches down to 0.71, under HeadTop at 0.75, so the cap grips the head rather
        // than resting on it.
        k.Box({0.78f, 0.2f, 0.76f}, red, {0.f, HeadTop + 0.06f, -0.01f});
        k.Box({0.62f, 0.06f, 0.34f}, Shade(red, 0.8f), {0.f, HeadTop - 0.02f, 0.5f}, {-6.f, 0.f, 0.f});
        k.Box({0.3f, 0.12f, 0.02f}, white, {0.f, HeadTop + 0.06f, 0.38f});
        k.Box({0.1f, 0.06f, 0.1f}, white, {0.f, HeadTop + 0.19f, 0.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> KnightHelmet() {
    return MeshLibrary::Cached("part_blocky_knight_helmet", [] {
        MeshKit k;
        const Color steel = Color::Hex(0xC7CED6), plume = Color::Hex(0xD9363E);
        k.Box({0.82f, 0.4f, 0.8f}, steel, {0.f, 0.58f, 0.f});
        for (float x : {-0.4f, 0.4f}) k.Box({0.06f, 0.5f, 0.6f}, Shade(steel, 0.9f), {x, 0.3f, 0.05f});
        k.Box({0.08f, 0.42f, 0.06f}, Shade(steel, 0.85f), {0.f, 0.42f, 0.4f});
        k.Box({0.84f, 0.06f, 0.82f}, Color::Hex(0xE0B341), {0.f, 0.4f, 0.f});
        k.Box({0.1f, 0.34f, 0.56f}, plume, {0.f, 0.9f, -0.05f}, {-10.f, 0.f, 0.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> PirateHat() {
    return MeshLibrary::Cached("part_blocky_pirate_hat", [] {
        MeshKit k;
        const Color black = Color::Hex(0x23232B), gold = Color::Hex(0xF2C14E);
        k.Box({0.7f, 0.26f, 0.62f}, black, {0.f, HeadTop + 0.12f, 0.f});
        k.Box({1.06f, 0.08f, 0.5f}, black, {0.f, HeadTop + 0.04f, 0.f});
        // x serves as the tilt's sign and size too: 0.5 x 30 gives 15 degrees on one side and -15
        // on the other.
        for (float x : {-0.5f, 0.5f})
            k.Box({0.1f, 0.22f, 0.5f}, black, {x, HeadTop + 0.12f, 0.f}, {0.f, 0.f, x * 30.f});
        k.Box({1.08f, 0.04f, 0.52f}, gold, {0.f, HeadTop + 0.08f, 0.f});
        k.Ball(0.09f, Color::Hex(0xF7F3EA), {0.f, HeadTop + 0.15f, 0.32f}, {1.f, 1.f, 0.4f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> RacingVisor() {
    return MeshLibrary::Cached("part_blocky_racing_visor", [] {
        MeshKit k;
        const Color band = Color::Hex(0x1F2430), glass = Color::Hex(0xFF5AD2), stripe = Color::Hex(0xFFF04A);
        k.Box({0.78f, 0.14f, 0.74f}, band, {0.f, 0.64f, 0.f});
        // The glass comes out to z = 0.395, past the band (0.37) and the centre stripe (0.38), so
        // it lies in front of both.
        k.Box({0.66f, 0.17f, 0.05f}, glass, {0.f, 0.65f, 0.37f});
        k.Box({0.05f, 0.16f, 0.76f}, stripe, {0.f, 0.64f, 0.f});
        k.Box({0.8f, 0.05f, 0.2f}, stripe, {0.f, 0.76f, 0.3f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> HornedHelmet() {
    return MeshLibrary::Cached("part_blocky_horned_helmet", [] {
        MeshKit k;
        const Color bronze = Color::Hex(0xC28B4A), horn = Color::Hex(0xF4ECD8);
        k.Box({0.8f, 0.3f, 0.78f}, bronze, {0.f, HeadTop, 0.f});
        k.Box({0.84f, 0.08f, 0.82f}, Shade(bronze, 0.8f), {0.f, HeadTop - 0.14f, 0.f});
        k.Box({0.08f, 0.36f, 0.08f}, Shade(bronze, 0.85f), {0.f, HeadTop - 0.2f, 0.41f});
        for (float side : {-1.f, 1.f}) {
            // Each horn is two cones in a bend. The lower one, leaning out 55 degrees, ends near x
            // = 0.68, HeadTop + 0.27; the upper one starts near x = 0.64, HeadTop + 0.28, leaning
            // only 10 degrees. Move one and the other must follow.
            k.Cone(0.1f, 0.44f, 8, horn, {side * 0.5f, HeadTop + 0.14f, 0.f}, {0.f, 0.f, -side * 55.f});
            k.Cone(0.08f, 0.2f, 8, horn, {side * 0.66f, HeadTop + 0.38f, 0.f}, {0.f, 0.f, -side * 10.f});
        }
        return k.Build();
    });
}

std::shared_ptr<Mesh> NinjaHeadband() {
    return MeshLibrary::Cached("part_blocky_ninja_headband", [] {
        MeshKit k;
        const Color red = Color::Hex(0xE23B3B), plate = Color::Hex(0xC9D1D9);
        k.Box({0.77f, 0.13f, 0.75f}, red, {0.f, 0.58f, 0.f});
        k.Box({0.26f, 0.11f, 0.03f}, plate, {0.f, 0.58f, 0.38f});
        k.Box({0.1f, 0.07f, 0.4f}, red, {0.1f, 0.5f, -0.52f}, {30.f, 20.f, 0.f});
        k.Box({0.1f, 0.07f, 0.36f}, red, {-0.08f, 0.46f, -0.5f}, {40.f, -15.f, 0.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> Crown() {
    return MeshLibrary::Cached("part_blocky_crown", [] {
        MeshKit k;
        const Color gold = Color::Hex(0xFFD04A), ruby = Color::Hex(0xE8334A), sapphire = Color::Hex(0x3B7DE8);
        k.Box({0.6f, 0.14f, 0.6f}, gold, {0.f, HeadTop + 0.07f, 0.f});
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the side and i < 2 the front or back: 0 and 1 are the front corners, 2
            // and 3 the back ones.
            const float x = (i % 2 ? 0.25f : -0.25f), z = (i < 2 ? 0.25f : -0.25f);
            k.Cone(0.08f, 0.22f, 4, gold, {x, HeadTop + 0.24f, z});
        }
        // The front point is the tallest, HeadTop + 0.39 against HeadTop + 0.35 at the corners,
        // and stands over the ruby.
        k.Cone(0.09f, 0.26f, 4, gold, {0.f, HeadTop + 0.26f, 0.28f});
        k.Ball(0.05f, ruby, {0.f, HeadTop + 0.07f, 0.31f}, Vector3{1.f}, 0);
        for (float x : {-0.31f, 0.31f}) k.Ball(0.045f, sapphire, {x, HeadTop + 0.07f, 0.f}, Vector3{1.f}, 0);
        return k.Build();
    });
}

std::shared_ptr<Mesh> PumpkinHead() {
    return MeshLibrary::Cached("part_blocky_pumpkin_head", [] {
        // Big enough to swallow the head block: semi-axes 0.66 x 0.56 x 0.64 round its centre.
        MeshKit k;
        const Color orange = Color::Hex(0xF28A1E), dark = Color::Hex(0x3A1A08), stem = Color::Hex(0x4E8A2E);
        const V centre{0.f, 0.38f, 0.f};
        k.Add(MeshBuilder::IcoSphere(1.f, 1, Shading::Flat), orange, centre, V{0.f}, {0.66f, 0.56f, 0.64f});
        // Four stretched ellipsoids at 45 degree steps give eight ribs, since each one sticks out
        // on two opposite sides; half a turn is therefore enough. Odd ones are darker (0.88
        // against 0.95), so neighbouring ribs differ.
        for (int i = 0; i < 4; ++i)
            k.Add(MeshBuilder::IcoSphere(1.f, 1, Shading::Flat), Shade(orange, i % 2 ? 0.88f : 0.95f), centre,
                  {0.f, 45.f * static_cast<float>(i), 0.f}, {0.36f, 0.58f, 0.67f});
        k.Cylinder(0.07f, 0.22f, 6, stem, {0.04f, 0.98f, 0.f}, {0.f, 0.f, 14.f});
        // The carved face.
        for (float x : {-0.22f, 0.22f}) k.Cone(0.1f, 0.14f, 3, dark, {x, 0.5f, 0.6f}, {90.f, 0.f, 0.f});
        // As with the eyes, a three-sided cone turned 90 degrees about x points out of the face
        // and shows as a triangle.
        k.Cone(0.06f, 0.1f, 3, dark, {0.f, 0.38f, 0.63f}, {90.f, 0.f, 0.f});
        k.Box({0.42f, 0.08f, 0.08f}, dark, {0.f, 0.22f, 0.6f});
        // The teeth have the mouth's own dark colour and overlap its top edge (0.26) from 0.235
        // up, so they read as notches cut into the pumpkin.
        for (float x : {-0.14f, 0.f, 0.14f}) k.Box({0.07f, 0.07f, 0.08f}, dark, {x, 0.27f, 0.6f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> Backpack() {
    return MeshLibrary::Cached("part_blocky_backpack", [] {
        MeshKit k;
        const Color pack = Color::Hex(0x4BA3E3), strap = Color::Hex(0x2B3240), pocket = Color::Hex(0xFFC43D);
        // The pack's front is at z = -0.24, 0.01 inside the torso's back at -0.25, so no gap
        // shows.
        k.Box({0.64f, 0.62f, 0.28f}, pack, {0.f, 0.5f, -0.38f});
        k.Box({0.46f, 0.24f, 0.08f}, pocket, {0.f, 0.36f, -0.54f});
        for (float x : {-0.34f, 0.34f}) {
            k.Box({0.08f, 0.7f, 0.04f}, strap, {x, 0.52f, 0.27f});
            k.Box({0.08f, 0.04f, 0.56f}, strap, {x, 0.88f, 0.f});
        }
        return k.Build();
    });
}

}  // namespace

ModelRig::Joints BlockBody::Joints() {
    ModelRig::Joints j;
    // Leg and shoe together are 1.1 long, so this height puts the soles on the ground; lengthening
    // either needs the same change here.
    j.HipHeight = 1.1f;
    j.TorsoHeight = 0.95f;
    // Torso half width 0.43 plus arm half width 0.13 is 0.56, which leaves 0.01 for the arm to
    // swing clear of the torso.
    j.ShoulderX = 0.57f;
    j.ShoulderY = 0.85f;
    j.LegSpacing = 0.22f;
    j.Hand = {0.f, -0.78f, 0.04f};
    return j;
}

void BlockBody::Build(ModelRig& rig, MaterialTable& m) {
    const auto shell = m.Get("mat_skin_white");
    const auto trim = m.Get("mat_skin_steel");
    const auto torso = MeshLibrary::Cached("part_blocky_torso", [] {
        MeshKit k;
        k.Box({0.86f, 0.9f, 0.5f}, W, {0.f, 0.5f, 0.f});
        // The torso ends at 0.95 and the head block starts at 0.95 + 0.02 = 0.97; the collar, from
        // 0.91 to 1.03, fills the gap and reaches into both.
        k.Box({0.5f, 0.12f, 0.4f}, Shade(W, 0.85f), {0.f, 0.97f, 0.f});  // collar
        return k.Build();
    });
    const auto trimBody = MeshLibrary::Cached("part_blocky_trim", [] {
        MeshKit k;
        k.Box({0.52f, 0.34f, 0.05f}, W, {0.f, 0.6f, 0.26f});
        k.Box({0.9f, 0.12f, 0.54f}, Shade(W, 0.8f), {0.f, 0.08f, 0.f});
        k.Box({0.12f, 0.12f, 0.06f}, Color::Hex(0xFFD84A), {0.f, 0.08f, 0.28f});
        for (float x : {-0.12f, 0.12f}) k.Ball(0.045f, Color::Hex(0xFF5A5A), {x, 0.62f, 0.29f}, Vector3{1.f}, 0);
        return k.Build();
    });
    rig.AddBody(Rig::Body, torso, 0, shell);
    rig.AddBody(Rig::Body, trimBody, 1, trim);

    const auto head = MeshLibrary::Cached("part_blocky_head", [] {
        MeshKit k;
        k.Box({0.72f, 0.68f, 0.68f}, W, {0.f, 0.36f, 0.f});
        k.Box({0.6f, 0.06f, 0.58f}, Shade(W, 0.9f), {0.f, 0.72f, 0.f});
        return k.Build();
    });
    const auto headTrim = MeshLibrary::Cached("part_blocky_head_trim", [] {
        MeshKit k;
        // Each bolt spans 0.34 to 0.42 in x: 0.02 is sunk in the head's side at 0.36 and 0.06
        // shows.
        for (float x : {-0.38f, 0.38f}) k.Cylinder(0.1f, 0.08f, 8, W, {x, 0.38f, 0.f}, {0.f, 0.f, 90.f});
        return k.Build();
    });
    const auto screen = MeshLibrary::Cached("part_blocky_screen", [] {
        MeshKit k;
        k.Box({0.6f, 0.44f, 0.04f}, W, {0.f, 0.35f, 0.34f});
        return k.Build();
    });
    const auto eyes = MeshLibrary::Cached("part_blocky_eyes", [] {
        MeshKit k;
        // The screen's front is z = 0.36; the eyes and mouth span 0.355 to 0.375, so they stand
        // 0.015 in front of it.
        for (float x : {-0.14f, 0.14f}) k.Box({0.1f, 0.15f, 0.02f}, W, {x, 0.41f, 0.365f});
        k.Box({0.08f, 0.05f, 0.02f}, W, {-0.11f, 0.26f, 0.365f});
        // The middle piece is 0.03 lower than the two beside it, which bends the mouth into a
        // smile.
        k.Box({0.14f, 0.05f, 0.02f}, W, {0.f, 0.23f, 0.365f});
        k.Box({0.08f, 0.05f, 0.02f}, W, {0.11f, 0.26f, 0.365f});
        return k.Build();
    });
    rig.AddBody(Rig::Head, head, 0, shell);
    rig.AddBody(Rig::Head, headTrim, 1, trim);
    rig.AddBody(Rig::Head, screen, SkinnedBodyRenderer::FixedSlot, m.Get("mat_face_screen"));
    rig.AddBody(Rig::Head, eyes, SkinnedBodyRenderer::FixedSlot, m.Get("mat_face_glow"));

    const auto arm = MeshLibrary::Cached("part_blocky_arm", [] {
        MeshKit k;
        k.Box({0.26f, 0.64f, 0.28f}, W, {0.f, -0.3f, 0.f});
        return k.Build();
    });
    const auto glove = MeshLibrary::Cached("part_blocky_glove", [] {
        MeshKit k;
        k.Box({0.3f, 0.2f, 0.31f}, W, {0.f, -0.72f, 0.f});
        return k.Build();
    });
    for (const char* side : {Rig::ArmL, Rig::ArmR}) {
        rig.AddBody(side, arm, 0, shell);
        rig.AddBody(side, glove, 1, trim);
    }
    const auto leg = MeshLibrary::Cached("part_blocky_leg", [] {
        MeshKit k;
        k.Box({0.34f, 0.9f, 0.36f}, W, {0.f, -0.45f, 0.f});
        return k.Build();
    });
    const auto shoe = MeshLibrary::Cached("part_blocky_shoe", [] {
        MeshKit k;
        k.Box({0.38f, 0.2f, 0.5f}, W, {0.f, -1.f, 0.06f});
        k.Box({0.39f, 0.05f, 0.52f}, Color::Hex(0xF2F2F2), {0.f, -1.075f, 0.06f});
        return k.Build();
    });
    for (const char* side : {Rig::LegL, Rig::LegR}) {
        rig.AddBody(side, leg, 1, trim);
        rig.AddBody(side, shoe, SkinnedBodyRenderer::FixedSlot, m.Get("mat_shoe"));
    }
}

std::vector<Handle<GameObject>> BlockBody::Accessories(ModelRig& rig, MaterialTable& m) {
    const auto look = m.Get("mat_accessory");
    GameObject& head = rig.Part(Rig::Head);
    GameObject& body = rig.Part(Rig::Body);
    auto add = [&](GameObject& on, const char* name, std::shared_ptr<Mesh> mesh) {
        return Handle<GameObject>(&rig.AddObject(on, name, std::move(mesh), look));
    };
    // The position in this list is the accessory's index, and braces evaluate left to right, so
    // the objects are also created in that order. Inserting in the middle shifts the indexes after
    // it.
    return {add(head, "Cap", Cap()),
            add(head, "KnightHelmet", KnightHelmet()),
            add(head, "PirateHat", PirateHat()),
            add(head, "RacingVisor", RacingVisor()),
            add(head, "HornedHelmet", HornedHelmet()),
            add(head, "NinjaHeadband", NinjaHeadband()),
            add(head, "Crown", Crown()),
            add(head, "PumpkinHead", PumpkinHead()),
            add(body, "Backpack", Backpack())};
}

}  // namespace hideout
