/*
 * Builds the view and projection matrices from the camera's pose and clip settings, and projects
 * world points to pixels with the same two matrices. Enabling and disabling adds the camera to the
 * world's RenderSystem and removes it.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

// Leaves out enableOrder, so a copy starts at 0 instead of inheriting the source's place in the
// order.
Camera::Camera(const Camera& o)
    : Component(o),
      FieldOfView(o.FieldOfView),
      NearClip(o.NearClip),
      FarClip(o.FarClip),
      ClearMode(o.ClearMode),
      BackgroundColor(o.BackgroundColor),
      Depth(o.Depth),
      CullingMask(o.CullingMask),
      TargetTexture(o.TargetTexture),
      Lighting(o.Lighting) {}

Matrix4 Camera::ViewMatrix() const {
    // Rigid pose only: a scaled camera object must not scale the world.
    const Transform& t = GetTransform();
    return ViewMatrixFor(t.Position(), t.Rotation());
}

Matrix4 Camera::ViewMatrixFor(const Vector3& position, const Quaternion& rotation) {
    Matrix4 world = glm::mat4_cast(rotation);
    world[3] = Vector4(position, 1.f);
    // The mirror turns our left-handed, +Z-forward space into GL's right-handed, -Z-forward eye space.
    return glm::scale(Matrix4(1.f), Vector3{1.f, 1.f, -1.f}) * glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix(float aspect, float fieldOfView) const {
    const float fov = std::clamp(fieldOfView, 1.f, 179.f) * math::Deg2Rad;
    // Far ends up at least 0.1% beyond near, since equal planes would divide by zero in the
    // projection.
    const float n = std::max(0.01f, NearClip);
    const float f = std::max(n * 1.001f, FarClip);
    return glm::perspective(fov, aspect > 0 ? aspect : 1.f, n, f);
}

// The view's centre on a 1920 x 1080 screen gives (960, 540). Behind the camera w is negative and
// x and y come out mirrored, so check that z is positive before using them.
Vector3 Camera::WorldToScreenPoint(const Vector3& world, glm::ivec2 screen) const {
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.f;
    const Vector4 eye = ViewMatrix() * Vector4(world, 1.f);
    const Vector4 clip = ProjectionMatrix(aspect) * eye;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const Vector2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.x), (0.5f - ndc.y * 0.5f) * static_cast<float>(screen.y),
            -eye.z};
}

void Camera::OnEnable() { GetWorld().Service<RenderSystem>().Add(*this); }
void Camera::OnDisable() { GetWorld().Service<RenderSystem>().Remove(*this); }

}  // namespace hideout
