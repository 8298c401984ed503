/*
 * Builds the critter and baby bodies from simple shapes and hangs them on a rig. The file-local
 * functions make the shared face and the critter's accessory meshes in the local space of the part
 * they attach to, so head pieces are measured from the neck and body pieces from the body part.
 * The Build methods add skinned body parts with a material slot each, while the Accessories
 * methods add separate objects and return their handles in skinObject order. The baby reuses the
 * critter's joints, face and cheeks but has its own body meshes. Mesh builders capture nothing, so
 * the shape behind a cache key depends on constants alone.
 */
#include "gameplay/models/CreatureBody.h"

#include <cmath>

#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"
#include "platform/anim/Rig.h"

namespace hideout {

namespace {

using V = Vector3;
// Skin-coloured parts are modelled in white and take their look from the material given to
// AddBody, which lets one mesh serve several skins. Most accessories carry their colours in the
// mesh instead.
const Color W = Color::White();
const Color Ink = Color::Hex(0x1B1B24);

// Head space: the neck 0.9 above the hip; the head ball (radius 0.6) centred at (0, 0.5, 0.04),
// so its top is at Head + 1.1 and its face at z of about 0.6.
constexpr float HeadY = 0.5f;
// Also the reference size for Face and Cheeks: their offsets are written for a head of this radius
// and multiplied by r / HeadR, so a radius of 0.3 would halve them.
constexpr float HeadR = 0.6f;

// Returns a bare mesh for MeshKit's Add, unlike the kit's own Ball method, which adds straight to
// the kit. Small parts pass 1 subdivision to keep the facet count down.
std::shared_ptr<Mesh> Ball(float r, int subdivisions = 2) {
    return MeshBuilder::IcoSphere(r, subdivisions, Shading::Flat);
}

// Eyes, nose and mouth on a head ball of radius `r` centred at `c` (white material, ink colours).
MeshKit Face(const V& c, float r) {
    MeshKit k;
    for (float side : {-1.f, 1.f}) {
        // The eye centre lies about 0.586 from the head centre, just under the 0.6 surface, so the
        // flattened ball shows as a low bump instead of floating.
        k.SmoothBall(0.1f * r / HeadR, Ink, c + V{side * 0.22f, 0.06f, 0.54f} * (r / HeadR), {0.8f, 1.1f, 0.5f});
        // The 0.03 shift is not multiplied by side, so both glints fall on the same side of their
        // eyes: x is -0.25 for one and 0.19 for the other. Mirroring it would make the eyes look
        // lit from two directions.
        k.SmoothBall(0.035f * r / HeadR, W, c + V{side * 0.22f - 0.03f, 0.11f, 0.585f} * (r / HeadR));
    }
    k.SmoothBall(0.05f * r / HeadR, Ink, c + V{0.f, -0.04f, 0.6f} * (r / HeadR), {1.3f, 0.8f, 0.6f});
    k.Box(V{0.12f, 0.025f, 0.03f} * (r / HeadR), Ink, c + V{0.f, -0.15f, 0.58f} * (r / HeadR), {0.f, 0.f, 0.f});
    return k;
}

// Kept apart from Face because the cheeks are drawn with another material. Offsets scale with the
// radius in the same way, and the centres again lie just under the head surface.
MeshKit Cheeks(const V& c, float r) {
    MeshKit k;
    for (float side : {-1.f, 1.f})
        k.SmoothBall(0.09f * r / HeadR, W, c + V{side * 0.38f, -0.1f, 0.44f} * (r / HeadR), {1.2f, 0.8f, 0.45f});
    return k;
}

std::shared_ptr<Mesh> LeafSprout() {
    return MeshLibrary::Cached("part_creature_leaf_sprout", [] {
        MeshKit k;
        const Color stem = Color::Hex(0x4C9A3A), leaf = Color::Hex(0x7BD44F);
        // The stem is centred at 1.18 and 0.24 long, so it runs from 1.06 to 1.30. Its foot is
        // sunk below the head top at 1.1, which leaves no gap on the curved surface.
        k.Cylinder(0.035f, 0.24f, 6, stem, {0.f, 1.18f, 0.f});
        // Each leaf is a ball stretched along X and flattened in Y. The roll changes sign with the
        // side, so both outer ends droop, and one leaf is shaded darker to tell them apart.
        for (float side : {-1.f, 1.f})
            k.Add(Ball(0.16f, 1), Shade(leaf, side > 0 ? 1.f : 0.9f), {side * 0.14f, 1.34f, 0.f},
                  {0.f, 0.f, -side * 35.f}, {1.5f, 0.35f, 0.8f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> LightningTail() {
    return MeshLibrary::Cached("part_creature_lightning_tail", [] {
        MeshKit k;
        const Color y = Color::Hex(0xFFE14D);
        // The three boxes climb and move backwards with alternating pitch, which makes the zigzag;
        // the last one is wider. The first reaches forward to about z -0.54, close to the torso's
        // back at about -0.58, so the tail looks attached.
        k.Box({0.14f, 0.42f, 0.08f}, y, {0.f, 0.18f, -0.72f}, {60.f, 0.f, 0.f});
        k.Box({0.14f, 0.46f, 0.08f}, y, {0.f, 0.42f, -0.98f}, {-30.f, 0.f, 0.f});
        k.Box({0.3f, 0.5f, 0.08f}, y, {0.f, 0.72f, -1.1f}, {45.f, 0.f, 0.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> MossCape() {
    return MeshLibrary::Cached("part_creature_moss_cape", [] {
        MeshKit k;
        const Color moss = Color::Hex(0x5FA83A), dark = Color::Hex(0x3E7D2A), bloom = Color::Hex(0xF7D154);
        k.Box({1.04f, 0.9f, 0.08f}, moss, {0.f, 0.4f, -0.6f}, {-10.f, 0.f, 0.f});
        // Seven tufts run along the top edge from x -0.42 to 0.42. Height cycles with i % 3 and
        // colour with i % 2, so the two patterns do not line up: tuft 5 sits at x 0.28, y 0.76 and
        // is dark.
        for (int i = 0; i < 7; ++i) {
            const float x = -0.42f + 0.14f * static_cast<float>(i);
            k.Ball(0.1f, i % 2 ? dark : moss, {x, 0.86f - 0.05f * static_cast<float>(i % 3), -0.55f}, V{1.f}, 1);
        }
        k.Ball(0.05f, bloom, {0.22f, 0.5f, -0.68f}, V{1.f}, 1);
        k.Ball(0.05f, bloom, {-0.28f, 0.3f, -0.66f}, V{1.f}, 1);
        return k.Build();
    });
}

std::shared_ptr<Mesh> FinCrest() {
    return MeshLibrary::Cached("part_creature_fin_crest", [] {
        MeshKit k;
        const Color fin = Color::Hex(0x3FA9F5), tip = Color::Hex(0xB8E6FF);
        // The 0.22 scale in X squeezes the cone into a blade. The tip cone shares its -20 degree
        // pitch and is moved up and back along that lean, so change both together.
        k.Cone(0.3f, 0.5f, 8, fin, {0.f, 1.18f, -0.08f}, {-20.f, 0.f, 0.f}, {0.22f, 1.f, 1.f});
        k.Cone(0.14f, 0.2f, 8, tip, {0.f, 1.42f, -0.16f}, {-20.f, 0.f, 0.f}, {0.24f, 1.f, 1.f});
        for (float side : {-1.f, 1.f})
            k.Cone(0.16f, 0.34f, 8, fin, {side * 0.62f, 0.56f, -0.04f}, {0.f, 0.f, -side * 70.f}, {1.f, 1.f, 0.25f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> FlameTail() {
    return MeshLibrary::Cached("part_creature_flame_tail", [] {
        MeshKit k;
        const Color orange = Color::Hex(0xFF7B1F), yellow = Color::Hex(0xFFD23F), red = Color::Hex(0xE8412C);
        // Negative pitch leans the tail and its flames backwards, away from the body. The side
        // flames add a mirrored roll so that they spread outwards.
        k.Capsule(0.1f, 0.5f, red, {0.f, 0.2f, -0.72f}, {-55.f, 0.f, 0.f});
        k.Cone(0.2f, 0.5f, 8, orange, {0.f, 0.52f, -0.98f}, {-20.f, 0.f, 0.f});
        k.Cone(0.12f, 0.36f, 8, yellow, {0.f, 0.58f, -0.94f}, {-20.f, 0.f, 0.f});
        for (float side : {-1.f, 1.f})
            k.Cone(0.1f, 0.3f, 6, orange, {side * 0.13f, 0.46f, -1.f}, {-20.f, 0.f, -side * 25.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> SnowEarmuffs() {
    return MeshLibrary::Cached("part_creature_snow_earmuffs", [] {
        MeshKit k;
        const Color fluff = Color::Hex(0xF7FBFF), band = Color::Hex(0x7FB7E8);
        for (float side : {-1.f, 1.f}) k.Ball(0.21f, fluff, {side * 0.6f, 0.52f, 0.f}, {0.7f, 1.f, 1.f});
        // Seven boxes form the band over the head, from -90 to 90 degrees in steps of 30. They lie
        // on a circle of radius 0.64 around the head's height, just outside the 0.6 head.
        for (int i = 0; i <= 6; ++i) {
            const float a = (-90.f + 30.f * static_cast<float>(i)) * math::Deg2Rad;
            // The roll is the negated angle in degrees, which keeps each box tangent to the arc.
            // At i = 3 the box is level at y 1.14; at i = 6 it stands upright at x 0.64 beside the
            // ear.
            k.Box({0.18f, 0.08f, 0.1f}, band, {std::sin(a) * 0.64f, HeadY + std::cos(a) * 0.64f, 0.f},
                  {0.f, 0.f, -(-90.f + 30.f * static_cast<float>(i))});
        }
        return k.Build();
    });
}

std::shared_ptr<Mesh> ShadowWisps() {
    return MeshLibrary::Cached("part_creature_shadow_wisps", [] {
        MeshKit k;
        // The wisps float clear of the torso, beside and behind it. They hold only white and a
        // darker white, so the tint has to come from the wisp material.
        k.SmoothBall(0.14f, W, {0.82f, 1.1f, -0.3f});
        k.SmoothBall(0.1f, Shade(W, 0.8f), {-0.86f, 0.9f, -0.2f});
        k.SmoothBall(0.12f, W, {-0.3f, 1.2f, -0.72f});
        k.SmoothBall(0.07f, Shade(W, 0.8f), {0.5f, 0.5f, -0.74f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> StarAntenna() {
    return MeshLibrary::Cached("part_creature_star_antenna", [] {
        MeshKit k;
        const Color gold = Color::Hex(0xFFD54A);
        // The stem ends at 1.24 + 0.18 = 1.42, exactly where the centre ball of the star begins
        // (1.5 - 0.08).
        k.Cylinder(0.03f, 0.36f, 6, Shade(gold, 0.8f), {0.f, 1.24f, 0.f});
        const V star{0.f, 1.5f, 0.f};
        for (int i = 0; i < 5; ++i) {
            // A negative roll turns +Y towards +X: each point leans out from the centre.
            const float a = 72.f * static_cast<float>(i);
            // Direction of the point, measured from straight up. For i = 1 the angle is 72, out is
            // about (0.95, 0.31), and the cone is centred near (0.095, 1.531) with a roll of -72.
            const V out{std::sin(a * math::Deg2Rad), std::cos(a * math::Deg2Rad), 0.f};
            k.Cone(0.08f, 0.2f, 4, gold, star + out * 0.1f, {0.f, 0.f, -a}, {1.f, 1.f, 0.5f});
        }
        // Covers the middle, where the bases of the five cones meet.
        k.Ball(0.08f, gold, star, {1.f, 1.f, 0.6f}, 1);
        return k.Build();
    });
}

}  // namespace

ModelRig::Joints CreatureBody::Joints() {
    ModelRig::Joints j;
    // Tied to the leg meshes: the foot is modelled down to about 0.82 below its joint, so the
    // soles land near the floor. Changing the hip height alone would lift or sink them.
    j.HipHeight = 0.8f;
    j.TorsoHeight = 0.9f;
    j.ShoulderX = 0.62f;
    j.ShoulderY = 0.62f;
    j.LegSpacing = 0.3f;
    j.Hand = {0.f, -0.5f, 0.06f};
    return j;
}

// Slots 0 and 1 are the recolourable parts, with the materials here as their starting look; parts
// in FixedSlot keep the material given. A part that needs another slot must be a separate mesh,
// which is why belly, inner ears and feet are not merged into their neighbours.
void CreatureBody::Build(ModelRig& rig, MaterialTable& m) {
    const auto fur = m.Get("mat_skin_white");
    const auto second = m.Get("mat_skin_pink");
    rig.AddBody(Rig::Body,
                MeshLibrary::Cached("part_creature_torso",
                                    [] {
                                        MeshKit k;
                                        k.Add(Ball(0.64f), W, {0.f, 0.42f, 0.f}, V{0.f}, {1.f, 0.92f, 0.9f});
                                        return k.Build();
                                    }),
                0, fur);
    rig.AddBody(Rig::Body,
                MeshLibrary::Cached("part_creature_belly",
                                    [] {
                                        MeshKit k;
                                        // Flattened to a half depth of about 0.21 around z 0.4,
                                        // the patch reaches z 0.607. The torso ends at 0.576, so
                                        // only a thin bulge shows in front.
                                        k.Add(Ball(0.46f), W, {0.f, 0.38f, 0.4f}, V{0.f}, {1.f, 1.05f, 0.45f});
                                        return k.Build();
                                    }),
                1, second);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_creature_head",
                                    [] {
                                        MeshKit k;
                                        // Head and outer ears share one mesh because both are fur.
                                        // The face is centred on this same point and radius, so
                                        // moving the ball means moving Face and Cheeks too.
                                        k.Add(Ball(HeadR), W, {0.f, HeadY, 0.04f});
                                        for (float side : {-1.f, 1.f})
                                            k.Cone(0.22f, 0.46f, 8, W, {side * 0.34f, 0.92f, -0.02f},
                                                   {0.f, 0.f, -side * 22.f}, {1.f, 1.f, 0.55f});
                                        return k.Build();
                                    }),
                0, fur);
    rig.AddBody(
        Rig::Head,
        MeshLibrary::Cached(
            "part_creature_inner_ears",
            [] {
                MeshKit k;
                // Same roll as the outer ears but smaller and further forward: the front lies at
                // about z 0.12 against 0.10 for the outer cone, so the lining is not buried in the
                // fur.
                for (float side : {-1.f, 1.f})
                    k.Cone(0.13f, 0.3f, 8, W, {side * 0.35f, 0.9f, 0.07f}, {0.f, 0.f, -side * 22.f}, {1.f, 1.f, 0.4f});
                return k.Build();
            }),
        1, second);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_creature_face",
                                    [] {
                                        return Face({0.f, HeadY, 0.04f}, HeadR).Build();
                                    }),
                SkinnedBodyRenderer::FixedSlot, m.Get("mat_face"));
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_creature_cheeks",
                                    [] {
                                        return Cheeks({0.f, HeadY, 0.04f}, HeadR).Build();
                                    }),
                SkinnedBodyRenderer::FixedSlot, m.Get("mat_cheek"));
    // The mesh is centred on X and has no left or right, so one mesh serves both arms; the rig
    // part supplies the side.
    const auto arm = MeshLibrary::Cached("part_creature_arm", [] {
        MeshKit k;
        k.Capsule(0.15f, 0.5f, W, {0.f, -0.2f, 0.f});
        return k.Build();
    });
    for (const char* side : {Rig::ArmL, Rig::ArmR}) rig.AddBody(side, arm, 0, fur);
    const auto leg = MeshLibrary::Cached("part_creature_leg", [] {
        MeshKit k;
        k.Capsule(0.22f, 0.62f, W, {0.f, -0.45f, 0.f});
        return k.Build();
    });
    const auto foot = MeshLibrary::Cached("part_creature_foot", [] {
        MeshKit k;
        k.Add(Ball(0.24f, 1), W, {0.f, -0.72f, 0.1f}, V{0.f}, {1.f, 0.4f, 1.3f});
        return k.Build();
    });
    // The foot is attached to the leg part, not to a joint of its own, so it swings with the leg
    // while keeping the second colour.
    for (const char* side : {Rig::LegL, Rig::LegR}) {
        rig.AddBody(side, leg, 0, fur);
        rig.AddBody(side, foot, 1, second);
    }
}

std::vector<Handle<GameObject>> CreatureBody::Accessories(ModelRig& rig, MaterialTable& m) {
    GameObject& head = rig.Part(Rig::Head);
    GameObject& body = rig.Part(Rig::Body);
    // The part passed as `on` decides what the accessory moves with and which space its mesh is
    // read in. A mesh made for the head would sit about 0.9 too low on the body.
    auto add = [&](GameObject& on, const char* name, std::shared_ptr<Mesh> mesh, const char* material) {
        return Handle<GameObject>(&rig.AddObject(on, name, std::move(mesh), m.Get(material)));
    };
    // The position in this list is the skinObject index, so new entries belong at the end;
    // reordering would make a stored index select another accessory. The objects are still active
    // here and are switched off by CharacterTemplates::Build.
    return {add(head, "LeafSprout", LeafSprout(), "mat_accessory"),
            add(body, "LightningTail", LightningTail(), "mat_acc_glow_spark"),
            add(body, "MossCape", MossCape(), "mat_accessory"),
            add(head, "FinCrest", FinCrest(), "mat_accessory"),
            add(body, "FlameTail", FlameTail(), "mat_acc_glow_flame"),
            add(head, "SnowEarmuffs", SnowEarmuffs(), "mat_accessory"),
            add(body, "ShadowWisps", ShadowWisps(), "mat_acc_wisp"),
            add(head, "StarAntenna", StarAntenna(), "mat_acc_glow_star")};
}

// --- the baby -------------------------------------------------------------------------------

ModelRig::Joints CreatureBody::BabyJoints() {
    // Starts from the critter's joints, so changes there reach the baby too. Full-size height is
    // 0.8 hip + 0.9 torso + 1.1 head = 2.8, and 2.8 * 0.57 gives about 1.6. The baby meshes below
    // are therefore modelled at critter size.
    ModelRig::Joints j = Joints();
    j.Scale = 0.57f;
    return j;
}

// The onesie and trim can be recoloured through slots 0 and 1. Head and hands use FixedSlot, so a
// change of outfit leaves the skin tone alone.
void CreatureBody::BuildBaby(ModelRig& rig, MaterialTable& m) {
    const auto onesie = m.Get("mat_skin_babyblue");
    const auto trim = m.Get("mat_skin_white");
    const auto skin = m.Get("mat_baby_skin");
    rig.AddBody(Rig::Body,
                MeshLibrary::Cached("part_baby_torso",
                                    [] {
                                        MeshKit k;
                                        k.Add(Ball(0.62f), W, {0.f, 0.4f, 0.f}, V{0.f}, {1.f, 0.95f, 0.92f});
                                        return k.Build();
                                    }),
                0, onesie);
    rig.AddBody(Rig::Body,
                MeshLibrary::Cached("part_baby_trim",
                                    [] {
                                        MeshKit k;
                                        // The torus is the collar at neck height. The buttons
                                        // share one depth, z 0.56, just under the torso's front at
                                        // 0.57 for y 0.4, so the middle one stands out by about
                                        // 0.015.
                                        k.Torus(0.4f, 0.08f, W, {0.f, 0.92f, 0.f}, V{0.f}, {1.f, 1.f, 0.9f}, 16);
                                        for (float y : {0.62f, 0.4f, 0.18f})
                                            k.Ball(0.05f, W, {0.f, y, 0.56f}, {1.f, 1.f, 0.5f}, 1);
                                        return k.Build();
                                    }),
                1, trim);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_baby_head",
                                    [] {
                                        MeshKit k;
                                        k.Add(Ball(HeadR), W, {0.f, HeadY, 0.04f});
                                        // The ears are centred on the head's surface at x 0.6, so
                                        // about half of each shows. Being part of the head mesh,
                                        // they take the skin material.
                                        for (float side : {-1.f, 1.f})
                                            k.Ball(0.12f, W, {side * 0.6f, 0.48f, 0.02f}, {0.5f, 1.f, 0.8f}, 1);
                                        return k.Build();
                                    }),
                SkinnedBodyRenderer::FixedSlot, skin);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached(
                    "part_baby_face",
                    [] {
                        // The head ball has the critter's centre and radius, so the same face fits
                        // unchanged. The kit is still open here, which lets the curl join the face
                        // mesh and its material while keeping its own brown.
                        MeshKit k = Face({0.f, HeadY, 0.04f}, HeadR);
                        // A curl of hair on the forehead.
                        k.Torus(0.07f, 0.025f, Color::Hex(0x7A4B2A), {0.f, 1.1f, 0.1f}, {90.f, 0.f, 0.f}, V{1.f}, 10);
                        return k.Build();
                    }),
                SkinnedBodyRenderer::FixedSlot, m.Get("mat_face"));
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_baby_cheeks",
                                    [] {
                                        return Cheeks({0.f, HeadY, 0.04f}, HeadR).Build();
                                    }),
                SkinnedBodyRenderer::FixedSlot, m.Get("mat_cheek"));
    const auto arm = MeshLibrary::Cached("part_baby_arm", [] {
        MeshKit k;
        k.Capsule(0.16f, 0.44f, W, {0.f, -0.16f, 0.f});
        return k.Build();
    });
    // A mesh apart from the arm, because the sleeve follows the onesie slot and the hand keeps the
    // skin material.
    const auto hand = MeshLibrary::Cached("part_baby_hand", [] {
        MeshKit k;
        k.Ball(0.15f, W, {0.f, -0.44f, 0.02f}, V{1.f}, 1);
        return k.Build();
    });
    for (const char* side : {Rig::ArmL, Rig::ArmR}) {
        rig.AddBody(side, arm, 0, onesie);
        rig.AddBody(side, hand, SkinnedBodyRenderer::FixedSlot, skin);
    }
    const auto leg = MeshLibrary::Cached("part_baby_leg", [] {
        MeshKit k;
        k.Capsule(0.23f, 0.62f, W, {0.f, -0.45f, 0.f});
        return k.Build();
    });
    const auto bootie = MeshLibrary::Cached("part_baby_bootie", [] {
        MeshKit k;
        k.Add(Ball(0.26f, 1), W, {0.f, -0.7f, 0.08f}, V{0.f}, {1.f, 0.5f, 1.25f});
        return k.Build();
    });
    for (const char* side : {Rig::LegL, Rig::LegR}) {
        rig.AddBody(side, leg, 0, onesie);
        rig.AddBody(side, bootie, 1, trim);
    }
}

std::vector<Handle<GameObject>> CreatureBody::BabyAccessories(ModelRig& rig, MaterialTable& m) {
    GameObject& head = rig.Part(Rig::Head);
    const auto look = m.Get("mat_accessory");
    const auto pacifier = MeshLibrary::Cached("part_baby_pacifier", [] {
        MeshKit k;
        const Color shield = Color::Hex(0x7FD1FF), ring = Color::Hex(0xFFB3C7);
        // Centred almost on the mouth at (0, 0.35, 0.62) and about 0.36 wide against the mouth's
        // 0.12, so the shield hides it while the pacifier is on.
        k.Add(Ball(0.14f, 1), shield, {0.f, 0.36f, 0.64f}, V{0.f}, {1.3f, 0.9f, 0.3f});
        k.Torus(0.09f, 0.028f, ring, {0.f, 0.34f, 0.72f}, {90.f, 0.f, 0.f}, V{1.f}, 12);
        return k.Build();
    });
    const auto bonnet = MeshLibrary::Cached("part_baby_bonnet", [] {
        MeshKit k;
        const Color cloth = Color::Hex(0xFFD6E5), frill = Color::Hex(0xFFFFFF), ribbon = Color::Hex(0xFF7AA8);
        // Set back from the face, so only the top, sides and back of the head are covered.
        k.Add(MeshBuilder::Sphere(0.66f, 16, 10, Shading::Flat), cloth, {0.f, HeadY + 0.08f, -0.22f}, V{0.f},
              {1.05f, 1.f, 1.f});
        // A torus lies flat at zero pitch, as the collar does; 80 degrees stands it nearly
        // upright, so the frill frames the face along the bonnet's front edge.
        k.Torus(0.6f, 0.08f, frill, {0.f, HeadY + 0.1f, 0.3f}, {80.f, 0.f, 0.f}, {1.f, 1.f, 1.1f}, 18);
        for (float side : {-1.f, 1.f})
            k.Box({0.08f, 0.34f, 0.05f}, ribbon, {side * 0.46f, HeadY - 0.46f, 0.22f}, {0.f, 0.f, side * 20.f});
        k.Ball(0.09f, ribbon, {0.f, HeadY - 0.6f, 0.34f}, {1.5f, 0.8f, 0.6f}, 1);
        return k.Build();
    });
    // Pacifier is index 0 and Bonnet index 1. Both hang on the head and share one material, since
    // their colours are in the meshes.
    return {Handle<GameObject>(&rig.AddObject(head, "Pacifier", pacifier, look)),
            Handle<GameObject>(&rig.AddObject(head, "Bonnet", bonnet, look))};
}

}  // namespace hideout
