/*
 * Recomputes a marker's scale and rotation from its offset to the given camera.
 */
#include "gameplay/common/WorldObjectConstantSizeControllerZuro.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace hideout {

void WorldObjectConstantSizeControllerZuro::Face(const Camera& camera) {
    const Transform& cam = camera.GetTransform();
    Transform& t = GetTransform();
    const Vector3 toMarker = t.Position() - cam.Position();
    const float d = glm::length(toMarker);
    t.SetLocalScale(Vector3{ScaleAt(d, camera.FieldOfView)});
    // With the camera practically on the marker there is no direction to normalise, so the last
    // rotation stays.
    if (d > 1e-4f) t.SetRotation(math::LookRotation(toMarker / d, cam.Up()));
}

}  // namespace hideout
