#pragma once
// The point of view a frame is drawn from: the active camera's pose, or the pose of a blend
// between two cameras (see CameraBlend). Dynamic renderers (particles, trails, billboards,
// world text) face and sort against it.
#include <glm/vec2.hpp>

#include "platform/core/MathTypes.h"

namespace hideout {

// How a camera-facing quad turns.
enum class BillboardFacing {
    ViewAligned,  // parallel to the screen: the camera's forward and up (labels never mirror or tilt)
    Upright,      // turns about the world's Y axis only, stays vertical (signs, sprites on the ground)
};

struct RenderView {
    Vector3 Position{0.f};
    Quaternion Rotation = math::Identity;
    // Vertical, degrees.
    float FieldOfView = 60.f;
    Vector3 Right = math::Right;
    Vector3 Up = math::Up;
    Vector3 Forward = math::Forward;
    Matrix4 View{1.f};
    Matrix4 Projection{1.f};
    Matrix4 ViewProjection{1.f};
    glm::ivec2 TargetSize{0};
    int CullingMask = ~0;

    // Fills the axes from Rotation.
    void SetPose(const Vector3& position, const Quaternion& rotation);
    // Model matrix of a quad in the XY plane (MeshBuilder::Quad, or text laid out in X right /
    // Y up) at `position`, scaled by `scale` (metres a unit), turned to face this view: its +Z
    // points away from the camera, so the quad's front (-Z) faces it.
    Matrix4 Facing(const Vector3& position, const Vector3& scale,
                   BillboardFacing facing = BillboardFacing::ViewAligned) const;
    // Distance from the camera to a point, metres.
    float DistanceTo(const Vector3& p) const { return glm::length(p - Position); }
};

}  // namespace hideout
