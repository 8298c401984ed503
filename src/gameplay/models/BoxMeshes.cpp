/*
 * Builds the box skins out of coloured primitives and registers them by name. Each design function
 * fills a MeshKit at game size, Stored shrinks and builds it, and RegisterAll pairs every name
 * with a callback that does both. The parts of a design are plain overlapping solids, so small
 * offsets of 0.01 to 0.05 keep differently coloured faces from sharing a plane and flickering. A
 * change to one size therefore usually means moving the parts that lie on it.
 */
#include "gameplay/models/BoxMeshes.h"

#include <cmath>

#include "data/GameplayConstantZuro.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"

namespace hideout {

namespace {

using V = Vector3;
using C = Color;
const C Ink = C::Hex(0x1F1A17);

std::shared_ptr<Mesh> Ico(float r, int n = 1) { return MeshBuilder::IcoSphere(r, n, Shading::Flat); }

// A design in game metres, stored at 1 / BoxScale.
std::shared_ptr<Mesh> Stored(const MeshKit& design) {
    // The finished design is added to a second kit under one uniform scale, which shrinks
    // positions and sizes together. With a BoxScale of 6.5, a box 2.6 tall is stored 0.4 tall, and
    // BoxModelControllerZuro::Setup scales it back up.
    MeshKit k;
    k.Add(design, V{0.f}, V{0.f}, V{1.f / GameplayConstantZuro::BoxScale});
    return k.Build();
}

// The twelve edges of a box of `size` centred at `c`, `t` thick.
void Edges(MeshKit& k, const V& size, const V& c, float t, const C& color) {
    // Each pair of signs places one bar along every axis, so four pairs give twelve. Pulling a bar
    // in by half its thickness keeps its outer face flush with `size`: for 2.22 wide and 0.06
    // thick the centre is at 1.11 - 0.03 = 1.08 and the bar ends at 1.11.
    const V h = size * 0.5f;
    for (float a : {-1.f, 1.f})
        for (float b : {-1.f, 1.f}) {
            k.Box({t, size.y, t}, color, c + V{a * (h.x - t * 0.5f), 0.f, b * (h.z - t * 0.5f)});
            k.Box({size.x, t, t}, color, c + V{0.f, a * (h.y - t * 0.5f), b * (h.z - t * 0.5f)});
            k.Box({t, t, size.z}, color, c + V{a * (h.x - t * 0.5f), b * (h.y - t * 0.5f), 0.f});
        }
}

MeshKit CardboardBox() {
    MeshKit k;
    const C card = C::Hex(0xC8995C), tape = C::Hex(0xE9D6A8), print = C::Hex(0x6B4A2A);
    // A centre at half the height, 2.35 / 2 = 1.175, stands the box on y = 0; the other designs
    // place their bases the same way.
    k.Box({2.2f, 2.35f, 2.2f}, card, {0.f, 1.175f, 0.f});
    Edges(k, {2.22f, 2.37f, 2.22f}, {0.f, 1.175f, 0.f}, 0.06f, Shade(card, 0.82f));
    // The tape's top is at 2.39, above the edge bars that end at 2.36, so it stays visible where
    // it crosses them.
    k.Box({0.34f, 0.04f, 2.24f}, tape, {0.f, 2.37f, 0.f});
    k.Box({0.34f, 0.9f, 0.04f}, tape, {0.f, 1.92f, 1.11f});
    // The top flaps, hinged at the side edges and lifted 20 degrees.
    for (float side : {-1.f, 1.f})
        k.Box({1.1f, 0.05f, 2.1f}, Shade(card, 0.95f), {side * 0.58f, 2.54f, 0.f}, {0.f, 0.f, -side * 20.f});
    // "This side up" arrows.
    for (float x : {-0.55f, 0.55f}) {
        k.Box({0.1f, 0.45f, 0.03f}, print, {x, 1.05f, 1.115f});
        // Three sides and a depth scaled to 0.15 turn the cone into a flat triangle, the head of
        // the arrow.
        k.Cone(0.2f, 0.25f, 3, print, {x, 1.38f, 1.115f}, V{0.f}, {1.f, 1.f, 0.15f});
    }
    k.Box({0.9f, 0.12f, 0.03f}, print, {0.f, 0.55f, 1.115f});
    return k;
}

MeshKit WoodenCrate() {
    MeshKit k;
    const C plank = C::Hex(0xDCA466), frame = C::Hex(0xA86C36);
    k.Box({2.2f, 2.4f, 2.2f}, plank, {0.f, 1.2f, 0.f});
    // Starting at 1 skips the bottom edge: the gaps lie at 0.6, 1.2 and 1.8 and split the 2.4
    // height into four equal planks.
    for (int i = 1; i < 4; ++i)  // gaps between the planks
        for (float z : {-1.105f, 1.105f})
            k.Box({2.1f, 0.04f, 0.02f}, Shade(plank, 0.7f), {0.f, 0.6f * static_cast<float>(i), z});
    Edges(k, {2.26f, 2.44f, 2.26f}, {0.f, 1.22f, 0.f}, 0.24f, frame);
    // The braces fit inside the frame: turned by 42 degrees, a length of 2.8 covers about 2.08 in
    // height and 1.87 across.
    for (float z : {-1.13f, 1.13f}) k.Box({0.22f, 2.8f, 0.05f}, frame, {0.f, 1.2f, z}, {0.f, 0.f, 42.f});
    for (float x : {-1.13f, 1.13f}) k.Box({0.05f, 2.8f, 0.22f}, frame, {x, 1.2f, 0.f}, {42.f, 0.f, 0.f});
    return k;
}

MeshKit GiftBox() {
    MeshKit k;
    const C red = C::Hex(0xE8413C), ribbon = C::Hex(0xFFD23F);
    k.Box({2.1f, 1.9f, 2.1f}, red, {0.f, 0.95f, 0.f});
    // The lid spans 1.85 to 2.25, so it sinks 0.05 into the body, and it overhangs by 0.1 on each
    // side.
    k.Box({2.3f, 0.4f, 2.3f}, Shade(red, 1.1f), {0.f, 2.05f, 0.f});
    // The ribbons are cut to the lid, not the body: 2.32 against 2.3 leaves 0.01 showing at the
    // lid's sides, and their top at 2.3 is 0.05 above it.
    k.Box({0.34f, 2.3f, 2.32f}, ribbon, {0.f, 1.15f, 0.f});
    k.Box({2.32f, 2.3f, 0.34f}, ribbon, {0.f, 1.15f, 0.f});
    // The two loops of the bow, rolled to 60 and 120 degrees, mirror each other about the middle.
    for (float side : {-1.f, 1.f})
        k.Torus(0.32f, 0.1f, ribbon, {side * 0.3f, 2.45f, 0.f}, {0.f, 0.f, 90.f + side * 30.f}, {1.f, 1.f, 0.5f}, 12);
    k.Ball(0.16f, Shade(ribbon, 0.9f), {0.f, 2.32f, 0.f});
    return k;
}

MeshKit OilDrum() {
    MeshKit k;
    const C blue = C::Hex(0x2F7DD1), rim = C::Hex(0x235E9E), label = C::Hex(0xFFD23F);
    k.Cylinder(1.f, 2.5f, 20, blue, {0.f, 1.25f, 0.f});
    // Rings round the drum; the top one just below the lid, so the two never share a plane.
    for (float y : {0.05f, 0.85f, 1.65f, 2.42f}) k.Cylinder(1.04f, 0.1f, 20, rim, {0.f, y, 0.f});
    k.Cylinder(0.16f, 0.1f, 8, rim, {0.5f, 2.52f, 0.3f});
    // The label runs from y 0.975 to 1.525, between the rings that end at 0.9 and start at 1.6. A
    // taller one would be cut by them, since their radius of 1.04 reaches past its face at 1.02.
    k.Box({0.8f, 0.55f, 0.06f}, label, {0.f, 1.25f, 0.99f});
    k.Cone(0.2f, 0.3f, 3, Ink, {0.f, 1.25f, 1.02f}, V{0.f}, {1.f, 1.f, 0.1f});
    return k;
}

MeshKit TrashCan() {
    MeshKit k;
    const C metal = C::Hex(0x9BA7B3), dark = C::Hex(0x6C7884);
    k.Cylinder(0.95f, 2.2f, 16, metal, {0.f, 1.1f, 0.f});
    // Eight ribs stand 45 degrees apart. Sine gives x and cosine z, so angle 0 faces +Z and the
    // same angle works as the yaw that points a rib outwards: at i = 2 it sits at x = 0.96 and is
    // turned by 90. The kit takes degrees, the maths functions radians.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.f;
        const float r = a * math::Deg2Rad;
        k.Box({0.1f, 2.f, 0.06f}, dark, {std::sin(r) * 0.96f, 1.1f, std::cos(r) * 0.96f}, {0.f, a, 0.f});
    }
    k.Cylinder(1.05f, 0.14f, 16, dark, {0.f, 2.25f, 0.f});
    // A unit sphere flattened to 0.22 makes the domed lid with its top at 2.52; its lower half is
    // hidden in the can.
    k.Add(MeshBuilder::Sphere(1.f, 16, 6, Shading::Flat), metal, {0.f, 2.3f, 0.f}, V{0.f}, {1.0f, 0.22f, 1.0f});
    k.Box({0.7f, 0.1f, 0.14f}, dark, {0.f, 2.6f, 0.f});
    for (float x : {-0.3f, 0.3f}) k.Box({0.1f, 0.14f, 0.14f}, dark, {x, 2.52f, 0.f});
    return k;
}

MeshKit Mailbox() {
    MeshKit k;
    const C body = C::Hex(0x3A7BD5), post = C::Hex(0x8A5A34), flag = C::Hex(0xE8413C);
    k.Box({0.35f, 1.2f, 0.35f}, post, {0.f, 0.6f, 0.f});
    k.Box({1.9f, 0.9f, 2.2f}, body, {0.f, 1.6f, 0.f});
    // Turned about X, the cylinder lies along Z and its scaled depth becomes height: 0.95 * 0.6 =
    // 0.57. Centred on the body's top at 2.05, it gives a rounded roof that ends at 2.62.
    k.Cylinder(0.95f, 2.2f, 16, body, {0.f, 2.05f, 0.f}, {90.f, 0.f, 0.f}, {1.f, 1.f, 0.6f});
    k.Box({1.7f, 1.2f, 0.06f}, Shade(body, 0.85f), {0.f, 1.75f, 1.11f});
    k.Box({0.3f, 0.08f, 0.1f}, C::Hex(0xE0E6EE), {0.f, 1.9f, 1.16f});
    // The pole's inner face is at x = 0.96, just clear of the body's side at 0.95.
    k.Box({0.08f, 0.9f, 0.08f}, flag, {1.0f, 2.1f, 0.2f});
    k.Box({0.06f, 0.34f, 0.5f}, flag, {1.0f, 2.4f, 0.42f});
    return k;
}

MeshKit HayBale() {
    MeshKit k;
    const C straw = C::Hex(0xE9C46A), twine = C::Hex(0xB5893A);
    k.Box({2.3f, 1.3f, 2.0f}, straw, {0.f, 0.65f, 0.f});
    // The upper bale is made round the origin in its own kit so that the twine turns with it by 9
    // degrees. Its underside lands at 1.92 - 0.625 = 1.295, slightly inside the lower bale's top
    // at 1.3.
    MeshKit top;
    top.Box({2.1f, 1.25f, 1.9f}, Shade(straw, 1.06f), V{0.f});
    for (float x : {-0.55f, 0.55f}) top.Box({0.08f, 1.27f, 1.92f}, twine, {x, 0.f, 0.f});
    k.Add(top, {0.05f, 1.92f, 0.f}, {0.f, 9.f, 0.f});
    for (float x : {-0.6f, 0.6f}) k.Box({0.08f, 1.32f, 2.02f}, twine, {x, 0.65f, 0.f});
    // Loose straws go from x = -0.9 to 0.9 and lean further the nearer they are to the ends, while
    // i % 3 varies depth and pitch. For i = 4, x is 0.54, z is 0.25, the pitch is 0 and the roll
    // is 10.8 degrees.
    for (int i = 0; i < 6; ++i) {
        const float x = -0.9f + 0.36f * static_cast<float>(i);
        k.Cone(0.06f, 0.3f, 3, Shade(straw, 0.9f), {x, 2.6f, 0.4f - 0.15f * static_cast<float>(i % 3)},
               {static_cast<float>(i % 3) * 15.f - 15.f, 0.f, x * 20.f});
    }
    return k;
}

MeshKit IceCube() {
    MeshKit k;
    const C ice = C::Hex(0xC4F0FF), frost = C::Hex(0xF2FCFF);
    k.Box({2.3f, 2.3f, 2.3f}, ice, {0.f, 1.15f, 0.f});
    // The cap's top at 2.33 stays above both the cube's at 2.3 and the edge bars' at 2.32.
    k.Box({2.32f, 0.14f, 2.32f}, frost, {0.f, 2.26f, 0.f});
    Edges(k, {2.32f, 2.32f, 2.32f}, {0.f, 1.16f, 0.f}, 0.08f, frost);
    k.Box({0.12f, 1.2f, 0.04f}, frost, {-0.6f, 1.3f, 1.16f}, {0.f, 0.f, -18.f});
    k.Box({0.08f, 0.6f, 0.04f}, frost, {-0.35f, 1.1f, 1.16f}, {0.f, 0.f, -18.f});
    return k;
}

MeshKit TreasureChest() {
    MeshKit k;
    const C wood = C::Hex(0x9B5A2E), gold = C::Hex(0xF2C14E);
    k.Box({2.3f, 1.7f, 1.8f}, wood, {0.f, 0.85f, 0.f});
    // Lying along X with its axis at the body's top, the cylinder shows only its upper half as the
    // lid. Its radius of 0.9 is half the body's depth of 1.8, so the sides meet; change both
    // together.
    k.Cylinder(0.9f, 2.3f, 12, Shade(wood, 1.1f), {0.f, 1.7f, 0.f}, {0.f, 0.f, 90.f});
    for (float x : {-0.8f, 0.8f}) {
        k.Box({0.16f, 1.74f, 1.84f}, gold, {x, 0.87f, 0.f});
        k.Cylinder(0.93f, 0.16f, 12, gold, {x, 1.7f, 0.f}, {0.f, 0.f, 90.f});
    }
    k.Box({2.34f, 0.12f, 1.84f}, gold, {0.f, 1.7f, 0.f});
    k.Box({0.44f, 0.5f, 0.08f}, gold, {0.f, 1.6f, 0.93f});
    k.Box({0.08f, 0.18f, 0.04f}, Ink, {0.f, 1.55f, 0.98f});
    k.Ball(0.06f, Ink, {0.f, 1.66f, 0.98f}, V{1.f}, 0);
    return k;
}

MeshKit ArcadeCabinet() {
    MeshKit k;
    const C body = C::Hex(0x5B3FC4), screen = C::Hex(0x6FF0FF), marquee = C::Hex(0xFF5AA8), panel = C::Hex(0x22202B);
    k.Box({1.6f, 2.6f, 1.4f}, body, {0.f, 1.3f, -0.1f});
    k.Box({1.4f, 0.38f, 0.1f}, marquee, {0.f, 2.36f, 0.62f});
    // The panel and the screen share the -12 degree tilt so that they stay parallel, with the
    // screen's face about 0.03 in front.
    k.Box({1.2f, 0.9f, 0.08f}, panel, {0.f, 1.72f, 0.58f}, {-12.f, 0.f, 0.f});
    k.Box({1.0f, 0.72f, 0.06f}, screen, {0.f, 1.72f, 0.62f}, {-12.f, 0.f, 0.f});
    k.Box({1.5f, 0.12f, 0.6f}, panel, {0.f, 1.12f, 0.75f}, {-18.f, 0.f, 0.f});
    k.Cylinder(0.03f, 0.2f, 6, panel, {-0.4f, 1.26f, 0.78f});
    k.Ball(0.08f, C::Hex(0xE8413C), {-0.4f, 1.38f, 0.78f}, V{1.f}, 1);
    const C buttons[] = {C::Hex(0xFFD23F), C::Hex(0x4DD96B), C::Hex(0x3FA9F5)};
    // The count must match the `buttons` array. The buttons sit at x = 0.05, 0.25 and 0.45 and
    // take the control panel's -18 degree tilt.
    for (int i = 0; i < 3; ++i)
        k.Cylinder(0.07f, 0.06f, 8, buttons[i], {0.05f + 0.2f * static_cast<float>(i), 1.22f, 0.8f}, {-18.f, 0.f, 0.f});
    for (float x : {-0.81f, 0.81f}) k.Box({0.03f, 1.6f, 0.4f}, marquee, {x, 1.2f, -0.2f}, {35.f, 0.f, 0.f});
    k.Box({1.2f, 0.5f, 0.06f}, Shade(body, 0.7f), {0.f, 0.5f, 0.61f});
    return k;
}

MeshKit JackOLantern() {
    MeshKit k;
    const C orange = C::Hex(0xF07F1B), stem = C::Hex(0x4E7A2E), carve = C::Hex(0xFFE07A);
    const V centre{0.f, 1.08f, 0.f};
    k.Add(Ico(1.f, 2), orange, centre, V{0.f}, {1.2f, 1.05f, 1.15f});
    // Each narrow ellipsoid pokes out of the body at both ends, so four of them 45 degrees apart
    // make eight ribs; a fifth would repeat the first. Their half height of 1.08 equals the
    // centre's height, which keeps them from going below y = 0.
    for (int i = 0; i < 4; ++i)
        k.Add(Ico(1.f, 1), Shade(orange, i % 2 ? 0.9f : 0.96f), centre, {0.f, 45.f * static_cast<float>(i), 0.f},
              {0.62f, 1.08f, 1.22f});
    k.Cylinder(0.14f, 0.4f, 6, stem, {0.05f, 2.3f, 0.f}, {0.f, 0.f, 12.f});
    // The carved face, glowing from inside.
    for (float x : {-0.42f, 0.42f}) k.Cone(0.24f, 0.3f, 3, carve, {x, 1.4f, 1.12f}, {90.f, 0.f, 0.f});
    k.Cone(0.14f, 0.2f, 3, carve, {0.f, 1.1f, 1.2f}, {90.f, 0.f, 0.f});
    k.Box({1.1f, 0.22f, 0.2f}, carve, {0.f, 0.72f, 1.1f});
    // These blocks have the mouth's colour and overlap its top by 0.05, which gives it a stepped
    // outline.
    for (float x : {-0.3f, 0.3f}) k.Box({0.2f, 0.16f, 0.2f}, carve, {x, 0.86f, 1.1f});
    return k;
}

MeshKit Tombstone() {
    MeshKit k;
    const C stone = C::Hex(0x9AA3AD), dark = C::Hex(0x6B737D), moss = C::Hex(0x6FAF4A);
    k.Box({2.3f, 0.3f, 1.4f}, dark, {0.f, 0.15f, 0.f});
    k.Box({1.8f, 1.5f, 1.0f}, stone, {0.f, 1.05f, 0.f});
    // The axis lies at the slab's top, 1.8, and the radius is half the slab's width, so the round
    // top runs on from its sides without a step.
    k.Cylinder(0.9f, 1.0f, 16, stone, {0.f, 1.8f, 0.f}, {90.f, 0.f, 0.f});
    k.Box({0.14f, 0.8f, 0.04f}, dark, {0.f, 1.65f, 0.51f});
    k.Box({0.5f, 0.14f, 0.04f}, dark, {0.f, 1.8f, 0.51f});
    // The lines of the inscription get shorter downwards: 0.9, 0.7 and 0.5 wide at y 1.0, 0.84 and
    // 0.68.
    for (int i = 0; i < 3; ++i)
        k.Box({0.9f - 0.2f * static_cast<float>(i), 0.07f, 0.04f}, dark,
              {0.f, 1.0f - 0.16f * static_cast<float>(i), 0.51f});
    k.Ball(0.22f, moss, {0.6f, 2.3f, 0.3f}, {1.f, 0.5f, 0.8f});
    k.Ball(0.3f, moss, {-0.8f, 0.35f, 0.5f}, {1.f, 0.5f, 0.8f});
    for (float x : {-0.9f, -0.5f, 0.7f, 1.0f}) k.Cone(0.08f, 0.35f, 3, moss, {x, 0.45f, 0.62f}, {0.f, 0.f, x * 15.f});
    return k;
}

MeshKit Snowman() {
    MeshKit k;
    const C snow = C::Hex(0xF7FBFF), coal = C::Hex(0x25252B), carrot = C::Hex(0xFF8A2B), scarf = C::Hex(0xE8413C),
            twig = C::Hex(0x7A5232);
    // The three balls overlap so that no gap shows: they span 0 to 1.6, 1.08 to 2.2 and 1.82 to
    // 2.58.
    k.Add(Ico(0.8f, 2), snow, {0.f, 0.8f, 0.f});
    k.Add(Ico(0.56f, 2), snow, {0.f, 1.64f, 0.f});
    k.Add(Ico(0.38f, 2), snow, {0.f, 2.2f, 0.f});
    k.Torus(0.4f, 0.1f, scarf, {0.f, 1.96f, 0.f}, V{0.f}, V{1.f}, 14);
    k.Box({0.2f, 0.5f, 0.08f}, scarf, {0.28f, 1.72f, 0.4f}, {-20.f, 0.f, 8.f});
    k.Cone(0.07f, 0.36f, 6, carrot, {0.f, 2.2f, 0.52f}, {90.f, 0.f, 0.f});
    // The eyes are centred almost on the head's surface, so about half of each shows: at this x
    // and y the surface is at z = 0.336. Resizing the head means moving them.
    for (float x : {-0.13f, 0.13f}) k.Ball(0.05f, coal, {x, 2.32f, 0.33f}, V{1.f}, 0);
    for (float y : {1.45f, 1.65f}) k.Ball(0.06f, coal, {0.f, y, 0.55f}, V{1.f}, 0);
    for (float side : {-1.f, 1.f})
        k.Cylinder(0.03f, 0.9f, 5, twig, {side * 0.85f, 1.8f, 0.f}, {0.f, 0.f, -side * 60.f});
    k.Cylinder(0.26f, 0.06f, 10, coal, {0.f, 2.52f, 0.f});
    k.Cylinder(0.18f, 0.22f, 10, coal, {0.f, 2.62f, 0.f});
    return k;
}

MeshKit ToyBlock() {
    MeshKit k;
    const C wood = C::Hex(0xFFE08A), red = C::Hex(0xE8413C), blue = C::Hex(0x3F7FE8), green = C::Hex(0x4DBB5B);
    k.Box({2.3f, 2.3f, 2.3f}, wood, {0.f, 1.15f, 0.f});
    // The panels stand 0.04 out of the wood, and the letters, centred at 1.2, stand another 0.035
    // out of the panels. The underside has no panel.
    k.Box({1.9f, 1.9f, 0.06f}, red, {0.f, 1.15f, 1.16f});
    k.Box({1.9f, 1.9f, 0.06f}, blue, {0.f, 1.15f, -1.16f});
    k.Box({0.06f, 1.9f, 1.9f}, green, {1.16f, 1.15f, 0.f});
    k.Box({0.06f, 1.9f, 1.9f}, C::Hex(0xFF9F1C), {-1.16f, 1.15f, 0.f});
    k.Box({1.9f, 0.06f, 1.9f}, C::Hex(0xB15CE0), {0.f, 2.31f, 0.f});
    // An "A" on the front, a "B" bar pattern on the right.
    const C letter = C::Hex(0xFFF6E0);
    // The strokes lean 18 degrees, which moves each top inwards by 0.65 * sin(18) = 0.2, from 0.3
    // to 0.1. As the strokes are 0.2 wide, they meet there.
    k.Box({0.2f, 1.3f, 0.05f}, letter, {-0.3f, 1.15f, 1.2f}, {0.f, 0.f, -18.f});
    k.Box({0.2f, 1.3f, 0.05f}, letter, {0.3f, 1.15f, 1.2f}, {0.f, 0.f, 18.f});
    k.Box({0.6f, 0.16f, 0.05f}, letter, {0.f, 1.0f, 1.2f});
    for (float y : {0.75f, 1.15f, 1.55f}) k.Box({0.05f, 0.16f, 0.7f}, letter, {1.2f, y, 0.f});
    // The upright's 0.96 height runs exactly from the bottom of the lowest bar, 0.67, to the top
    // of the highest, 1.63.
    k.Box({0.05f, 0.96f, 0.16f}, letter, {1.2f, 1.15f, -0.35f});
    return k;
}

MeshKit CactusPot() {
    MeshKit k;
    const C pot = C::Hex(0xD9733F), cactus = C::Hex(0x4DAA57), spine = C::Hex(0xF4F1DE), bloom = C::Hex(0xFF6FA8);
    k.Cylinder(0.82f, 0.95f, 12, pot, {0.f, 0.48f, 0.f});
    k.Cylinder(0.95f, 0.24f, 12, Shade(pot, 0.88f), {0.f, 1.02f, 0.f});
    // The soil's top at 1.145 is just over the rim's at 1.14, so the two do not share a plane.
    k.Cylinder(0.86f, 0.05f, 12, C::Hex(0x5A3A22), {0.f, 1.12f, 0.f});
    k.Capsule(0.46f, 1.5f, cactus, {0.f, 1.8f, 0.f});
    k.Capsule(0.2f, 0.7f, cactus, {0.62f, 1.9f, 0.f}, {0.f, 0.f, 0.f});
    k.Capsule(0.18f, 0.5f, cactus, {0.44f, 1.62f, 0.f}, {0.f, 0.f, 90.f});
    k.Capsule(0.18f, 0.56f, cactus, {-0.58f, 1.68f, 0.f});
    k.Capsule(0.16f, 0.4f, cactus, {-0.42f, 1.48f, 0.f}, {0.f, 0.f, 90.f});
    // Spines wind up the trunk in steps of 72 degrees and 0.12: i = 0 and i = 5 face the same way,
    // 0.6 apart in height. The angle is kept in radians for sine and cosine and turned back into
    // degrees for the yaw.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 72.f * math::Deg2Rad, y = 1.3f + 0.12f * static_cast<float>(i);
        k.Cone(0.03f, 0.14f, 3, spine, {std::sin(a) * 0.48f, y, std::cos(a) * 0.48f}, {90.f, a * math::Rad2Deg, 0.f});
    }
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.f * math::Deg2Rad;
        k.Ball(0.1f, bloom, {std::sin(a) * 0.1f, 2.55f, std::cos(a) * 0.1f}, {1.f, 0.6f, 1.f});
    }
    k.Ball(0.07f, C::Hex(0xFFD23F), {0.f, 2.6f, 0.f}, V{1.f}, 0);
    return k;
}

MeshKit GoldenSafe() {
    MeshKit k;
    const C gold = C::Hex(0xF2C230), deep = C::Hex(0xC9971C), dark = C::Hex(0x3A3226);
    // The body starts at 0.1, the height of the feet added last.
    k.Box({2.2f, 2.3f, 2.f}, gold, {0.f, 1.25f, 0.f});
    Edges(k, {2.24f, 2.34f, 2.04f}, {0.f, 1.25f, 0.f}, 0.1f, deep);
    k.Box({1.7f, 1.8f, 0.06f}, deep, {0.f, 1.25f, 1.02f});
    k.Cylinder(0.36f, 0.1f, 16, dark, {0.2f, 1.4f, 1.07f}, {90.f, 0.f, 0.f});
    k.Cylinder(0.2f, 0.14f, 12, gold, {0.2f, 1.4f, 1.1f}, {90.f, 0.f, 0.f});
    // Three bars through one centre at 0, 60 and 120 degrees read as a handle with six spokes.
    for (int i = 0; i < 3; ++i)
        k.Box({0.06f, 0.5f, 0.06f}, dark, {-0.45f, 1.0f, 1.12f}, {0.f, 0.f, 60.f * static_cast<float>(i)});
    for (float y : {0.6f, 1.9f}) k.Box({0.12f, 0.3f, 0.12f}, dark, {-0.86f, y, 1.06f});
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.8f, 0.8f}) k.Box({0.24f, 0.1f, 0.24f}, dark, {x, 0.05f, z});
    return k;
}

struct Design {
    const char* Name;
    MeshKit (*Build)();
};

// A new design needs an entry here to be registered; the name is the key it is registered under.
const Design kBoxes[] = {
    {"mesh_box_cardboard_box", &CardboardBox},
    {"mesh_box_wooden_crate", &WoodenCrate},
    {"mesh_box_gift_box", &GiftBox},
    {"mesh_box_oil_drum", &OilDrum},
    {"mesh_box_trash_can", &TrashCan},
    {"mesh_box_mailbox", &Mailbox},
    {"mesh_box_hay_bale", &HayBale},
    {"mesh_box_ice_cube", &IceCube},
    {"mesh_box_treasure_chest", &TreasureChest},
    {"mesh_box_arcade_cabinet", &ArcadeCabinet},
    {"mesh_box_jack_o_lantern", &JackOLantern},
    {"mesh_box_tombstone", &Tombstone},
    {"mesh_box_snowman", &Snowman},
    {"mesh_box_toy_block", &ToyBlock},
    {"mesh_box_cactus_pot", &CactusPot},
    {"mesh_box_golden_safe", &GoldenSafe},
};

}  // namespace

void BoxMeshes::RegisterAll(MeshLibrary& library) {
    // The lambda copies the function pointer and not the loop variable, so it stays valid after
    // the loop. The mesh is built inside the callback, on each call.
    for (const Design& d : kBoxes) library.Register(d.Name, [build = d.Build] { return Stored(build()); });
}

}  // namespace hideout
