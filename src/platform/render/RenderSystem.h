#pragma once
// The world's renderer: keeps registries of the enabled cameras, lights and mesh renderers
// (maintained by their OnEnable / OnDisable, so a frame never searches the world), and in the
// Render phase draws the scene from the active camera, then the 2D layer. It does not swap
// buffers: the app does, after World::Step.
//
// The backend starts as a NullRenderer (headless); the app hands it a GlRenderer when it has a
// window. Destroy the world (or hand back a null backend) before the window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/CameraBlend.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderView.h"
#include "platform/render/SkyPresets.h"

namespace hideout {

class Camera;
class DynamicRenderer;
class Image;
class Light;
class MeshRenderer;

class RenderSystem : public WorldService {
public:
    // Order of the Render-phase hook: hooks with a lower order (the UI) run first and can still
    // draw into the canvas.
    static constexpr int HookOrder = 1000;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Null puts a NullRenderer back.
    void SetRenderer(std::unique_ptr<IRenderer> renderer);
    IRenderer& Renderer() const { return *renderer; }
    const RenderStats& Stats() const { return renderer->Stats(); }

    RenderSettings& Settings() { return settings; }
    Canvas2D& Canvas() { return canvas; }
    // Named sky looks; ApplySky copies one into Settings() (false and an error line when out of range).
    SkyPresets& Skies() { return skies; }
    bool ApplySky(int index) { return skies.Apply(index, settings); }
    // The hand-over between cameras (CameraBlending().Duration = 0 turns it off).
    CameraBlend& CameraBlending() { return cameraBlend; }

    // Off: the Render phase draws nothing (simulations that only need the game's logic).
    void SetDrawing(bool on) { drawing = on; }
    bool IsDrawing() const { return drawing; }
    // Draws the world now (the Render phase calls it once a frame, after advancing the camera
    // blend by the frame's real time). Calling it again redraws the same view.
    void RenderFrame();
    // Draws the current state again and reads it back, top row first. False with the null backend.
    bool RenderToImage(Image& out);
    bool SaveScreenshot(const std::filesystem::path& pngPath);

    // The camera the scene is drawn from: highest Depth, the newest enabled on a tie. Null if none.
    Camera* ActiveCamera() const;
    // The newest enabled light, or null.
    Light* ActiveLight() const;
    const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers; }
    const std::vector<DynamicRenderer*>& DynamicRenderers() const { return dynamicRenderers; }
    // The view of the last frame drawn (the blended pose during a camera blend).
    const RenderView& View() const { return view; }
    // The batches of the last frame.
    const RenderQueue& Queue() const { return queue; }

private:
    friend class Camera;
    friend class DynamicRenderer;
    friend class Light;
    friend class MeshRenderer;
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(DynamicRenderer& r);
    void Remove(DynamicRenderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Light& l);
    void Remove(Light& l);

    World& world;
    std::unique_ptr<IRenderer> renderer;
    RenderSettings settings;
    Canvas2D canvas;
    bool drawing = true;
    RenderQueue queue;
    SkyPresets skies;
    CameraBlend cameraBlend;
    RenderView view;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<DynamicRenderer*> dynamicRenderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    uint64_t enableCounter = 0;
    int renderHook = 0;
    int clearHook = 0;
};

}  // namespace hideout
