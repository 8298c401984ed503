/*
 * Copies the camera's forward and up into the object's rotation; where the object stands relative
 * to the camera plays no part.
 */
#include "gameplay/common/ObjectLookAtCameraControllerZuro.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace hideout {

void ObjectLookAtCameraControllerZuro::Face(const Camera& camera) {
    const Transform& cam = camera.GetTransform();
    GetTransform().SetRotation(math::LookRotation(cam.Forward(), cam.Up()));
}

}  // namespace hideout
