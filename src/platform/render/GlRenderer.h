#pragma once
// The OpenGL 3.3 core backend, drawing into a Window (its back buffer, or its offscreen target).
//
// A frame: clear (the depth; the colour too unless the sky gradient covers it: the camera's
// background or the sky's top colour), the sky gradient (two bands of vertex colours over the
// screen), opaque batches, blended batches (far to near, no depth writes), then the 2D layer. Each batch is one
// glDrawElementsInstanced call with the scene program's variant for its material (see GlShaderSources.h); the
// per-instance data of the whole frame goes up in one buffer upload.
//
// Conventions at the boundary: the camera's view matrix mirrors Z (see Camera.h). A mirror turns
// clockwise into counter-clockwise in eye space but not on screen: meshes wound clockwise seen
// from their front (Mesh.h) stay clockwise in window coordinates, hence glFrontFace(GL_CW) and
// back faces culled; batches of mirrored (negative-scale) instances use GL_CCW.
#include <array>
#include <memory>

#include "platform/render/GlRenderTargets.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/IRenderer.h"

namespace hideout {

class GlProgram;
class Material;
class Window;

// Milliseconds each part of the last frame took when pass timing is on (the GPU's work included:
// each part is finished before the next starts, which makes the frame itself slower).
struct GlPassTimes {
    double Clear = 0, Opaque = 0, Sky = 0, Blended = 0, Overlay = 0;
};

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
    // Finishes the GPU's work after every pass and times it (benchmarks: where a frame goes).
    void SetPassTiming(bool on) { passTiming = on; }
    const GlPassTimes& PassTimes() const { return passTimes; }
    // Scene program variants compiled so far.
    int SceneVariantsCompiled() const;

private:
    explicit GlRenderer(Window& window);
    bool Init();
    // Binds the framebuffer, clears it (colour with `clearAlpha`) and draws the sky and the scene.
    void DrawWorld(const FrameData& frame, unsigned framebuffer, glm::ivec2 size, float clearAlpha);
    void DrawSky(const FrameData& frame);
    // Batches [first, last) of the frame's queue.
    void DrawBatches(const FrameData& frame, size_t first, size_t last);
    void DrawOverlay(const FrameData& frame);
    // The scene program for a material under the frame's settings, compiled on first use, with
    // the frame's uniforms set; null when it does not compile.
    GlProgram* SceneProgram(const Material& m, const FrameData& frame);
    // The time since the last lap (finishing the GPU's work first) when pass timing is on.
    double Lap();

    Window& window;
    std::weak_ptr<void> contextToken;
    GlResourceCache cache;
    GlRenderTargets targets;
    std::array<std::unique_ptr<GlProgram>, 32> scene;
    std::array<uint64_t, 32> sceneFrame{};  // the frame each variant last got its uniforms
    std::array<bool, 32> sceneFailed{};
    std::unique_ptr<GlProgram> sky, overlay;
    uint64_t frameNumber = 0;
    bool passTiming = false;
    GlPassTimes passTimes;
    int64_t lapStart = 0;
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
