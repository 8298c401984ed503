/*
 * Assembles the weapon meshes in code from coloured primitives. Each method asks the shared
 * MeshLibrary for a mesh under its own key and passes a lambda that fills a local MeshKit to build
 * it. The coil and drum meshes use the same hand space as their guns, so they line up without an
 * extra offset, and moving a gun's barrel or body means moving its companion mesh too.
 */
#include "gameplay/models/WeaponMeshes.h"

#include "gameplay/models/MeshKit.h"
#include "gameplay/models/MeshLibrary.h"

namespace hideout {

namespace {
// Used by the three guns and the hammer, so a change here recolours all four.
const Color Grip = Color::Hex(0x2B2F3A);
const Color Steel = Color::Hex(0xB8C2CC);
const Color White = Color::White();
MeshLibrary& Lib() { return MeshLibrary::Standard(); }
}  // namespace

std::shared_ptr<Mesh> WeaponMeshes::StunPistol() {
    return Lib().GetOrBuild("part_stun_pistol", [] {
        MeshKit k;
        k.Box({0.11f, 0.24f, 0.13f}, Grip, {0.f, -0.06f, 0.02f}, {-12.f, 0.f, 0.f});
        k.Box({0.15f, 0.17f, 0.4f}, Color::Hex(0xFFC93C), {0.f, 0.09f, 0.2f});
        k.Box({0.16f, 0.05f, 0.3f}, Grip, {0.f, 0.19f, 0.18f});
        k.Box({0.06f, 0.08f, 0.1f}, Grip, {0.f, -0.02f, 0.12f});  // trigger guard
        // Cylinders run along Y until turned; 90 degrees about X lays this one along Z. It spans z
        // 0.38 to 0.48, so it starts inside the body, which ends at 0.4, and leaves no gap.
        k.Cylinder(0.06f, 0.1f, 8, Steel, {0.f, 0.09f, 0.43f}, {90.f, 0.f, 0.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> WeaponMeshes::StunCoil() {
    return Lib().GetOrBuild("part_stun_coil", [] {
        MeshKit k;
        // The ring's centre at z 0.5 lies just past the pistol barrel's end at 0.48, on the same
        // height of 0.09.
        k.Torus(0.055f, 0.018f, White, {0.f, 0.09f, 0.5f}, {90.f, 0.f, 0.f}, Vector3{1.f}, 10);
        k.Ball(0.04f, White, {0.f, 0.09f, 0.53f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> WeaponMeshes::FoamBlaster() {
    return Lib().GetOrBuild("part_foam_blaster", [] {
        MeshKit k;
        const Color orange = Color::Hex(0xFF7A29), lime = Color::Hex(0x8BE04E);
        k.Box({0.12f, 0.22f, 0.14f}, Grip, {0.f, -0.07f, 0.02f}, {-12.f, 0.f, 0.f});
        k.Box({0.2f, 0.24f, 0.62f}, orange, {0.f, 0.1f, 0.32f});
        k.Box({0.22f, 0.08f, 0.4f}, White, {0.f, 0.25f, 0.28f});
        // Spans z 0.62 to 0.82, overlapping the body's end at 0.63 and the white ring that begins
        // at 0.81.
        k.Cylinder(0.1f, 0.2f, 10, lime, {0.f, 0.1f, 0.72f}, {90.f, 0.f, 0.f});
        k.Cylinder(0.12f, 0.06f, 10, White, {0.f, 0.1f, 0.84f}, {90.f, 0.f, 0.f});
        k.Box({0.1f, 0.16f, 0.12f}, Grip, {0.f, 0.02f, 0.55f});  // front grip
        return k.Build();
    });
}

std::shared_ptr<Mesh> WeaponMeshes::FoamDrum() {
    return Lib().GetOrBuild("part_foam_drum", [] {
        MeshKit k;
        // Turned about Z, so the drum's axis runs across the gun. Its top at y 0.03 reaches into
        // the blaster body, whose underside is at -0.02.
        k.Cylinder(0.15f, 0.14f, 12, Color::Hex(0x8BE04E), {0.f, -0.12f, 0.34f}, {0.f, 0.f, 90.f});
        // Longer than the drum by 0.02, so the hub shows by 0.01 on either side.
        k.Cylinder(0.07f, 0.16f, 8, White, {0.f, -0.12f, 0.34f}, {0.f, 0.f, 90.f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> WeaponMeshes::FreezeRay() {
    return Lib().GetOrBuild("part_freeze_ray", [] {
        MeshKit k;
        const Color ice = Color::Hex(0xDDF4FF), deep = Color::Hex(0x2F6FB3);
        k.Box({0.12f, 0.22f, 0.14f}, Grip, {0.f, -0.07f, 0.02f}, {-12.f, 0.f, 0.f});
        k.Cylinder(0.11f, 0.7f, 10, ice, {0.f, 0.1f, 0.36f}, {90.f, 0.f, 0.f});
        k.Box({0.16f, 0.1f, 0.5f}, deep, {0.f, 0.22f, 0.3f});
        k.Cone(0.12f, 0.2f, 10, deep, {0.f, 0.1f, 0.8f}, {90.f, 0.f, 0.f});
        k.Box({0.1f, 0.16f, 0.12f}, Grip, {0.f, 0.f, 0.5f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> WeaponMeshes::FreezeCoils() {
    return Lib().GetOrBuild("part_freeze_coils", [] {
        MeshKit k;
        // The rings sit at z 0.2, 0.36 and 0.52, all within the ray's tube, which spans 0.01 to
        // 0.71. Their radius of 0.12 is just over the tube's 0.11, so they stay visible around it.
        for (int i = 0; i < 3; ++i)
            k.Torus(0.12f, 0.025f, White, {0.f, 0.1f, 0.2f + 0.16f * static_cast<float>(i)}, {90.f, 0.f, 0.f},
                    Vector3{1.f}, 12);
        k.Ball(0.05f, White, {0.f, 0.1f, 0.9f});
        return k.Build();
    });
}

std::shared_ptr<Mesh> WeaponMeshes::Hammer() {
    return Lib().GetOrBuild("part_hammer", [] {
        MeshKit k;
        const Color wood = Color::Hex(0xC98B4E), red = Color::Hex(0xE8413C), yellow = Color::Hex(0xFFD23F);
        // Spans y 0.08 down to -0.92, ending inside the head, whose upper side is at -0.74.
        k.Cylinder(0.055f, 1.0f, 8, wood, {0.f, -0.42f, 0.f});
        k.Cylinder(0.07f, 0.16f, 8, Grip, {0.f, 0.02f, 0.f});
        k.Cylinder(0.24f, 0.6f, 12, red, {0.f, -0.98f, 0.f}, {90.f, 0.f, 0.f});
        // The bands are 0.015 wider in radius than the head, which keeps their surfaces from
        // coinciding with it.
        for (float z : {-0.24f, 0.24f}) k.Cylinder(0.255f, 0.07f, 12, yellow, {0.f, -0.98f, z}, {90.f, 0.f, 0.f});
        // The head ends at z 0.3 and this cap spans 0.29 to 0.33, so it is sunk in by 0.01 and
        // stands out by 0.03.
        k.Cylinder(0.2f, 0.04f, 12, White, {0.f, -0.98f, 0.31f}, {90.f, 0.f, 0.f});
        k.Cylinder(0.2f, 0.04f, 12, White, {0.f, -0.98f, -0.31f}, {90.f, 0.f, 0.f});
        return k.Build();
    });
}

}  // namespace hideout
