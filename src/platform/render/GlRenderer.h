#pragma once
// The OpenGL 3.3 core backend, drawing into a Window (its back buffer, or its offscreen target).
//
// A frame: clear (sky colour or the camera's background), the sky gradient as one full-screen
// triangle, opaque batches, blended batches (far to near, no depth writes), then the 2D layer.
// Each batch is one glDrawElementsInstanced call; the per-instance data of the whole frame goes
// up in one buffer upload.
//
// Conventions at the boundary: the camera's view matrix mirrors Z (see Camera.h). A mirror turns
// clockwise into counter-clockwise in eye space but not on screen: meshes wound clockwise seen
// from their front (Mesh.h) stay clockwise in window coordinates, hence glFrontFace(GL_CW) and
// back faces culled; batches of mirrored (negative-scale) instances use GL_CCW.
#include <memory>

#include "platform/render/GlRenderTargets.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/IRenderer.h"

namespace hideout {

class GlProgram;
class Window;

class GlRenderer : public IRenderer {
public:
    // Null (and an error line) when the shaders or buffers cannot be made. Makes the window's
    // context current.
    static std::unique_ptr<GlRenderer> Create(Window& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    const char* Name() const override { return "gl"; }
    glm::ivec2 TargetSize() const override;
    void RenderFrame(const FrameData& frame) override;
    bool ReadPixels(Image& out) override;
    // Draws into the target's own framebuffer, then copies the picture (flipped to top row first)
    // into a GL texture that every later draw of the target's texture samples.
    bool RenderToTexture(const FrameData& frame, RenderTexture& target, bool readBack) override;
    const RenderStats& Stats() const override { return stats; }
    const GlRenderTargets& Targets() const { return targets; }
    const GlResourceCache& Resources() const { return cache; }

private:
    explicit GlRenderer(Window& window);
    bool Init();
    // Binds the framebuffer, clears it (colour with `clearAlpha`) and draws the sky and the scene.
    void DrawWorld(const FrameData& frame, unsigned framebuffer, glm::ivec2 size, float clearAlpha);
    void DrawSky(const FrameData& frame);
    void DrawScene(const FrameData& frame);
    void DrawOverlay(const FrameData& frame);

    Window& window;
    std::weak_ptr<void> contextToken;
    GlResourceCache cache;
    GlRenderTargets targets;
    std::unique_ptr<GlProgram> scene, sky, overlay;
    unsigned emptyVao = 0;
    unsigned instanceBuffer = 0;
    size_t instanceCapacity = 0;  // bytes
    unsigned overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
    size_t overlayVertexCapacity = 0, overlayIndexCapacity = 0;  // bytes
    RenderStats stats;
    int texturePasses = 0;  // since the last frame
    bool rendered = false;
};

}  // namespace hideout
