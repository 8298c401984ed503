#pragma once
// A perspective camera looking along its transform's forward (+Z), up along its transform's up.
// The scene is drawn from one camera: the highest Depth among the enabled ones, the newest
// enabled on a tie.
//
// The matrices it hands out are OpenGL's: the view matrix mirrors Z so that eye space is
// right-handed with -Z forward, the projection maps depth to [-1, 1]. Everything else in the
// game stays left-handed.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathTypes.h"
#include "platform/render/RenderSettings.h"

namespace hideout {

class RenderTexture;

// How a camera that draws into a texture lights what it sees, instead of the scene's light and
// settings: a model turning in a menu keeps its look whatever map is loaded behind the menu.
struct CameraLighting {
    // Ambient, hemisphere and fog (and the sky, for a Sky clear).
    RenderSettings Settings;
    // The direction the light travels (world; normalised when used), its colour and intensity.
    Vector3 LightDirection{0.35f, -0.6f, 0.7f};
    Color LightColor = Color::White();
    float LightIntensity = 1.f;
};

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
    // Set: the camera draws into this texture, before the screen's view, in every frame it is
    // enabled (or once, with RenderSystem::RenderCameraNow), and is never the screen's camera.
    // Its SolidColor background keeps its alpha there, so a model can stand on a clear ground.
    std::shared_ptr<RenderTexture> TargetTexture;
    // The lighting of its texture passes; none: the scene's light and settings.
    std::shared_ptr<const CameraLighting> Lighting;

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
