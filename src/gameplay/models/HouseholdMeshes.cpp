/*
 * Models eight household props out of coloured primitives and offers them to the mesh library by
 * name. Each builder function fills a fresh MeshKit at in-game size, with the floor at y = 0. A
 * table pairs the mesh names with those functions, and RegisterAll wraps each one in a deferred
 * call, so a design runs only when its mesh is asked for. Stored then shrinks the finished kit and
 * merges it into one mesh.
 */
#include "gameplay/models/HouseholdMeshes.h"

#include <cmath>

#include "data/GameplayConstantZuro.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"

namespace hideout {

namespace {

using V = Vector3;
using C = Color;
const C Ink = C::Hex(0x1E1A18);

// Goes through MeshKit::Add, which can also turn the ball, something MeshKit::Ball has no argument
// for. Each call makes a new mesh, which matters because Add repaints the mesh it is given.
std::shared_ptr<Mesh> Ico(float r, int n = 1) { return MeshBuilder::IcoSphere(r, n, Shading::Flat); }

MeshKit PottedPlant() {
    MeshKit k;
    const C pot = C::Hex(0xE0E4EA), band = C::Hex(0x3FA9F5), soil = C::Hex(0x5A3A22);
    const C leaves[] = {C::Hex(0x3E9B4F), C::Hex(0x57B85E), C::Hex(0x2F7F44)};
    k.Cylinder(0.42f, 0.8f, 12, pot, {0.f, 0.4f, 0.f});
    k.Cylinder(0.46f, 0.14f, 12, band, {0.f, 0.74f, 0.f});
    k.Cylinder(0.4f, 0.04f, 12, soil, {0.f, 0.8f, 0.f});
    for (int i = 0; i < 9; ++i) {
        // Nine leaves 40 degrees apart close the circle. The remainders vary them: i % 3 gives
        // tilts of 18, 28 and 38 degrees, and i % 2 below gives heights of 1.45 and 1.65.
        const float yaw = static_cast<float>(i) * 40.f, tilt = 18.f + static_cast<float>(i % 3) * 10.f;
        const float a = yaw * math::Deg2Rad, reach = 0.2f + 0.04f * static_cast<float>(i % 3);
        // The scale acts before the rotation, so the ball is stretched along its own y (0.34 *
        // 1.55, about 0.53 each way) and the finished blade is then tilted.
        k.Add(Ico(0.34f, 1), leaves[i % 3],
              {std::sin(a) * reach, 1.45f + 0.2f * static_cast<float>(i % 2), std::cos(a) * reach}, {tilt, yaw, 0.f},
              {0.32f, 1.55f, 0.12f});
    }
    k.Add(Ico(0.3f, 1), leaves[1], {0.f, 1.95f, 0.f}, V{0.f}, {0.3f, 1.5f, 0.14f});
    return k;
}

MeshKit ToyChest() {
    MeshKit k;
    const C red = C::Hex(0xE8413C), yellow = C::Hex(0xFFD23F), blue = C::Hex(0x3F7FE8);
    k.Box({1.8f, 1.15f, 1.2f}, red, {0.f, 0.575f, 0.f});
    k.Box({1.84f, 0.24f, 1.24f}, yellow, {0.f, 1.25f, -0.05f}, {-10.f, 0.f, 0.f});
    // At 1.22 deep against the chest's 1.2, the straps stand 0.01 proud at front and back, so
    // their faces do not flicker against the red ones.
    for (float x : {-0.82f, 0.82f}) k.Box({0.14f, 1.17f, 1.22f}, yellow, {x, 0.58f, 0.f});
    // Stars on the front and a ball peeking out.
    for (float x : {-0.4f, 0.4f})
        for (int i = 0; i < 5; ++i)
            k.Cone(0.05f, 0.16f, 3, yellow, {x, 0.6f, 0.61f}, {0.f, 0.f, -72.f * static_cast<float>(i)},
                   {1.f, 1.f, 0.2f});
    k.Ball(0.28f, blue, {0.45f, 1.3f, 0.3f}, V{1.f}, 1);
    k.Box({0.5f, 0.1f, 0.3f}, C::Hex(0x4DBB5B), {-0.4f, 1.2f, 0.45f}, {0.f, 20.f, 0.f});
    return k;
}

MeshKit GiantTeddy() {
    MeshKit k;
    const C fur = C::Hex(0xC68B59), light = C::Hex(0xEBC9A0), bow = C::Hex(0xE8413C);
    k.Add(Ico(0.68f, 2), fur, {0.f, 0.8f, 0.f}, V{0.f}, {1.f, 1.05f, 0.9f});
    k.Add(Ico(0.44f, 1), light, {0.f, 0.75f, 0.42f}, V{0.f}, {1.f, 1.f, 0.5f});
    k.Add(Ico(0.52f, 2), fur, {0.f, 1.95f, 0.05f});
    k.Add(Ico(0.24f, 1), light, {0.f, 1.84f, 0.48f}, V{0.f}, {1.2f, 0.9f, 0.8f});
    k.Ball(0.07f, Ink, {0.f, 1.92f, 0.66f}, V{1.f}, 1);
    // Multiplying the x positions and roll angles by side mirrors the parts, so the two passes
    // make matching halves.
    for (float side : {-1.f, 1.f}) {
        k.Ball(0.19f, fur, {side * 0.4f, 2.4f, 0.f}, {1.f, 1.f, 0.6f});
        k.Ball(0.1f, light, {side * 0.4f, 2.4f, 0.08f}, {1.f, 1.f, 0.5f});
        k.Ball(0.06f, Ink, {side * 0.18f, 2.08f, 0.5f}, V{1.f}, 1);
        k.Capsule(0.2f, 0.8f, fur, {side * 0.58f, 1.0f, 0.2f}, {-30.f, 0.f, side * 12.f});
        k.Capsule(0.24f, 0.7f, fur, {side * 0.36f, 0.25f, 0.45f}, {80.f, 0.f, 0.f});
        k.Ball(0.16f, light, {side * 0.36f, 0.26f, 0.8f}, {1.f, 1.f, 0.4f});
        k.Cone(0.16f, 0.3f, 4, bow, {side * 0.16f, 1.45f, 0.5f}, {0.f, 0.f, side * 90.f}, {1.f, 1.f, 0.5f});
    }
    k.Ball(0.08f, bow, {0.f, 1.45f, 0.52f}, V{1.f}, 0);
    return k;
}

MeshKit Barrel() {
    MeshKit k;
    const C wood = C::Hex(0xA8683A), hoop = C::Hex(0x5E6670);
    // The three wooden sections meet without gaps: 0 to 0.5, 0.5 to 1.7 and 1.7 to 2.2.
    k.Cylinder(0.56f, 0.5f, 14, wood, {0.f, 0.25f, 0.f});
    k.Cylinder(0.64f, 1.2f, 14, Shade(wood, 1.06f), {0.f, 1.1f, 0.f});
    k.Cylinder(0.56f, 0.5f, 14, wood, {0.f, 1.95f, 0.f});
    k.Cylinder(0.5f, 0.04f, 14, Shade(wood, 0.8f), {0.f, 2.2f, 0.f});
    // Hoops at 0.7 and 1.5 lie on the wide middle (radius 0.64) and get 0.66; those at 0.32 and
    // 1.88 lie on the ends (0.56) and get 0.58. A hoop moved to another section must still end up
    // wider than the wood there.
    for (float y : {0.32f, 0.7f, 1.5f, 1.88f})
        k.Cylinder(y > 0.5f && y < 1.6f ? 0.66f : 0.58f, 0.08f, 14, hoop, {0.f, y, 0.f});
    return k;
}

MeshKit BoxStack() {
    MeshKit k;
    const C card = C::Hex(0xC8995C), tape = C::Hex(0xE9D6A8);
    // Each carton is built around its own centre in a small kit, so the yaw turns box and tape
    // together.
    auto box = [&](const V& size, const V& at, float yaw) {
        MeshKit b;
        b.Box(size, card, V{0.f});
        b.Box({0.24f, 0.03f, size.z + 0.02f}, tape, {0.f, size.y * 0.5f, 0.f});
        b.Box({0.24f, size.y * 0.5f, 0.03f}, tape, {0.f, size.y * 0.25f, size.z * 0.5f});
        k.Add(b, at, {0.f, yaw, 0.f});
    };
    // A centre height is the top of the box below plus half the box's own height: 1.0 + 0.45 =
    // 1.45, then 1.9 + 0.35 = 2.25.
    box({1.5f, 1.0f, 1.4f}, {0.f, 0.5f, 0.f}, 0.f);
    box({1.2f, 0.9f, 1.1f}, {0.05f, 1.45f, 0.f}, 14.f);
    box({0.8f, 0.7f, 0.8f}, {-0.05f, 2.25f, 0.05f}, -10.f);
    return k;
}

MeshKit Wastebin() {
    MeshKit k;
    const C bin = C::Hex(0x4DBB8B), rim = C::Hex(0x2F8A63), paper = C::Hex(0xF4F1E6);
    k.Cylinder(0.42f, 1.55f, 14, bin, {0.f, 0.775f, 0.f});
    k.Cylinder(0.48f, 0.1f, 14, rim, {0.f, 1.58f, 0.f});
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.f * math::Deg2Rad;
        // One angle both places the rib on the wall and yaws it, so its thin 0.05 side points
        // outwards all the way round.
        k.Box({0.06f, 1.2f, 0.05f}, rim, {std::sin(a) * 0.42f, 0.75f, std::cos(a) * 0.42f}, {0.f, i * 60.f, 0.f});
    }
    k.Ball(0.2f, paper, {0.1f, 1.62f, 0.05f}, V{1.f}, 1);
    k.Ball(0.16f, Shade(paper, 0.92f), {-0.15f, 1.6f, -0.1f}, V{1.f}, 1);
    return k;
}

MeshKit GlobeStand() {
    MeshKit k;
    const C wood = C::Hex(0x7A4A2A), sea = C::Hex(0x3F8FD8), land = C::Hex(0x6CC04A), brass = C::Hex(0xD9B24A);
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 120.f;
        const float r = a * math::Deg2Rad;
        // The 22 degree tilt is shared between x and z according to the leg's direction: (22, 0)
        // for the first leg, about (-11, -19) for the one at 120 degrees.
        k.Box({0.08f, 0.9f, 0.08f}, wood, {std::sin(r) * 0.35f, 0.42f, std::cos(r) * 0.35f},
              {std::cos(r) * 22.f, 0.f, -std::sin(r) * 22.f});
    }
    k.Cylinder(0.06f, 0.7f, 6, wood, {0.f, 1.1f, 0.f});
    k.Cylinder(0.2f, 0.06f, 10, brass, {0.f, 1.35f, 0.f});
    const V centre{0.f, 1.82f, 0.f};
    k.Add(Ico(0.52f, 2), sea, centre);
    const V spots[] = {{0.3f, 0.3f, 0.35f},   {-0.25f, 0.1f, 0.45f}, {0.4f, -0.2f, 0.25f},
                       {-0.35f, 0.3f, -0.3f}, {0.1f, -0.35f, -0.4f}, {0.f, 0.48f, 0.1f}};
    // Shortened by 0.92, the offsets are about 0.45 to 0.51 long, so the centres lie just under
    // the sea's 0.52 radius and the flattened lumps break the surface.
    for (const V& s : spots) k.Add(Ico(0.2f, 1), land, centre + s * 0.92f, V{0.f}, {1.f, 0.8f, 0.4f});
    k.Torus(0.58f, 0.025f, brass, centre, {0.f, 0.f, 90.f - 23.f}, V{1.f}, 20);
    // The offset is about 0.58 long and 23 degrees off vertical, which puts the knob on the tilted
    // ring; change it together with the ring's radius or angle.
    k.Ball(0.05f, brass, centre + V{0.23f, 0.53f, 0.f}, V{1.f}, 0);
    return k;
}

MeshKit LaundryBasket() {
    MeshKit k;
    const C wicker = C::Hex(0xC9A46A), weave = C::Hex(0xA8834C);
    const C clothes[] = {C::Hex(0xFF8FB8), C::Hex(0x6FC3FF), C::Hex(0xFFE27A), C::Hex(0xFFFFFF), C::Hex(0x9BE07A)};
    k.Box({1.36f, 1.1f, 0.96f}, wicker, {0.f, 0.55f, 0.f});
    for (int i = 0; i < 4; ++i) k.Box({1.38f, 0.06f, 0.98f}, weave, {0.f, 0.2f + 0.25f * static_cast<float>(i), 0.f});
    for (float x : {-0.72f, 0.72f}) k.Box({0.06f, 0.16f, 0.4f}, weave, {x, 0.95f, 0.f});
    for (int i = 0; i < 6; ++i) {
        // Six pieces run from x = -0.45 to 0.45, alternating front and back. With five colours,
        // the last piece repeats the first one's.
        const float x = -0.45f + 0.18f * static_cast<float>(i), z = (i % 2 ? -0.15f : 0.18f);
        k.Add(Ico(0.28f, 1), clothes[i % 5], {x, 1.28f + 0.08f * static_cast<float>(i % 3), z}, {0.f, i * 30.f, 0.f},
              {1.f, 0.5f, 0.8f});
    }
    k.Box({0.2f, 0.5f, 0.06f}, clothes[1], {0.5f, 0.85f, 0.5f}, {10.f, 0.f, 20.f});
    return k;
}

struct Design {
    const char* Name;
    MeshKit (*Build)();
};

// A design is registered by its row here. Names must stay unique, as registering a name again
// replaces the earlier builder.
const Design kHousehold[] = {
    {"mesh_prop_potted_plant", &PottedPlant}, {"mesh_prop_toy_chest", &ToyChest},
    {"mesh_prop_giant_teddy", &GiantTeddy},   {"mesh_prop_barrel", &Barrel},
    {"mesh_prop_box_stack", &BoxStack},       {"mesh_prop_wastebin", &Wastebin},
    {"mesh_prop_globe_stand", &GlobeStand},   {"mesh_prop_laundry_basket", &LaundryBasket},
};

}  // namespace

// Nesting the design in a second kit scales part positions and sizes together about the origin, so
// the floor stays at y = 0. At a scale of 10, a barrel 2.2 high is stored 0.22 high.
std::shared_ptr<Mesh> HouseholdMeshes::Stored(const MeshKit& design) {
    MeshKit k;
    k.Add(design, V{0.f}, V{0.f}, V{1.f / GameplayConstantZuro::BonusMapObjectScale});
    return k.Build();
}

// The lambda copies the function pointer, so it holds no reference to the loop variable and can be
// called long after this returns.
void HouseholdMeshes::RegisterAll(MeshLibrary& library) {
    for (const Design& d : kHousehold) library.Register(d.Name, [build = d.Build] { return Stored(build()); });
}

}  // namespace hideout
