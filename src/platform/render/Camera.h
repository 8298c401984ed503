#pragma once
// A perspective camera looking along its transform's forward (+Z), up along its transform's up.
// The scene is drawn from one camera: the highest Depth among the enabled ones, the newest
// enabled on a tie.
//
// The matrices it hands out are OpenGL's: the view matrix mirrors Z so that eye space is
// right-handed with -Z forward, the projection maps depth to [-1, 1]. Everything else in the
// game stays left-handed.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathTypes.h"

namespace hideout {

enum class CameraClear {
    Sky,        // RenderSettings' sky
    SolidColor  // BackgroundColor
};

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);

    // Vertical field of view, degrees (clamped to [1, 179] when used).
    float FieldOfView = 60.f;
    // Clip planes, metres; near is raised to 0.01 and far kept beyond near when used.
    float NearClip = 0.3f;
    float FarClip = 1000.f;
    CameraClear ClearMode = CameraClear::Sky;
    Color BackgroundColor = Color::Hex(0x31414F);
    float Depth = 0.f;
    // Layers drawn by this camera (LayerMask bits).
    int CullingMask = LayerMask::Everything;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const { return ProjectionMatrix(aspect, FieldOfView); }
    // With another vertical field of view (a blend between cameras), this camera's clip planes.
    Matrix4 ProjectionMatrix(float aspect, float fieldOfView) const;
    // GL view matrix of a camera pose (rigid: no scale).
    static Matrix4 ViewMatrixFor(const Vector3& position, const Quaternion& rotation);
    // Pixel position of a world point on a screen of `screenSize` pixels: x from the left, y from
    // the top, z the distance in front of the camera along its forward (negative: behind).
    Vector3 WorldToScreenPoint(const Vector3& world, glm::ivec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    uint64_t enableOrder = 0;
};

}  // namespace hideout
