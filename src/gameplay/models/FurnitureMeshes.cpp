/*
 * Models household furniture from boxes, cylinders, balls and similar shapes, and registers each
 * piece under a mesh name. One function per piece fills and returns a MeshKit, the kFurniture
 * table pairs it with its name, and RegisterAll gives the library a closure that builds it on
 * call. The pieces share a convention: they stand on y 0 around the origin, and those with a front
 * face +Z.
 */
#include "gameplay/models/FurnitureMeshes.h"

#include "gameplay/models/HouseholdMeshes.h"
#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"

namespace hideout {

namespace {

using V = Vector3;
using C = Color;
const C Dark = C::Hex(0x2A2622);

MeshKit Armchair() {
    MeshKit k;
    const C fabric = C::Hex(0x3FA7A0), cushion = C::Hex(0x6CCFC4), wood = C::Hex(0x6B4226);
    k.Box({1.5f, 0.45f, 1.5f}, fabric, {0.f, 0.5f, 0.f});
    k.Box({1.3f, 0.22f, 1.25f}, cushion, {0.f, 0.82f, 0.1f});
    // The back and its cushion share a pitch of -8 degrees, leaning backwards. Change both, or the
    // cushion cuts into the back or lifts off it.
    k.Box({1.5f, 1.35f, 0.36f}, fabric, {0.f, 1.3f, -0.66f}, {-8.f, 0.f, 0.f});
    k.Box({1.2f, 0.9f, 0.16f}, cushion, {0.f, 1.3f, -0.46f}, {-8.f, 0.f, 0.f});
    for (float side : {-1.f, 1.f}) {
        k.Box({0.3f, 0.75f, 1.6f}, fabric, {side * 0.75f, 0.78f, 0.f});
        // Laid along Z by the 90 degree pitch and centred at the arm box's top, about 1.155, so
        // only its upper half shows as a rounded armrest.
        k.Cylinder(0.16f, 1.6f, 10, Shade(fabric, 1.08f), {side * 0.75f, 1.16f, 0.f}, {90.f, 0.f, 0.f});
    }
    for (float x : {-0.65f, 0.65f})
        for (float z : {-0.65f, 0.65f}) k.Cylinder(0.06f, 0.3f, 6, wood, {x, 0.15f, z});
    return k;
}

MeshKit FloorLamp() {
    MeshKit k;
    const C brass = C::Hex(0xC9A24A), shade = C::Hex(0xFFF1C9), bulb = C::Hex(0xFFE27A);
    k.Cylinder(0.42f, 0.08f, 14, brass, {0.f, 0.04f, 0.f});
    k.Cylinder(0.2f, 0.1f, 10, Shade(brass, 0.85f), {0.f, 0.13f, 0.f});
    k.Cylinder(0.045f, 2.4f, 6, brass, {0.f, 1.3f, 0.f});
    k.Ball(0.16f, bulb, {0.f, 2.42f, 0.f}, V{1.f}, 1);
    k.Cylinder(0.44f, 0.62f, 14, shade, {0.f, 2.68f, 0.f});
    // The two rims are 0.01 wider than the lampshade so that they stand out from its wall and do
    // not coincide with it.
    k.Cylinder(0.45f, 0.05f, 14, Shade(shade, 0.8f), {0.f, 2.4f, 0.f});
    k.Cylinder(0.45f, 0.05f, 14, Shade(shade, 0.8f), {0.f, 2.97f, 0.f});
    return k;
}

MeshKit Bookcase() {
    MeshKit k;
    const C wood = C::Hex(0x8A5632), back = C::Hex(0x6B4226);
    const C books[] = {C::Hex(0xE8413C), C::Hex(0x3F7FE8), C::Hex(0xFFC43D), C::Hex(0x4DBB5B),
                       C::Hex(0xB15CE0), C::Hex(0xF2F0E6), C::Hex(0xFF7A29)};
    k.Box({2.2f, 3.2f, 0.08f}, back, {0.f, 1.6f, -0.41f});
    for (float x : {-1.05f, 1.05f}) k.Box({0.1f, 3.2f, 0.9f}, wood, {x, 1.6f, 0.f});
    // Five boards 0.77 apart enclose four shelves; the top one ends at 3.18, just inside the 3.2
    // sides.
    for (int i = 0; i < 5; ++i) k.Box({2.1f, 0.1f, 0.88f}, wood, {0.f, 0.05f + 0.77f * static_cast<float>(i), 0.f});
    // Runs on across shelves without a reset, so each shelf continues the book pattern instead of
    // repeating it.
    int n = 0;
    for (int shelf = 0; shelf < 4; ++shelf) {
        float x = -0.92f;
        const float base = 0.1f + 0.77f * static_cast<float>(shelf);
        // A book starts below x 0.8 and is at most 0.2 wide, so an upright one ends before the
        // side board's inner face at 1.0.
        while (x < 0.8f) {
            // Size and lean come from n by remainders, so the result is the same on every build.
            // Book 4 is 0.15 wide, 0.45 high and leans 14 degrees. The greatest height, 0.66, just
            // fits the 0.67 gap between boards.
            const float w = 0.1f + 0.05f * static_cast<float>((n * 7) % 3);
            const float h = 0.45f + 0.07f * static_cast<float>((n * 5) % 4);
            const float lean = (n % 9 == 4) ? 14.f : 0.f;
            k.Box({w, h, 0.6f}, books[n % 7], {x + w * 0.5f, base + h * 0.5f, 0.02f}, {0.f, 0.f, -lean});
            x += w + 0.02f;
            ++n;
            // Tested after a book is placed: the last one starts at 0.1 or less, so x ends at 0.32
            // at most, short of the trophy's left edge at 0.35.
            if (shelf == 2 && x > 0.1f) break;  // room for a little globe of a trophy
        }
        if (shelf == 2) k.Ball(0.2f, C::Hex(0xFFD23F), {0.55f, base + 0.2f, 0.f}, V{1.f}, 1);
    }
    return k;
}

MeshKit WoodenChair() {
    MeshKit k;
    const C wood = C::Hex(0xC98B4E), seat = C::Hex(0xE25B45);
    k.Box({1.1f, 0.12f, 1.1f}, wood, {0.f, 1.0f, 0.f});
    k.Box({0.95f, 0.08f, 0.95f}, seat, {0.f, 1.09f, 0.05f});
    for (float x : {-0.48f, 0.48f})
        for (float z : {-0.48f, 0.48f}) k.Box({0.1f, 1.0f, 0.1f}, Shade(wood, 0.9f), {x, 0.5f, z});
    // The posts run from 1.06, the top of the seat board, to 2.2, and the three rails below span
    // them.
    for (float x : {-0.48f, 0.48f}) k.Box({0.1f, 1.14f, 0.1f}, Shade(wood, 0.9f), {x, 1.63f, -0.5f});
    for (float y : {1.5f, 1.8f, 2.1f}) k.Box({1.04f, 0.14f, 0.07f}, wood, {0.f, y, -0.5f});
    k.Box({1.0f, 0.06f, 0.06f}, Shade(wood, 0.85f), {0.f, 0.35f, 0.48f});
    return k;
}

MeshKit SideTable() {
    MeshKit k;
    const C wood = C::Hex(0xB07A4A), cloth = C::Hex(0xF6E7C8);
    k.Cylinder(0.7f, 0.1f, 16, wood, {0.f, 1.55f, 0.f});
    k.Cylinder(0.6f, 0.02f, 16, cloth, {0.f, 1.6f, 0.f});
    k.Cylinder(0.5f, 0.06f, 14, Shade(wood, 0.9f), {0.f, 0.5f, 0.f});
    // Three legs stand 120 degrees apart on a circle of radius 0.45, inside the lower shelf's 0.5.
    // Leg 1 is at about x 0.39, z -0.225. At 1.5 long they reach the underside of the top.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 120.f * math::Deg2Rad;
        k.Cylinder(0.05f, 1.5f, 6, Shade(wood, 0.85f), {std::sin(a) * 0.45f, 0.75f, std::cos(a) * 0.45f});
    }
    return k;
}

MeshKit Fridge() {
    MeshKit k;
    const C body = C::Hex(0xDDF2EE), trim = C::Hex(0x9FB8B4), handle = C::Hex(0xB8C2CC);
    k.Box({1.4f, 3.1f, 1.3f}, body, {0.f, 1.6f, -0.04f});
    k.Box({1.42f, 0.04f, 1.32f}, trim, {0.f, 2.15f, -0.03f});
    for (float y : {1.2f, 2.6f}) k.Box({0.08f, 0.5f, 0.1f}, handle, {0.55f, y, 0.65f});
    const C magnets[] = {C::Hex(0xE8413C), C::Hex(0xFFD23F), C::Hex(0x3F7FE8), C::Hex(0x4DBB5B)};
    // Fills a two by two grid: i % 2 picks the column and the integer division i / 2 the row, so
    // magnet 3 is at x -0.2, y 1.35. Their backs touch the door front at z 0.61.
    for (int i = 0; i < 4; ++i)
        k.Box({0.14f, 0.14f, 0.04f}, magnets[i],
              {-0.4f + 0.2f * static_cast<float>(i % 2), 1.6f - 0.25f * static_cast<float>(i / 2), 0.63f});
    k.Box({0.5f, 0.36f, 0.02f}, C::Hex(0xFFFBEA), {-0.25f, 1.1f, 0.625f}, {0.f, 0.f, 6.f});
    for (float x : {-0.55f, 0.55f}) k.Box({0.16f, 0.05f, 0.16f}, Dark, {x, 0.025f, 0.4f});
    return k;
}

MeshKit WashingMachine() {
    MeshKit k;
    const C body = C::Hex(0xF4F6F8), panel = C::Hex(0xCFD8E0), chrome = C::Hex(0xAEB8C2), glass = C::Hex(0x4C7DA8);
    k.Box({1.4f, 1.9f, 1.3f}, body, {0.f, 1.0f, 0.f});
    k.Box({1.42f, 0.34f, 1.32f}, panel, {0.f, 1.8f, 0.f});
    // The 90 degree pitch turns ring and glass to face +Z. They are centred at z 0.66, just past
    // the body's front at 0.65, so they show on the door.
    k.Torus(0.42f, 0.08f, chrome, {0.f, 0.9f, 0.66f}, {90.f, 0.f, 0.f}, V{1.f}, 18);
    k.Cylinder(0.38f, 0.04f, 18, glass, {0.f, 0.9f, 0.66f}, {90.f, 0.f, 0.f});
    k.Ball(0.16f, C::Hex(0x9FD0F0), {-0.1f, 0.98f, 0.66f}, {1.f, 0.6f, 0.2f});
    k.Cylinder(0.1f, 0.06f, 10, chrome, {0.4f, 1.8f, 0.68f}, {90.f, 0.f, 0.f});
    k.Box({0.5f, 0.14f, 0.03f}, C::Hex(0x2A3340), {-0.25f, 1.8f, 0.67f});
    k.Ball(0.03f, C::Hex(0x4DDB6B), {-0.45f, 1.8f, 0.69f}, V{1.f}, 0);
    for (float x : {-0.55f, 0.55f}) k.Box({0.16f, 0.05f, 0.16f}, Dark, {x, 0.025f, 0.45f});
    return k;
}

MeshKit GrandfatherClock() {
    MeshKit k;
    // The local `dark` is a brown for the door panel and roof; the clock hands use the file-wide
    // `Dark`. The names differ only in case.
    const C wood = C::Hex(0x7A3E22), dark = C::Hex(0x55291A), face = C::Hex(0xF8F2DF), brass = C::Hex(0xE0B341);
    k.Box({1.0f, 0.9f, 0.8f}, wood, {0.f, 0.45f, 0.f});
    k.Box({0.8f, 1.5f, 0.64f}, Shade(wood, 1.1f), {0.f, 1.65f, 0.f});
    k.Box({0.46f, 1.1f, 0.04f}, dark, {0.f, 1.65f, 0.33f});
    k.Cylinder(0.02f, 0.8f, 4, brass, {0.f, 1.8f, 0.36f});
    k.Cylinder(0.13f, 0.04f, 12, brass, {0.f, 1.34f, 0.37f}, {90.f, 0.f, 0.f});
    k.Box({1.0f, 0.85f, 0.8f}, wood, {0.f, 2.82f, 0.f});
    k.Cylinder(0.33f, 0.04f, 18, face, {0.f, 2.82f, 0.41f}, {90.f, 0.f, 0.f});
    k.Torus(0.34f, 0.03f, brass, {0.f, 2.82f, 0.42f}, {90.f, 0.f, 0.f}, V{1.f}, 18);
    k.Box({0.04f, 0.24f, 0.02f}, Dark, {0.f, 2.92f, 0.44f});
    k.Box({0.18f, 0.04f, 0.02f}, Dark, {0.08f, 2.82f, 0.44f});
    k.Cone(0.5f, 0.18f, 4, dark, {0.f, 3.31f, 0.f}, {0.f, 45.f, 0.f}, {1.f, 1.f, 0.8f});
    k.Ball(0.06f, brass, {0.f, 3.36f, 0.f}, V{1.f}, 0);
    return k;
}

struct Design {
    const char* Name;
    MeshKit (*Build)();
};

// A new piece needs a builder and a row here; without the row RegisterAll does not see it. The
// name is the key under which the mesh is registered.
const Design kFurniture[] = {
    {"mesh_prop_armchair", &Armchair},
    {"mesh_prop_floor_lamp", &FloorLamp},
    {"mesh_prop_bookcase", &Bookcase},
    {"mesh_prop_wooden_chair", &WoodenChair},
    {"mesh_prop_side_table", &SideTable},
    {"mesh_prop_fridge", &Fridge},
    {"mesh_prop_washing_machine", &WashingMachine},
    {"mesh_prop_grandfather_clock", &GrandfatherClock},
};

}  // namespace

void FurnitureMeshes::RegisterAll(MeshLibrary& library) {
    // The closure copies the function pointer, so it does not depend on the loop variable. The
    // geometry is made when the closure is called, and Stored converts the finished kit.
    for (const Design& d : kFurniture)
        library.Register(d.Name, [build = d.Build] { return HouseholdMeshes::Stored(build()); });
}

}  // namespace hideout
