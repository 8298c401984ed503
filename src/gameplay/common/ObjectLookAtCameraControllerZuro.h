#pragma once
// Turns its object to face the way the camera looks (its forward is the camera's forward, its up
// the camera's up), so a label or an arrow stays readable and never mirrors.
#include "gameplay/common/CameraFacingMarker.h"

namespace hideout {

class ObjectLookAtCameraControllerZuro : public CameraFacingMarker {
public:
    ObjectLookAtCameraControllerZuro() = default;
    ObjectLookAtCameraControllerZuro(const ObjectLookAtCameraControllerZuro& other) = default;

    void Face(const Camera& camera) override;
};

}  // namespace hideout
