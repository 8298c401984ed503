#pragma once
// Keeps a marker the same size on screen at any distance: its uniform local scale is the
// distance to the camera times FixedSize times the camera's vertical field of view in degrees
// (0.005 at 60 degrees: scale 3 at 10 m, 6 at 20 m), and it points its forward from the camera
// towards itself, with the camera's up as up.
#include "gameplay/common/CameraFacingMarker.h"

namespace hideout {

class WorldObjectConstantSizeControllerZuro : public CameraFacingMarker {
public:
    WorldObjectConstantSizeControllerZuro() = default;
    WorldObjectConstantSizeControllerZuro(const WorldObjectConstantSizeControllerZuro& other) = default;

    float FixedSize = 0.005f;

    // The scale for a camera `distance` metres away with a vertical field of view in degrees.
    float ScaleAt(float distance, float fieldOfView) const { return distance * FixedSize * fieldOfView; }

    void Face(const Camera& camera) override;
};

}  // namespace hideout
