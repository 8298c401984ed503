#pragma once
// A rendering backend. The RenderSystem prepares everything backend-independent (camera pick,
// culling, batching, the 2D layer) into a FrameData; a backend only turns it into pixels.
//   GlRenderer    OpenGL 3.3 core, on a Window (on screen or offscreen)
//   NullRenderer  headless: draws nothing, counts
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/MathTypes.h"

namespace hideout {

class Canvas2D;
class Image;
class RenderQueue;
class RenderTexture;
struct RenderSettings;

struct FrameData {
    // Pixels of the target the frame fills.
    glm::ivec2 TargetSize{0};
    // Without a camera only the background and the 2D layer are drawn.
    // (A texture pass has a camera and no 2D layer; its solid background keeps its alpha.)
    bool HasCamera = false;
    Matrix4 View{1.f};
    Matrix4 Projection{1.f};
    Vector3 CameraPosition{0.f};
    // False: clear to Background instead of the sky.
    bool UseSky = true;
    Color Background = Color::Black();
    bool HasLight = false;
    // Direction the light travels (world, unit) and its colour times intensity.
    Vector3 LightDirection{0.f, -1.f, 0.f};
    Vector3 LightRadiance{0.f};
    const RenderSettings* Settings = nullptr;
    const RenderQueue* Queue = nullptr;
    const Canvas2D* Overlay = nullptr;
};

struct RenderStats {
    int64_t Frames = 0;
    // Last frame: mesh renderers drawn, draw calls issued (sky, instanced batches, 2D batches),
    // triangles of the 3D scene, 2D quads.
    int DrawnObjects = 0;
    int DrawCalls = 0;
    int Triangles = 0;
    int Quads2D = 0;
    // Passes into render textures (cameras with a TargetTexture) since the last frame.
    int TexturePasses = 0;
    // Summed over every frame.
    int64_t TotalDrawnObjects = 0;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual const char* Name() const = 0;
    virtual glm::ivec2 TargetSize() const = 0;
    virtual void RenderFrame(const FrameData& frame) = 0;
    // The last frame's pixels, RGBA8, top row first. False (and an error line) when it has none.
    virtual bool ReadPixels(Image& out) = 0;
    // Draws `frame` into `target` instead of the screen; with `readBack` the pixels are also
    // copied into the target's CPU-side texture. False when this backend draws nothing.
    virtual bool RenderToTexture(const FrameData& frame, RenderTexture& target, bool readBack) = 0;
    virtual const RenderStats& Stats() const = 0;
};

}  // namespace hideout
