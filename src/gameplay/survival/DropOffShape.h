#pragma once
// The fixed shape of the two kinds of drop-off point, in the point's own frame (y up, a rack's
// open front towards +z): where delivered items are laid (40 slots, filled in order), where the
// decorative items sit, the trigger volume on layer 8 that a collector walks into to deliver,
// the solid core and the cylinders cut out of the navigation mesh.
//
//   Tower: a round platform of radius 2 with a pole 9 tall; slot k lies on ring r = k / 4 at
//          90 * (k % 4) + 45 * (r % 2) degrees, radius 1.1, height 0.6 + 0.85 r, so deliveries
//          spiral up the pole. Trigger: a sphere of radius 3 at 0.5.
//   Rack:  a shelf 8 wide, 5 shelves high, 1.2 deep; slot k on shelf k / 8, column k % 8, at
//          (-3.15 + 0.9 column, 0.5 + shelf, 0). Trigger: a box 9.4 x 3 x 3.6 round its front.
#include <vector>

#include "data/GameEnums.h"
#include "platform/core/MathTypes.h"

namespace hideout {

// A position and a rotation (in a drop-off's own frame, or in the world).
struct Pose {
    Vector3 Position{0.f};
    Quaternion Rotation = math::Identity;
};

struct DropOffShape {
    static constexpr int SlotCount = 40;
    static constexpr int ExtraCount = 4;

    std::vector<Pose> Slots;
    std::vector<Pose> Extras;
    // The trigger: a sphere (Box false) of Radius at Center, or a box of BoxSize at Center.
    bool Box = false;
    Vector3 Center{0.f};
    float Radius = 0.f;
    Vector3 BoxSize{0.f};
    // The solid part in the way of walkers and the camera (an upright box, centred).
    Vector3 SolidCenter{0.f};
    Vector3 SolidSize{0.f};
    // Cylinders carved out of the navigation mesh (their centres on the ground, one radius).
    std::vector<Vector3> Cuts;
    float CutRadius = 0.f;

    static const DropOffShape& Of(DropOffType kind);

    // Whether a point in the drop-off's own frame lies inside its trigger grown by `margin`.
    bool InsideTrigger(const Vector3& local, float margin = 0.f) const;
};

}  // namespace hideout
