#pragma once
// Smooth hand-over between cameras. When the active camera changes (a new one enabled with a
// higher or equal Depth, or the current one disabled), the view moves from the pose last drawn
// to the new camera's pose and field of view over Duration seconds of real time, eased with a
// smooth step, following the new camera if it moves meanwhile. A change during a blend starts
// a new blend from wherever the view is. The first camera, or a camera after a frame without
// any, is cut to.
//
// Owned by the RenderSystem (RenderSystem::CameraBlending()).
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace hideout {

class Camera;

struct CameraPose {
    Vector3 Position{0.f};
    Quaternion Rotation = math::Identity;
    // Vertical, degrees.
    float FieldOfView = 60.f;

    static CameraPose Of(const Camera& camera);
    // Position and field of view linearly, rotation spherically; t in [0, 1].
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

class CameraBlend {
public:
    // Seconds a blend lasts; 0 (or less) cuts straight to every new camera.
    float Duration = 0.5f;

    // Once a frame, with the camera the scene is drawn from (may be null) and the real seconds
    // that passed. Returns the pose to draw from.
    CameraPose Update(const Camera* active, float deltaSeconds);
    // The pose to draw `active` with right now without advancing anything (a repeated render of
    // the same frame): the last Update's pose, or the camera's own if Update has not seen it.
    CameraPose PoseFor(const Camera& active) const;

    // The next camera change (or the blend running now) is a cut.
    void Cut();
    bool IsBlending() const { return blending; }
    // 0 when a blend starts, 1 once it is done (also when none is running).
    float Progress() const;

private:
    int64_t cameraId = -1;
    CameraPose from;
    CameraPose current;
    bool hasCurrent = false;
    bool blending = false;
    bool cutNext = false;
    float elapsed = 0;
};

}  // namespace hideout
