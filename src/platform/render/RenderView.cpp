#include "platform/render/RenderView.h"

#include <cmath>

namespace hideout {

void RenderView::SetPose(const Vector3& position, const Quaternion& rotation) {
    Position = position;
    Rotation = rotation;
    Right = rotation * math::Right;
    Up = rotation * math::Up;
    Forward = rotation * math::Forward;
}

Matrix4 RenderView::Facing(const Vector3& position, const Vector3& scale, BillboardFacing facing) const {
    Vector3 right = Right, up = Up, forward = Forward;
    if (facing == BillboardFacing::Upright) {
        // Face the camera's heading; straight up or down keeps the last usable heading (forward).
        Vector3 flat{Forward.x, 0.f, Forward.z};
        if (math::SqrMagnitude(flat) < 1e-10f) flat = Vector3{Up.x, 0.f, Up.z};
        forward = math::SqrMagnitude(flat) < 1e-10f ? math::Forward : glm::normalize(flat);
        up = math::Up;
        right = glm::cross(up, forward);  // left-handed: up x forward = right
    }
    Matrix4 m(1.f);
    m[0] = Vector4(right * scale.x, 0.f);
    m[1] = Vector4(up * scale.y, 0.f);
    m[2] = Vector4(forward * scale.z, 0.f);
    m[3] = Vector4(position, 1.f);
    return m;
}

}  // namespace hideout
