#pragma once
// Base of the world markers that turn (or size) themselves by the camera the scene is drawn from.
// Each one updates once per frame just before the scene is drawn, after every LateUpdate and the
// follow camera's placement, so a marker never lags a frame behind a turning camera. The camera is
// the render system's active one (the follow camera, the overview or a close-up, whichever draws).
#include "platform/core/Component.h"

namespace hideout {

class Camera;

class CameraFacingMarker : public Component {
public:
    CameraFacingMarker() = default;
    CameraFacingMarker(const CameraFacingMarker& other) : Component(other) {}

    // Places the marker for `camera` (what the per-frame step does).
    virtual void Face(const Camera& camera) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    int hookId = 0;
};

}  // namespace hideout
