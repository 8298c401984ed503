/*
 * Keeps the pose last drawn and moves it towards the active camera's pose. Update is the one place
 * that advances time; PoseFor only reads what it left behind.
 */
#include "platform/render/CameraBlend.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace hideout {

CameraPose CameraPose::Of(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    return {t.Position(), t.Rotation(), camera.FieldOfView};
}

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    return {math::Lerp(a.Position, b.Position, t), glm::normalize(glm::slerp(a.Rotation, b.Rotation, t)),
            math::Lerp(a.FieldOfView, b.FieldOfView, t)};
}

CameraPose CameraBlend::Update(const Camera* active, float dt) {
    if (!active) {
        cameraId = -1;
        blending = false;
        hasCurrent = false;
        return current;
    }
    const CameraPose target = CameraPose::Of(*active);
    if (active->GetInstanceID() != cameraId) {
        // A blend needs a drawn pose to start from. The switching frame's dt is not counted, so
        // that frame still shows the old pose.
        blending = hasCurrent && cameraId != -1 && Duration > 0 && !cutNext;
        from = current;
        elapsed = 0;
        cameraId = active->GetInstanceID();
        cutNext = false;
    } else if (blending) {
        elapsed += std::max(0.f, dt);
        if (cutNext || elapsed >= Duration) blending = false;
        cutNext = false;
    }
    if (blending) {
        // Duration is above zero here, as both branches above end the blend otherwise. A quarter
        // of the way through, the eased value is 0.0625 * 2.5 = 0.156.
        const float t = std::clamp(elapsed / Duration, 0.f, 1.f);
        current = CameraPose::Lerp(from, target, t * t * (3.f - 2.f * t));
    } else {
        current = target;
    }
    hasCurrent = true;
    return current;
}

// A camera that Update has not taken over yet gets its own pose, not the blended one.
CameraPose CameraBlend::PoseFor(const Camera& active) const {
    return hasCurrent && active.GetInstanceID() == cameraId ? current : CameraPose::Of(active);
}

void CameraBlend::Cut() { cutNext = true; }

float CameraBlend::Progress() const {
    return blending && Duration > 0 ? std::clamp(elapsed / Duration, 0.f, 1.f) : 1.f;
}

}  // namespace hideout
