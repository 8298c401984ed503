/*
 * Models five monsters out of coloured primitives and attaches them to a ModelRig. Joints gives
 * the proportions that the mesh coordinates are written for, so a rig passed to a body method
 * should be built from it. Each body method fetches its materials, then adds torso, head and limb
 * meshes through AddBody, with offsets measured from the joint that carries the mesh. A region
 * with a different material, such as glowing eyes, is a part of its own. Meshes come from
 * MeshLibrary::Cached under a key per part, and their builder lambdas use constants alone, so a
 * mesh does not depend on the rig it is made for.
 */
#include "gameplay/models/MonsterBodies.h"

#include <cmath>

#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"
#include "platform/anim/Rig.h"

namespace hideout {

namespace {

using V = Vector3;
// W and Ink live at namespace scope, so the builder lambdas with an empty capture list can use
// them; colours local to a method need [=].
const Color W = Color::White();
const Color Ink = Color::Hex(0x15141C);
// Every part in this file uses this slot, which makes the body renderer keep the material given to
// AddBody.
constexpr int Fixed = SkinnedBodyRenderer::FixedSlot;

// Flat-shaded ball for the faceted look. Callers pass it to MeshKit::Add, whose last argument
// stretches it into bellies, feet and pumpkins.
std::shared_ptr<Mesh> Ico(float r, int subdivisions = 1) {
    return MeshBuilder::IcoSphere(r, subdivisions, Shading::Flat);
}

// A goggling eye: white ball, dark pupil, a glint; looking along +Z.
void Eye(MeshKit& k, const V& at, float r) {
    // All sizes and offsets are fractions of r, so an eye keeps its proportions at any size. With
    // r = 0.25 the pupil's centre lies 0.155 ahead of the ball's centre and the glint's 0.23
    // ahead.
    k.SmoothBall(r, W, at);
    k.SmoothBall(r * 0.5f, Ink, at + V{0.f, 0.f, r * 0.62f}, {1.f, 1.f, 0.6f});
    k.SmoothBall(r * 0.16f, W, at + V{-r * 0.2f, r * 0.22f, r * 0.92f});
}

// Left and right share one mesh, which is not mirrored. A limb mesh must therefore look right on
// both sides: keep it centred on x = 0, or place details in pairs as the Howler's claws are.
void Limbs(ModelRig& rig, const std::shared_ptr<Mesh>& arm, const std::shared_ptr<Mesh>& leg,
           const std::shared_ptr<Material>& look) {
    for (const char* side : {Rig::ArmL, Rig::ArmR}) rig.AddBody(side, arm, Fixed, look);
    for (const char* side : {Rig::LegL, Rig::LegR}) rig.AddBody(side, leg, Fixed, look);
}

}  // namespace

// Scale keeps its default of 1, so heights above the feet add up directly: the Head joint is at 1
// + 1.1 = 2.1, the shoulders at 1 + 0.95 = 1.95 and the hand at 1.95 - 1.1 = 0.85. The leg joints
// sit at the hips, so a foot has to reach about y = -1 in its own mesh. Changing a value here
// moves the joints but not the mesh coordinates below, which would then need adjusting for all
// five monsters.
ModelRig::Joints MonsterBodies::Joints() {
    ModelRig::Joints j;
    j.HipHeight = 1.f;
    j.TorsoHeight = 1.1f;
    j.ShoulderX = 0.86f;
    j.ShoulderY = 0.95f;
    j.LegSpacing = 0.34f;
    j.Hand = {0.f, -1.1f, 0.08f};
    return j;
}

// The blob is one large ball on the Body joint with smaller ones on the Head joint. They overlap,
// so the head can move a little without opening a gap between them.
void MonsterBodies::JellyBlob(ModelRig& rig, MaterialTable& m) {
    const auto jelly = m.Get("mat_monster_jelly");
    rig.AddBody(
        Rig::Body,
        MeshLibrary::Cached("part_jelly_body",
                            [] {
                                MeshKit k;
                                const Color lime = Color::Hex(0x8BEA4A);
                                // Stretched by 1.05 in height around y = 0.35, the ball spans
                                // -0.70 to 1.40 from the hips. Its top thus rises 0.3 above the
                                // Head joint at 1.1.
                                k.Add(Ico(1.f, 2), lime, {0.f, 0.35f, 0.f}, V{0.f}, {1.08f, 1.05f, 0.98f});
                                // A slightly darker ring forms the foot of the blob. Its tube
                                // reaches the ground: 1 (hip height) - 0.72 - 0.28 = 0.
                                k.Torus(0.92f, 0.28f, Shade(lime, 0.9f), {0.f, -0.72f, 0.f}, V{0.f}, V{1.f}, 18);
                                // Bubbles caught in the jelly.
                                const V bubbles[] = {{0.5f, 0.9f, 0.72f},
                                                     {-0.62f, 0.5f, 0.7f},
                                                     {0.7f, 0.1f, 0.62f},
                                                     {-0.3f, 1.2f, 0.6f},
                                                     {0.1f, -0.3f, 0.98f}};
                                // The centres lie close to the front surface so that bubbles show.
                                // For the first, (0.5/1.08)² + (0.55/1.05)² + (0.72/0.98)² is
                                // about 1.03, where 1 is the surface of the stretched ball.
                                // Resizing the body means moving them as well.
                                for (const V& b : bubbles) k.Ball(0.1f, Color::Hex(0xD8FFB8), b, V{1.f}, 1);
                                // A wide grin.
                                k.Add(MeshBuilder::Torus(0.36f, 0.05f, 16, 6, Shading::Flat), Color::Hex(0x2E5A1A),
                                      {0.f, 0.1f, 0.9f}, {90.f, 0.f, 0.f}, {1.f, 1.f, 0.5f});
                                return k.Build();
                            }),
        Fixed, jelly);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached(
                    "part_jelly_top",
                    [] {
                        MeshKit k;
                        // The lower edge is at 0.42 - 0.5 * 0.8 = 0.02 above the Head joint, well
                        // inside the body ball.
                        k.Add(Ico(0.5f, 1), Color::Hex(0x9DF25A), {0.f, 0.42f, -0.1f}, V{0.f}, {1.f, 0.8f, 1.f});
                        k.Add(Ico(0.22f, 1), Color::Hex(0xB5FF7A), {0.1f, 0.82f, -0.1f}, V{0.f}, {1.f, 1.2f, 1.f});
                        return k.Build();
                    }),
                Fixed, jelly);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_jelly_eyes",
                                    [] {
                                        MeshKit k;
                                        // The two eyes differ in size and height on purpose of
                                        // shape: 0.25 on one side, 0.21 and a little lower on the
                                        // other, which gives the lopsided stare. They are a
                                        // separate part because they use the face material instead
                                        // of the jelly one.
                                        Eye(k, {-0.3f, 0.24f, 0.5f}, 0.25f);
                                        Eye(k, {0.32f, 0.18f, 0.52f}, 0.21f);
                                        return k.Build();
                                    }),
                Fixed, m.Get("mat_face"));
    Limbs(rig,
          MeshLibrary::Cached("part_jelly_arm",
                              [] {
                                  MeshKit k;
                                  k.Capsule(0.24f, 1.f, Color::Hex(0x7EDB40), {0.f, -0.45f, 0.1f});
                                  k.Ball(0.28f, Color::Hex(0x8BEA4A), {0.f, -0.98f, 0.12f});
                                  return k.Build();
                              }),
          MeshLibrary::Cached(
              "part_jelly_foot",
              [] {
                  MeshKit k;
                  // The flattened foot reaches 0.78 + 0.34 * 0.7 = 1.018 below the hip joint, just
                  // enough to meet the ground.
                  k.Add(Ico(0.34f, 1), Color::Hex(0x7EDB40), {0.f, -0.78f, 0.1f}, V{0.f}, {1.f, 0.7f, 1.2f});
                  return k.Build();
              }),
          jelly);
}

// The robot is stacked from boxes and cylinders whose details stand slightly proud of the surface
// behind them. Keep those small depth steps when resizing, since faces at equal depth would
// flicker.
void MonsterBodies::ClankBot(ModelRig& rig, MaterialTable& m) {
    const auto metal = m.Get("mat_monster_clank");
    const Color rust = Color::Hex(0xC8683A), steel = Color::Hex(0x8C98A4), dark = Color::Hex(0x2D3038),
                hazard = Color::Hex(0xF2C230);
    rig.AddBody(Rig::Body,
                MeshLibrary::Cached(
                    "part_clank_torso",
                    [=] {
                        MeshKit k;
                        k.Box({1.36f, 1.04f, 0.92f}, rust, {0.f, 0.62f, 0.f});
                        k.Box({1.2f, 0.2f, 0.8f}, steel, {0.f, 0.04f, 0.f});
                        // The torso front is at z = 0.46. This panel is 0.06 thick around 0.47, so
                        // its face is at 0.50, and the grille bars centred on 0.5 stick out of it
                        // again.
                        k.Box({0.7f, 0.4f, 0.06f}, dark, {0.f, 0.7f, 0.47f});
                        // Four bars at y = 0.56, 0.65, 0.74 and 0.83, all within the panel's span
                        // of 0.5 to 0.9.
                        for (int i = 0; i < 4; ++i)
                            k.Box({0.6f, 0.05f, 0.03f}, steel, {0.f, 0.56f + 0.09f * static_cast<float>(i), 0.5f});
                        // Slanted warning stripes at x = -0.4 to 0.4 in steps of 0.2. Even indices
                        // take the yellow, so both ends of the row are yellow.
                        for (int i = 0; i < 5; ++i)
                            k.Box({0.16f, 0.14f, 0.02f}, i % 2 ? dark : hazard,
                                  {-0.4f + 0.2f * static_cast<float>(i), 0.2f, 0.47f}, {0.f, 0.f, 30.f});
                        // A rivet near each corner of the torso front, centred 0.01 ahead of the
                        // surface so that about half of it shows.
                        for (float x : {-0.6f, 0.6f})
                            for (float y : {0.22f, 1.02f}) k.Ball(0.05f, steel, {x, y, 0.47f}, V{1.f}, 0);
                        k.Cylinder(0.16f, 0.3f, 8, steel, {0.42f, 1.24f, -0.3f});  // exhaust
                        k.Cylinder(0.12f, 0.08f, 8, dark, {0.42f, 1.4f, -0.3f});
                        return k.Build();
                    }),
                Fixed, metal);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_clank_head",
                                    [=] {
                                        MeshKit k;
                                        k.Cylinder(0.16f, 0.2f, 8, steel, {0.f, 0.06f, 0.f});
                                        k.Box({0.84f, 0.6f, 0.7f}, rust, {0.f, 0.42f, 0.04f});
                                        k.Box({0.9f, 0.1f, 0.76f}, steel, {0.f, 0.74f, 0.04f});
                                        // Dark socket for the eye, turned 90 degrees about x so
                                        // that the disc faces forward. The eye disc is added
                                        // separately below with radius 0.15 against 0.22 here,
                                        // which leaves a dark rim of 0.07.
                                        k.Cylinder(0.22f, 0.1f, 14, dark, {0.f, 0.44f, 0.4f}, {90.f, 0.f, 0.f});
                                        k.Box({0.5f, 0.08f, 0.04f}, steel, {0.f, 0.2f, 0.4f});
                                        k.Cylinder(0.025f, 0.4f, 6, steel, {0.3f, 0.96f, 0.f});
                                        k.Ball(0.06f, Color::Hex(0xFF4B3E), {0.3f, 1.18f, 0.f}, V{1.f}, 0);
                                        for (float x : {-0.45f, 0.45f})
                                            k.Cylinder(0.12f, 0.06f, 8, steel, {x, 0.44f, 0.04f}, {0.f, 0.f, 90.f});
                                        return k.Build();
                                    }),
                Fixed, metal);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_clank_eye",
                                    [] {
                                        MeshKit k;
                                        // Centred at z = 0.44 and 0.06 thick, the disc ends at
                                        // 0.47, in front of the socket's face at 0.45. It is a
                                        // part of its own so that it can carry the eye material.
                                        k.Cylinder(0.15f, 0.06f, 14, W, {0.f, 0.44f, 0.44f}, {90.f, 0.f, 0.f});
                                        return k.Build();
                                    }),
                Fixed, m.Get("mat_monster_clank_eye"));
    Limbs(rig,
          MeshLibrary::Cached("part_clank_arm",
                              [=] {
                                  MeshKit k;
                                  // The shoulder ball is centred on the joint itself, so it stays
                                  // in place while the arm swings around it.
                                  k.Ball(0.26f, steel, {0.f, 0.f, 0.f}, V{1.f}, 1);
                                  k.Cylinder(0.14f, 0.5f, 8, steel, {0.f, -0.32f, 0.f});
                                  k.Box({0.32f, 0.42f, 0.32f}, rust, {0.f, -0.72f, 0.f});
                                  k.Box({0.36f, 0.12f, 0.36f}, dark, {0.f, -0.96f, 0.f});
                                  // Front and back pincer fingers. The tilt comes from the offset,
                                  // z * 150, giving -15 and 15 degrees, so the two mirror each
                                  // other.
                                  for (float z : {-0.1f, 0.1f})
                                      k.Box({0.1f, 0.34f, 0.08f}, steel, {0.f, -1.16f, z}, {z * 150.f, 0.f, 0.f});
                                  return k.Build();
                              }),
          MeshLibrary::Cached("part_clank_leg",
                              [=] {
                                  MeshKit k;
                                  k.Cylinder(0.13f, 0.7f, 8, steel, {0.f, -0.36f, 0.f});
                                  k.Box({0.3f, 0.18f, 0.3f}, dark, {0.f, -0.66f, 0.f});
                                  k.Box({0.42f, 0.22f, 0.62f}, rust, {0.f, -0.89f, 0.08f});
                                  // The sole's underside is at -0.98 - 0.03 = -1.01 from the hip,
                                  // level with the ground to within a centimetre.
                                  k.Box({0.44f, 0.06f, 0.64f}, dark, {0.f, -0.98f, 0.08f});
                                  return k.Build();
                              }),
          metal);
}

// The shirt, pumpkin, hat, limbs and scythe share the cloth material and differ by colour alone;
// the carved face has a glowing one.
void MonsterBodies::Scarecrow(ModelRig& rig, MaterialTable& m) {
    const auto cloth = m.Get("mat_monster_scarecrow");
    const Color straw = Color::Hex(0xE8C35A), plaidA = Color::Hex(0xC0392B), plaidB = Color::Hex(0x8E2A22),
                patch = Color::Hex(0x4D7CC9), wood = Color::Hex(0x8A5A34), pumpkin = Color::Hex(0xF07F1B),
                hat = Color::Hex(0x7A5A30);
    rig.AddBody(
        Rig::Body,
        MeshLibrary::Cached("part_scarecrow_torso",
                            [=] {
                                MeshKit k;
                                // Five shirt bands in alternating plaid colours. The step of 0.22
                                // equals the band height, so they stack without gaps, and the
                                // width shrinks from 1.0 at the bottom to 0.92 at the top.
                                for (int i = 0; i < 5; ++i)
                                    k.Box({1.0f - 0.02f * static_cast<float>(i), 0.22f, 0.6f}, i % 2 ? plaidB : plaidA,
                                          {0.f, 0.24f + 0.22f * static_cast<float>(i), 0.f});
                                k.Box({0.3f, 0.3f, 0.03f}, patch, {0.22f, 0.5f, 0.31f}, {0.f, 0.f, 12.f});
                                // Slightly wider and deeper than the lowest band (1.04 by 0.64
                                // against 1.0 by 0.6), so the belt shows on all sides.
                                k.Box({1.04f, 0.12f, 0.64f}, Color::Hex(0x5B3A1E), {0.f, 0.1f, 0.f});  // rope belt
                                k.Cylinder(0.08f, 1.4f, 6, wood, {0.f, 0.5f, -0.34f});                 // the pole
                                for (int i = 0; i < 6; ++i) {
                                    // Six straw tufts across the collar, x from -0.4 to 0.4. The
                                    // tilt of x * 60 fans them from -24 to 24 degrees, with the
                                    // outer ones leaning most.
                                    const float x = -0.4f + 0.16f * static_cast<float>(i);
                                    k.Cone(0.07f, 0.3f, 4, straw, {x, 1.14f, 0.f}, {0.f, 0.f, x * 60.f});
                                }
                                return k.Build();
                            }),
        Fixed, cloth);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_scarecrow_head",
                                    [=] {
                                        MeshKit k;
                                        k.Add(Ico(0.46f, 1), pumpkin, {0.f, 0.42f, 0.f}, V{0.f}, {1.15f, 0.9f, 1.05f});
                                        // Pumpkin ribs: each ball is narrow in x and long in z, so
                                        // it shows at both ends, and three of them at 0, 60 and
                                        // 120 degrees make six ribs. At the front a rib reaches
                                        // 0.44 * 1.18 = 0.519, past the pumpkin's 0.46 * 1.05 =
                                        // 0.483.
                                        for (int i = 0; i < 3; ++i)
                                            k.Add(Ico(0.44f, 1), Shade(pumpkin, 0.9f), {0.f, 0.42f, 0.f},
                                                  {0.f, 60.f * static_cast<float>(i), 0.f}, {0.5f, 0.92f, 1.18f});
                                        k.Cylinder(0.72f, 0.06f, 12, hat, {0.f, 0.76f, 0.f});
                                        // The small tilt about x and z sets the crown crooked on
                                        // the level brim.
                                        k.Cone(0.4f, 0.62f, 10, hat, {0.f, 1.06f, 0.f}, {-8.f, 0.f, 6.f});
                                        k.Box({0.72f, 0.08f, 0.5f}, Color::Hex(0x3F6E2E), {0.f, 0.83f, 0.f});
                                        return k.Build();
                                    }),
                Fixed, cloth);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached("part_scarecrow_face",
                                    [] {
                                        MeshKit k;
                                        // Three-sided cones turned to point along z read as
                                        // triangular carved eyes.
                                        for (float x : {-0.2f, 0.2f})
                                            k.Cone(0.1f, 0.18f, 3, W, {x, 0.52f, 0.5f}, {90.f, 0.f, 0.f});
                                        k.Box({0.44f, 0.08f, 0.12f}, W, {0.f, 0.28f, 0.47f});
                                        // The teeth overlap the top edge of the mouth strip (0.295
                                        // against 0.32), so strip and teeth merge into one jagged
                                        // shape.
                                        for (float x : {-0.15f, 0.f, 0.15f})
                                            k.Box({0.07f, 0.07f, 0.12f}, W, {x, 0.33f, 0.48f});
                                        return k.Build();
                                    }),
                Fixed, m.Get("mat_monster_scarecrow_glow"));
    Limbs(rig,
          MeshLibrary::Cached(
              "part_scarecrow_arm",
              [=] {
                  MeshKit k;
                  k.Box({0.3f, 0.64f, 0.3f}, plaidA, {0.f, -0.3f, 0.f});
                  k.Cylinder(0.06f, 0.5f, 6, wood, {0.f, -0.8f, 0.f});
                  // Straw ends at the cuff: the 170 degrees about x turn the tips downwards, and
                  // the middle angle steps through 0, 90, 180 and 270 to spread them around the
                  // wrist.
                  for (int i = 0; i < 4; ++i)
                      k.Cone(0.06f, 0.3f, 4, straw, {0.f, -1.08f, 0.f}, {170.f, 90.f * static_cast<float>(i), 18.f});
                  return k.Build();
              }),
          MeshLibrary::Cached(
              "part_scarecrow_leg",
              [=] {
                  MeshKit k;
                  k.Box({0.32f, 0.7f, 0.32f}, patch, {0.f, -0.36f, 0.f});
                  k.Cylinder(0.06f, 0.3f, 6, wood, {0.f, -0.84f, 0.f});
                  for (int i = 0; i < 3; ++i)
                      k.Cone(0.06f, 0.22f, 4, straw, {0.f, -0.78f, 0.f}, {180.f, 120.f * static_cast<float>(i), 20.f});
                  return k.Build();
              }),
          cloth);
    // The scythe in the right hand, blade forward.
    rig.AddBody(Rig::Weapon,
                MeshLibrary::Cached(
                    "part_scarecrow_scythe",
                    [=] {
                        MeshKit k;
                        // The shaft is 2 long around y = 0.4, so it runs from 0.6 below the hand
                        // to 1.4 above it. With the hand at 0.85 its lower end stays about 0.25
                        // off the ground in the unposed rig.
                        k.Cylinder(0.05f, 2.f, 6, wood, {0.f, 0.4f, 0.f});
                        // The blade sits near the shaft's top, and its centre is pushed forward by
                        // about half its length so that it starts at the shaft.
                        k.Box({0.04f, 0.16f, 0.9f}, Color::Hex(0xD6DDE3), {0.f, 1.34f, 0.42f}, {-14.f, 0.f, 0.f});
                        return k.Build();
                    }),
                Fixed, cloth);
}

// Furry shapes are balls and capsules here, and cones serve as spikes, ears and claws. Paired
// details are built in loops over side = -1 and 1, which negate both the x offset and the sideways
// tilt so that the halves mirror each other.
void MonsterBodies::Howler(ModelRig& rig, MaterialTable& m) {
    const auto fur = m.Get("mat_monster_howler");
    const Color indigo = Color::Hex(0x4B3F8F), deep = Color::Hex(0x2F2760), belly = Color::Hex(0x9A8FD8),
                claw = Color::Hex(0xF2EEE4);
    rig.AddBody(Rig::Body,
                MeshLibrary::Cached(
                    "part_howler_torso",
                    [=] {
                        MeshKit k;
                        k.Add(Ico(0.8f, 2), indigo, {0.f, 0.6f, 0.f}, V{0.f}, {1.f, 0.95f, 0.85f});
                        k.Add(Ico(0.5f, 1), belly, {0.f, 0.5f, 0.42f}, V{0.f}, {1.f, 1.1f, 0.5f});
                        // A crest of shaggy spikes down the back.
                        for (int i = 0; i < 6; ++i) {
                            // t runs from 0 at the neck to 1 at the lowest spike. Height falls
                            // from 1.2 to 0.3 and the tilt goes from -60 to -100 degrees, while
                            // the sine pushes the middle spikes up to 0.12 further back to follow
                            // the curve of the spine.
                            const float t = static_cast<float>(i) / 5.f;
                            k.Cone(0.16f, 0.46f, 5, deep, {0.f, 1.2f - t * 0.9f, -0.52f - std::sin(t * 3.f) * 0.12f},
                                   {-60.f - t * 40.f, 0.f, 0.f});
                        }
                        for (float side : {-1.f, 1.f})
                            k.Cone(0.18f, 0.44f, 5, deep, {side * 0.7f, 1.12f, -0.1f}, {0.f, 0.f, -side * 60.f});
                        return k.Build();
                    }),
                Fixed, fur);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached(
                    "part_howler_head",
                    [=] {
                        MeshKit k;
                        k.Add(Ico(0.5f, 1), indigo, {0.f, 0.4f, 0.08f}, V{0.f}, {1.1f, 0.95f, 1.f});
                        k.Add(Ico(0.3f, 1), belly, {0.f, 0.28f, 0.5f}, V{0.f}, {1.f, 0.75f, 1.1f});
                        k.Ball(0.08f, Ink, {0.f, 0.36f, 0.82f}, V{1.f}, 1);
                        for (float side : {-1.f, 1.f}) {
                            k.Cone(0.18f, 0.5f, 5, indigo, {side * 0.36f, 0.88f, 0.f}, {-10.f, 0.f, -side * 25.f});
                            // Turned 180 degrees about x, the cone points down as a fang.
                            k.Cone(0.05f, 0.16f, 4, claw, {side * 0.14f, 0.12f, 0.72f}, {180.f, 0.f, 0.f});
                        }
                        return k.Build();
                    }),
                Fixed, fur);
    rig.AddBody(
        Rig::Head,
        MeshLibrary::Cached(
            "part_howler_eyes",
            [] {
                MeshKit k;
                // The eyes are flattened balls tilted 15 degrees in opposite directions, which
                // slants them. They form their own part to use the eye material.
                for (float side : {-1.f, 1.f})
                    k.SmoothBall(0.1f, W, {side * 0.24f, 0.5f, 0.52f}, {1.3f, 0.7f, 0.6f}, {0.f, 0.f, side * 15.f});
                return k.Build();
            }),
        Fixed, m.Get("mat_monster_howler_eye"));
    Limbs(rig,
          MeshLibrary::Cached("part_howler_arm",
                              [=] {
                                  MeshKit k;
                                  k.Capsule(0.2f, 0.7f, indigo, {0.f, -0.3f, 0.f});
                                  k.Capsule(0.17f, 0.6f, deep, {0.f, -0.78f, 0.06f});
                                  k.Ball(0.2f, deep, {0.f, -1.08f, 0.1f}, V{1.f}, 1);
                                  // Three claws at x = -0.1, 0 and 0.1, symmetrical because both
                                  // arms use this mesh.
                                  for (float x : {-0.1f, 0.f, 0.1f})
                                      k.Cone(0.04f, 0.2f, 4, claw, {x, -1.26f, 0.2f}, {150.f, 0.f, 0.f});
                                  return k.Build();
                              }),
          MeshLibrary::Cached("part_howler_leg",
                              [=] {
                                  MeshKit k;
                                  // The thigh and the shin lean 15 degrees in opposite directions,
                                  // which gives the bent hind leg of a beast; the long flat foot
                                  // below them is shifted forward.
                                  k.Capsule(0.24f, 0.6f, indigo, {0.f, -0.26f, -0.04f}, {15.f, 0.f, 0.f});
                                  k.Capsule(0.15f, 0.5f, deep, {0.f, -0.66f, -0.06f}, {-15.f, 0.f, 0.f});
                                  k.Add(Ico(0.2f, 1), deep, {0.f, -0.92f, 0.1f}, V{0.f}, {1.f, 0.5f, 1.5f});
                                  return k.Build();
                              }),
          fur);
}

void MonsterBodies::FrostYeti(ModelRig& rig, MaterialTable& m) {
    const auto fur = m.Get("mat_monster_yeti");
    const Color snow = Color::Hex(0xF4F8FF), shade = Color::Hex(0xD6E2F2), face = Color::Hex(0x7FB6E6),
                horn = Color::Hex(0x9AA7B8);
    rig.AddBody(Rig::Body,
                MeshLibrary::Cached("part_yeti_torso",
                                    [=] {
                                        MeshKit k;
                                        k.Add(Ico(0.86f, 2), snow, {0.f, 0.6f, 0.f}, V{0.f}, {1.f, 1.f, 0.85f});
                                        // Ten fur tufts in a ring around the hips, 36 degrees
                                        // apart, starting at the front because the sine drives x
                                        // and the cosine z. For i = 5 the angle is 180 degrees: x
                                        // = 0, z = -0.66, y = 0.05 + 2 * 0.05 = 0.15. The count is
                                        // even, so the two colours still alternate where the ring
                                        // closes.
                                        for (int i = 0; i < 10; ++i) {
                                            const float a = static_cast<float>(i) * 36.f * math::Deg2Rad;
                                            k.Ball(0.26f, i % 2 ? shade : snow,
                                                   {std::sin(a) * 0.78f, 0.05f + (i % 3) * 0.05f, std::cos(a) * 0.66f});
                                        }
                                        k.Add(Ico(0.5f, 1), face, {0.f, 0.55f, 0.45f}, V{0.f}, {1.f, 1.f, 0.5f});
                                        return k.Build();
                                    }),
                Fixed, fur);
    rig.AddBody(Rig::Head,
                MeshLibrary::Cached(
                    "part_yeti_head",
                    [=] {
                        MeshKit k;
                        k.Add(Ico(0.52f, 1), snow, {0.f, 0.38f, 0.f}, V{0.f}, {1.1f, 1.f, 1.f});
                        k.Add(Ico(0.36f, 1), face, {0.f, 0.3f, 0.3f}, V{0.f}, {1.1f, 0.9f, 0.7f});
                        // Horns, eyes and fangs are made once per side; multiplying by side
                        // mirrors their position, and for the horns the lean as well.
                        for (float side : {-1.f, 1.f}) {
                            k.Cone(0.1f, 0.36f, 6, horn, {side * 0.42f, 0.78f, -0.02f}, {0.f, 0.f, -side * 35.f});
                            k.Ball(0.06f, Ink, {side * 0.15f, 0.4f, 0.55f}, V{1.f}, 1);
                            k.Cone(0.04f, 0.12f, 4, W, {side * 0.1f, 0.1f, 0.54f}, {180.f, 0.f, 0.f});
                        }
                        k.Box({0.3f, 0.05f, 0.04f}, Ink, {0.f, 0.16f, 0.55f});
                        return k.Build();
                    }),
                Fixed, fur);
    rig.AddBody(
        Rig::Body,
        MeshLibrary::Cached("part_yeti_ice",
                            [] {
                                MeshKit k;
                                // Two ice crystals per shoulder. They hang on the Body joint, so
                                // they stay put when the arms swing, and form a separate part
                                // because of the ice material.
                                for (float side : {-1.f, 1.f}) {
                                    k.Cone(0.12f, 0.42f, 5, W, {side * 0.62f, 1.28f, -0.1f}, {0.f, 0.f, -side * 20.f});
                                    k.Cone(0.08f, 0.3f, 5, W, {side * 0.76f, 1.18f, 0.08f}, {10.f, 0.f, -side * 45.f});
                                }
                                return k.Build();
                            }),
        Fixed, m.Get("mat_monster_yeti_ice"));
    Limbs(rig,
          MeshLibrary::Cached("part_yeti_arm",
                              [=] {
                                  MeshKit k;
                                  k.Capsule(0.28f, 0.9f, snow, {0.f, -0.36f, 0.f});
                                  k.Ball(0.26f, shade, {0.f, -0.7f, 0.f});
                                  k.Ball(0.24f, face, {0.f, -1.02f, 0.06f}, {1.f, 0.9f, 1.1f});
                                  return k.Build();
                              }),
          MeshLibrary::Cached("part_yeti_leg",
                              [=] {
                                  MeshKit k;
                                  k.Capsule(0.3f, 0.8f, snow, {0.f, -0.5f, 0.f});
                                  // The flattened foot reaches 0.92 + 0.28 * 0.4 = 1.032 below the
                                  // hip and is stretched and shifted forward to give it toes'
                                  // length.
                                  k.Add(Ico(0.28f, 1), face, {0.f, -0.92f, 0.12f}, V{0.f}, {1.f, 0.4f, 1.4f});
                                  return k.Build();
                              }),
          fur);
}

}  // namespace hideout
