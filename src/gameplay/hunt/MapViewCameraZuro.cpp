/*
 * Fits the overview camera to the house by projecting the eight corners of its bounding box onto
 * the camera's axes and taking the largest distance any corner needs. Place runs on enabling and
 * in each LateUpdate, so a change of window shape or field of view is followed without an event.
 */
#include "gameplay/hunt/MapViewCameraZuro.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"

namespace hideout {

float MapViewCameraZuro::FitDistance(float aspect, float fieldOfView) const {
    const Vector3 back = glm::normalize(Direction);
    const Quaternion q = math::LookRotation(-back, math::Up);
    const Vector3 right = q * math::Right, up = q * math::Up;
    // At 48 degrees tanV is about 0.445; an aspect of 0.5 makes tanH about 0.223, so a corner 10
    // to the side at LookAt's depth needs a distance of about 45.
    const float tanV = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    const float tanH = tanV * std::max(aspect, 0.05f);
    float d = 1.f;
    for (int corner = 0; corner < 8; ++corner) {
        // Bit 0 picks x, bit 1 the height and bit 2 z, which the bounds keep in their y: corner 5
        // is max x, floor, max z.
        const Vector3 c{corner & 1 ? BoundsMax.x : BoundsMin.x, corner & 2 ? WallHeight : 0.f,
                        corner & 4 ? BoundsMax.y : BoundsMin.y};
        const Vector3 v = c - LookAt;
        // The corner's depth in front of the camera is d - v.back; it must hold |x| and |y| in view.
        d = std::max({d, std::fabs(glm::dot(v, right)) / tanH + glm::dot(v, back),
                      std::fabs(glm::dot(v, up)) / tanV + glm::dot(v, back)});
    }
    return d * Margin;
}

void MapViewCameraZuro::Place() {
    const Camera* cam = GetComponent<Camera>();
    const Screen& screen = GetWorld().Service<Screen>();
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(std::max(1, screen.Height()));
    const float d = FitDistance(aspect, cam ? cam->FieldOfView : 48.f);
    GetTransform().SetPosition(LookAt + glm::normalize(Direction) * d);
    GetTransform().LookAt(LookAt);
}

}  // namespace hideout
