/*
 * Builds the fixed layouts of the two kinds of drop-off point, in the point's own frame, and tests
 * positions against their trigger volumes. Of hands out one shared layout per kind, and
 * InsideTrigger reads the sphere or box fields according to Box.
 */
#include "gameplay/survival/DropOffShape.h"

#include <cmath>

namespace hideout {

namespace {

DropOffShape Tower() {
    DropOffShape s;
    for (int k = 0; k < DropOffShape::SlotCount; ++k) {
        // Four items to a ring, with odd rings turned by 45 degrees so they sit over the gaps
        // below. Item 5 is in ring 1 at 90 + 45 = 135 degrees and height 1.45.
        const int ring = k / 4;
        const float angle = 90.f * static_cast<float>(k % 4) + 45.f * static_cast<float>(ring % 2);
        const float a = angle * math::Deg2Rad;
        s.Slots.push_back({{std::sin(a) * 1.1f, 0.6f + 0.85f * static_cast<float>(ring), std::cos(a) * 1.1f},
                           math::Euler(0.f, angle, 0.f)});
    }
    for (int k = 0; k < DropOffShape::ExtraCount; ++k) {
        // These stand at the diagonals, between the items of the lowest ring and further out, 1.65
        // against 1.1.
        const float angle = 45.f + 90.f * static_cast<float>(k);
        const float a = angle * math::Deg2Rad;
        s.Extras.push_back({{std::sin(a) * 1.65f, 0.6f, std::cos(a) * 1.65f}, math::Euler(0.f, angle + 20.f, 0.f)});
    }
    s.Center = {0.f, 0.5f, 0.f};
    s.Radius = 3.f;
    s.SolidCenter = {0.f, 4.5f, 0.f};
    s.SolidSize = {0.7f, 9.f, 0.7f};
    s.Cuts = {{0.f, 0.f, 0.f}};
    s.CutRadius = 1.f;
    return s;
}

DropOffShape Rack() {
    DropOffShape s;
    for (int k = 0; k < DropOffShape::SlotCount; ++k) {
        // Eight columns per shelf, centred from -3.15 to 3.15. Item 10 is on shelf 1, column 2, at
        // x -1.35 and height 1.5.
        const int shelf = k / 8, column = k % 8;
        s.Slots.push_back(
            {{-3.15f + 0.9f * static_cast<float>(column), 0.5f + static_cast<float>(shelf), 0.f}, math::Identity});
    }
    for (float x : {-2.7f, -0.9f, 0.9f, 2.7f}) s.Extras.push_back({{x, 5.55f, 0.f}, math::Euler(0.f, 15.f * x, 0.f)});
    s.Box = true;
    // Shifted forward so the trigger spans z -1.2 to 2.4 and reaches further out in front of the
    // solid than behind it.
    s.Center = {0.f, 1.5f, 0.6f};
    s.BoxSize = {9.4f, 3.f, 3.6f};
    s.SolidCenter = {0.f, 2.6f, 0.f};
    s.SolidSize = {8.f, 5.2f, 1.2f};
    for (float x : {-3.4f, -1.7f, 0.f, 1.7f, 3.4f}) s.Cuts.push_back({x, 0.f, 0.f});
    s.CutRadius = 0.6f;
    return s;
}

}  // namespace

// Each layout is built once, on the first call, and the reference stays valid afterwards. Any kind
// other than Rack gets the tower.
const DropOffShape& DropOffShape::Of(DropOffType kind) {
    static const DropOffShape tower = Tower();
    static const DropOffShape rack = Rack();
    return kind == DropOffType::Rack ? rack : tower;
}

// The margin widens every side, and a negative one shrinks it. At a rack with margin 0.2 the z
// half-size is 2, so z 2.5, which is 1.9 from the centre, passes; without the margin it fails.
bool DropOffShape::InsideTrigger(const Vector3& local, float margin) const {
    const Vector3 d = local - Center;
    if (!Box) return glm::length(d) <= Radius + margin;
    const Vector3 h = BoxSize * 0.5f + Vector3{margin};
    return std::fabs(d.x) <= h.x && std::fabs(d.y) <= h.y && std::fabs(d.z) <= h.z;
}

}  // namespace hideout
