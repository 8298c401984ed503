/*
 * Builds Survival's meshes at run time out of coloured boxes, balls, cylinders, cones and tori.
 * Items, drop-off points and the guide arrow each fill a MeshKit of their own and finish with
 * Build, which returns the mesh. The gate helpers instead add to a kit that Gate passes in,
 * together with the x where the leaf starts, so the same code serves hinged and centred leaves.
 * Positions are the middles of the parts in the mesh's own space, and rotations are in degrees. No
 * call depends on an earlier one.
 */
#include "gameplay/survival/SurvivalMeshes.h"

#include <algorithm>
#include <cmath>

#include "gameplay/models/MeshKit.h"

namespace hideout {

namespace {

const Color kWhite = Color::Hex(0xF7F4EC);

std::shared_ptr<Mesh> Ball() {
    MeshKit kit;
    // A beach ball: bright panels round a white band, a yellow cap on top.
    kit.Ball(0.5f, Color::Hex(0xF25F5C), Vector3{0.f}, Vector3{1.f}, 2);
    kit.Torus(0.47f, 0.12f, kWhite, Vector3{0.f}, {90.f, 0.f, 0.f}, Vector3{1.f}, 20);
    kit.Torus(0.47f, 0.12f, Color::Hex(0x3D8BFD), Vector3{0.f}, {0.f, 0.f, 90.f}, Vector3{1.f}, 20);
    kit.Torus(0.47f, 0.12f, Color::Hex(0xFFD23F), Vector3{0.f}, {90.f, 90.f, 0.f}, Vector3{1.f}, 20);
    // The centre lies 0.05 under the ball's surface, so just a shallow cap shows.
    kit.Ball(0.14f, kWhite, {0.f, 0.45f, 0.f});
    return kit.Build("mesh_item_ball");
}

std::shared_ptr<Mesh> Battery() {
    MeshKit kit;
    const Color body = Color::Hex(0x2EC27E), band = Color::Hex(0x26313B), metal = Color::Hex(0xC9CED4);
    // The parts are stacked along y by their middles: base from -0.44 to -0.39, body up to 0.23,
    // band from 0.19 to 0.41, tip up to 0.49. Changing one height means moving its neighbours, and
    // the whole should keep fitting the 0.96 tall box that ItemBattery gives its collider.
    kit.Cylinder(0.3f, 0.62f, 12, body, {0.f, -0.08f, 0.f});
    // Overlaps the top 0.04 of the body, and is 0.01 wider so that the two surfaces do not
    // coincide there.
    kit.Cylinder(0.31f, 0.22f, 12, band, {0.f, 0.3f, 0.f});
    kit.Cylinder(0.3f, 0.05f, 12, metal, {0.f, -0.415f, 0.f});
    kit.Cylinder(0.12f, 0.08f, 8, metal, {0.f, 0.45f, 0.f});
    // A lightning bolt on the front.
    kit.Box({0.08f, 0.22f, 0.04f}, Color::Hex(0xFFE066), {0.03f, 0.02f, 0.3f}, {0.f, 0.f, -25.f});
    // Both halves lean the same way but are shifted 0.03 to opposite sides, which makes the
    // zigzag.
    kit.Box({0.08f, 0.22f, 0.04f}, Color::Hex(0xFFE066), {-0.03f, -0.16f, 0.3f}, {0.f, 0.f, -25.f});
    return kit.Build("mesh_item_battery");
}

std::shared_ptr<Mesh> Pumpkin() {
    MeshKit kit;
    const Color orange = Color::Hex(0xF28C28);
    // Six lobes stand 60 degrees apart on a circle of radius 0.19. With a lobe radius of 0.3 they
    // reach 0.49 from the middle, just inside the unit size. For k = 1 the centre is at about x
    // 0.165, z 0.095. The two shades alternate all the way round because the number of lobes is
    // even.
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 60.f * math::Deg2Rad;
        kit.Ball(0.3f, k % 2 ? orange : Shade(orange, 0.88f), {std::sin(a) * 0.19f, -0.06f, std::cos(a) * 0.19f},
                 {1.f, 0.88f, 1.f});
    }
    kit.Cylinder(0.06f, 0.2f, 6, Color::Hex(0x5B7F2A), {0.f, 0.28f, 0.f}, {8.f, 0.f, 10.f});
    kit.Box({0.22f, 0.03f, 0.12f}, Color::Hex(0x6DBB5F), {0.1f, 0.24f, 0.02f}, {0.f, 30.f, -15.f});
    return kit.Build("mesh_item_pumpkin");
}

std::shared_ptr<Mesh> Gift() {
    MeshKit kit;
    const Color paper = Color::Hex(0xE0493B), ribbon = Color::Hex(0xFFD23F);
    kit.Box({0.8f, 0.7f, 0.8f}, paper, {0.f, -0.1f, 0.f});
    kit.Box({0.86f, 0.14f, 0.86f}, Shade(paper, 1.15f), {0.f, 0.28f, 0.f});  // the lid
    // The two ribbons are 0.88 long against the lid's 0.86, and run from -0.49 to 0.37 in y
    // against the box and lid's -0.45 to 0.35. They therefore stand slightly proud on each face
    // instead of sharing a surface with it.
    kit.Box({0.16f, 0.86f, 0.88f}, ribbon, {0.f, -0.06f, 0.f});
    kit.Box({0.88f, 0.86f, 0.16f}, ribbon, {0.f, -0.06f, 0.f});
    kit.Ball(0.14f, ribbon, {-0.12f, 0.42f, 0.f}, {1.f, 0.7f, 0.6f});
    kit.Ball(0.14f, ribbon, {0.12f, 0.42f, 0.f}, {1.f, 0.7f, 0.6f});
    return kit.Build("mesh_item_gift");
}

std::shared_ptr<Mesh> Lantern() {
    MeshKit kit;
    const Color frame = Color::Hex(0x3B2F4A), glow = Color::Hex(0xFFC94D), glass = Color::Hex(0xFFE9A8);
    kit.Box({0.62f, 0.1f, 0.62f}, frame, {0.f, -0.42f, 0.f});
    // A cone with four sides is a pyramid, which gives the square roof.
    kit.Cone(0.4f, 0.22f, 4, frame, {0.f, 0.3f, 0.f}, {0.f, 45.f, 0.f});
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.25f, 0.25f}) kit.Box({0.07f, 0.64f, 0.07f}, frame, {x, -0.06f, z});
    // The pane ends at 0.24 while the corner posts reach 0.285, so the posts stand out in front of
    // the glass.
    kit.Box({0.48f, 0.6f, 0.48f}, glass, {0.f, -0.06f, 0.f});
    kit.Cylinder(0.1f, 0.3f, 8, glow, {0.f, -0.12f, 0.f});
    kit.Torus(0.13f, 0.03f, frame, {0.f, 0.46f, 0.f}, {90.f, 0.f, 0.f}, Vector3{1.f}, 10);
    return kit.Build("mesh_item_lantern");
}

// --- gates --------------------------------------------------------------------------------------

void Picket(MeshKit& kit, const SurvivalGateDescription& g, float x0) {
    // Picks the number of boards nearest to one per 0.32 of width, then stretches the step so they
    // fill the width exactly: a width of 2 gives 6.25, so 6 boards with a step of 0.333. The
    // minimum of 2 also keeps the division below from meeting zero.
    const int boards = std::max(2, static_cast<int>(std::round(g.Width / 0.32f)));
    const float step = g.Width / static_cast<float>(boards);
    for (int k = 0; k < boards; ++k) {
        // The half step puts each board in the middle of its slot, so the leaf begins at x0 and
        // ends at x0 + Width.
        const float x = x0 + step * (static_cast<float>(k) + 0.5f);
        kit.Box({step * 0.7f, g.Height - 0.12f, 0.07f}, g.Tint, {x, (g.Height - 0.12f) * 0.5f, 0.f});
        // A square turned by 45 degrees forms the pointed tip. Its diagonal is about 0.707 of a
        // step, matching the 0.7 wide board; with a step of 0.333 the tip ends about 0.02 below
        // Height.
        kit.Box({step * 0.5f, step * 0.5f, 0.07f}, g.Tint, {x, g.Height - 0.14f, 0.f}, {0.f, 0.f, 45.f});
    }
    for (float y : {0.3f, g.Height - 0.4f}) kit.Box({g.Width, 0.1f, 0.06f}, g.Accent, {x0 + g.Width * 0.5f, y, -0.06f});
}

void Planks(MeshKit& kit, const SurvivalGateDescription& g, float x0) {
    // The same fitting as in Picket, with wider boards: a width of 2 gives 4.76, so 5 planks with
    // a step of 0.4.
    const int planks = std::max(2, static_cast<int>(std::round(g.Width / 0.42f)));
    const float step = g.Width / static_cast<float>(planks);
    for (int k = 0; k < planks; ++k)
        kit.Box({step * 0.94f, g.Height, 0.1f}, k % 2 ? g.Tint : Shade(g.Tint, 0.9f),
                {x0 + step * (static_cast<float>(k) + 0.5f), g.Height * 0.5f, 0.f});
    for (float y : {0.3f, g.Height - 0.3f})
        kit.Box({g.Width, 0.16f, 0.08f}, g.Accent, {x0 + g.Width * 0.5f, y, -0.09f});
    // The brace joins opposite ends of the two rails, which lie Height - 0.6 apart. For a width of
    // 4 and a height of 3.6 it is 5 long and rises at about 37 degrees. The 0.6 must follow the
    // rail heights in the loop above.
    const float diagonal = std::hypot(g.Width, g.Height - 0.6f);
    const float angle = std::atan2(g.Height - 0.6f, g.Width) * math::Rad2Deg;
    kit.Box({diagonal, 0.14f, 0.08f}, g.Accent, {x0 + g.Width * 0.5f, g.Height * 0.5f, -0.09f}, {0.f, 0.f, angle});
}

void Shutter(MeshKit& kit, const SurvivalGateDescription& g, float x0) {
    // Cuts the fraction off instead of rounding, so slats come out at 0.28 or taller unless the
    // minimum of 3 applies: a height of 3 gives 10 slats of 0.3.
    const int slats = std::max(3, static_cast<int>(g.Height / 0.28f));
    const float step = g.Height / static_cast<float>(slats);
    for (int k = 0; k < slats; ++k)
        kit.Box({g.Width, step * 0.86f, 0.12f}, k % 2 ? g.Tint : Shade(g.Tint, 0.88f),
                {x0 + g.Width * 0.5f, step * (static_cast<float>(k) + 0.5f), 0.f});
    // The foot bar rests on y = 0 and sticks out 0.05 past the leaf at both ends.
    kit.Box({g.Width + 0.1f, 0.18f, 0.18f}, g.Accent, {x0 + g.Width * 0.5f, 0.09f, 0.f});
    // Yellow and black hazard stripes along the foot.
    for (float x = 0.2f; x < g.Width - 0.1f; x += 0.5f)
        kit.Box({0.22f, 0.16f, 0.03f}, Color::Hex(0xFFD23F), {x0 + x, 0.09f, 0.1f}, {0.f, 0.f, 35.f});
}

void Slab(MeshKit& kit, const SurvivalGateDescription& g, float x0) {
    kit.Box({g.Width, g.Height, 0.35f}, g.Tint, {x0 + g.Width * 0.5f, g.Height * 0.5f, 0.f});
    // Its top is level with the slab's, while it is a little wider and deeper, so it shows as a
    // lip.
    kit.Box({g.Width + 0.06f, 0.22f, 0.4f}, g.Accent, {x0 + g.Width * 0.5f, g.Height - 0.11f, 0.f});
    // Icicles hanging from the top edge.
    for (float x = 0.3f; x < g.Width; x += 0.6f)
        kit.Cone(0.1f, 0.4f, 5, g.Accent, {x0 + x, g.Height - 0.4f, 0.2f}, {180.f, 0.f, 0.f});
}

// Draws two gate styles from the same upright bars: with `grid` spikes at the foot and rails
// spread over the height, without it finials on top and two rails.
void Bars(MeshKit& kit, const SurvivalGateDescription& g, float x0, bool grid) {
    const int bars = std::max(3, static_cast<int>(std::round(g.Width / 0.3f)));
    const float step = g.Width / static_cast<float>(bars);
    for (int k = 0; k < bars; ++k) {
        const float x = x0 + step * (static_cast<float>(k) + 0.5f);
        kit.Cylinder(0.05f, g.Height, 6, g.Tint, {x, g.Height * 0.5f, 0.f});
        if (grid)  // a portcullis ends in spikes
            kit.Cone(0.08f, 0.3f, 5, g.Accent, {x, 0.1f, 0.f}, {180.f, 0.f, 0.f});
        else  // an iron gate's finials
            kit.Cone(0.09f, 0.28f, 5, g.Accent, {x, g.Height + 0.12f, 0.f});
    }
    // A grid gets about one rail per 0.8 of height. The minimum of 2 matters because the loop
    // divides by rails - 1.
    const int rails = grid ? std::max(2, static_cast<int>(g.Height / 0.8f)) : 2;
    for (int r = 0; r < rails; ++r) {
        // Spreads the grid's rails evenly from 0.5 up to Height - 0.2. A height of 3 gives 3
        // rails, at 0.5, 1.65 and 2.8.
        const float y = grid ? 0.5f + (g.Height - 0.7f) * static_cast<float>(r) / static_cast<float>(rails - 1)
                             : (r == 0 ? 0.3f : g.Height - 0.3f);
        kit.Box({g.Width, 0.1f, 0.1f}, g.Accent, {x0 + g.Width * 0.5f, y, 0.f});
    }
}

// --- drop-off points -------------------------------------------------------------------------------

void TowerPlatform(MeshKit& kit, const Color& floor, const Color& rim) {
    // Stands on y = 0 with its top at 0.2, where the rim runs round the edge.
    kit.Cylinder(2.f, 0.2f, 16, floor, {0.f, 0.1f, 0.f});
    kit.Torus(2.f, 0.08f, rim, {0.f, 0.2f, 0.f}, Vector3{0.f}, Vector3{1.f}, 24);
}

void Pole(MeshKit& kit, const Color& tint, const Color& accent, bool candy) {
    // Reaches from 0.1 to 9.1, so the foot is sunk in the platform and the tops that Tower adds
    // sit around y = 9. The six rings below have their middles from 1.2 to 8.7.
    kit.Cylinder(0.25f, 9.f, 10, candy ? kWhite : tint, {0.f, 4.6f, 0.f});
    // Rings (or a candy cane's stripes) every metre and a half.
    for (int k = 0; k < 6; ++k)
        kit.Cylinder(0.27f, candy ? 0.5f : 0.16f, 10, accent, {0.f, 1.2f + 1.5f * static_cast<float>(k), 0.f},
                     candy ? Vector3{20.f, 0.f, 0.f} : Vector3{0.f});
}

// The styles share a platform and a pole and differ in colours and in what crowns the pole. A
// style without its own case gets the ball and flag.
std::shared_ptr<Mesh> Tower(const SurvivalDropOffDescription& d) {
    MeshKit kit;
    switch (d.Style) {
        case DropOffStyle::Silo:
            TowerPlatform(kit, Color::Hex(0xB98B5A), Color::Hex(0x7A5236));
            Pole(kit, d.Tint, d.Accent, false);
            kit.Cone(1.7f, 1.4f, 10, d.Accent, {0.f, 9.6f, 0.f});
            kit.Cylinder(1.55f, 0.25f, 10, Shade(d.Tint, 0.8f), {0.f, 8.9f, 0.f});
            break;
        case DropOffStyle::Cauldron:
            TowerPlatform(kit, Color::Hex(0x5E5A66), Color::Hex(0x2E2A36));
            Pole(kit, d.Tint, d.Accent, false);
            kit.Ball(0.6f, Color::Hex(0x9DFF6E), {0.f, 9.5f, 0.f});
            // Four bars leaning 30 degrees, each a quarter turn further round the pole, so they
            // splay out to all sides.
            for (int k = 0; k < 4; ++k)
                kit.Box({0.12f, 1.2f, 0.12f}, d.Tint, {0.f, 9.1f, 0.f}, {30.f, 90.f * static_cast<float>(k), 0.f});
            break;
        case DropOffStyle::Candy:
            TowerPlatform(kit, Color::Hex(0xF0F6FA), d.Accent);
            Pole(kit, d.Tint, d.Accent, true);
            kit.Ball(0.55f, Color::Hex(0xFFD23F), {0.f, 9.5f, 0.f}, {1.f, 1.f, 0.4f});
            break;
        default:
            TowerPlatform(kit, Color::Hex(0xE7E2D6), d.Accent);
            Pole(kit, d.Tint, d.Accent, false);
            kit.Ball(0.45f, d.Accent, {0.f, 9.35f, 0.f});
            kit.Box({0.05f, 0.8f, 1.3f}, Color::Hex(0xF25F5C), {0.f, 8.4f, 0.7f});  // a flag
            break;
    }
    return kit.Build("mesh_dropoff_tower");
}

std::shared_ptr<Mesh> Rack(const SurvivalDropOffDescription& d) {
    MeshKit kit;
    const Color wood = d.Tint, trim = d.Accent;
    // The inner faces are at 3.9 on either side, exactly half of the 7.8 wide boards, so the
    // shelves meet them without a gap.
    for (float x : {-3.95f, 3.95f}) kit.Box({0.1f, 5.3f, 1.2f}, trim, {x, 2.65f, 0.f});
    kit.Box({7.8f, 5.2f, 0.06f}, Shade(wood, 0.7f), {0.f, 2.6f, -0.57f});
    // Six boards, 1 apart from 0.06 to 5.06, enclose five openings; the sixth closes the top one.
    for (int s = 0; s <= 5; ++s)
        kit.Box({7.8f, 0.08f, 1.16f}, s % 2 ? wood : Shade(wood, 0.92f), {0.f, 0.06f + static_cast<float>(s), 0.f});
    if (d.Style == DropOffStyle::Stall) {
        // A striped awning over the stall, posts in front.
        for (int k = 0; k < 8; ++k)
            kit.Box({1.f, 0.08f, 2.2f}, k % 2 ? kWhite : trim, {-3.5f + static_cast<float>(k), 6.55f, 0.5f},
                    {-12.f, 0.f, 0.f});
        for (float x : {-3.95f, 3.95f}) kit.Box({0.12f, 6.5f, 0.12f}, trim, {x, 3.25f, 1.5f});
    } else {
        // Racks without an awning are closed by a beam from 5.2 to 5.5, overlapping the top of the
        // side panels.
        kit.Box({8.f, 0.3f, 1.3f}, trim, {0.f, 5.35f, 0.f});
    }
    return kit.Build("mesh_dropoff_rack");
}

}  // namespace

std::shared_ptr<Mesh> SurvivalMeshes::Item(ItemLook look) {
    switch (look) {
        case ItemLook::Ball:
            return Ball();
        case ItemLook::Battery:
            return Battery();
        case ItemLook::Pumpkin:
            return Pumpkin();
        case ItemLook::Gift:
            return Gift();
        case ItemLook::Lantern:
            return Lantern();
    }
    // Reached when the value matches no enumerator above, so the caller still gets a mesh.
    return Ball();
}

std::shared_ptr<Mesh> SurvivalMeshes::Gate(const SurvivalGateDescription& g, bool rotating) {
    MeshKit kit;
    // The helpers draw from x0 to x0 + Width. A rotating leaf 4 wide spans 0 to 4, putting the
    // hinge on the origin; a moving one spans -2 to 2.
    const float x0 = rotating ? 0.f : -g.Width * 0.5f;
    switch (g.Style) {
        case GateStyle::Picket:
            Picket(kit, g, x0);
            break;
        case GateStyle::Planks:
            Planks(kit, g, x0);
            break;
        case GateStyle::Shutter:
            Shutter(kit, g, x0);
            break;
        case GateStyle::Slab:
            Slab(kit, g, x0);
            break;
        case GateStyle::Portcullis:
            Bars(kit, g, x0, true);
            break;
        case GateStyle::Bars:
            Bars(kit, g, x0, false);
            break;
    }
    return kit.Build("mesh_gate");
}

std::shared_ptr<Mesh> SurvivalMeshes::DropOff(const SurvivalDropOffDescription& point) {
    // Any kind other than Rack is built as a tower.
    return point.Kind == DropOffType::Rack ? Rack(point) : Tower(point);
}

std::shared_ptr<Mesh> SurvivalMeshes::GuideArrow() {
    MeshKit kit;
    const Color white = Color::White();
    // The shaft runs from -1.1 to 0.2 along z, so its front end goes into the head.
    kit.Box({0.55f, 0.06f, 1.3f}, white, {0.f, 0.f, -0.45f});
    // The head: a three-sided cone laid along +z and flattened.
    kit.Cone(0.75f, 1.f, 3, white, {0.f, 0.f, 0.55f}, {90.f, 0.f, 0.f}, {1.f, 1.f, 0.08f});
    return kit.Build("mesh_guide_arrow");
}

}  // namespace hideout
