/*
 * Keeps the lists of enabled scene objects and turns them into one frame for the backend. The
 * Render hook advances the camera blend and calls RenderFrame, which picks a camera and light,
 * fills the view and queue, and passes a FrameData to the renderer. An Input hook empties the
 * canvas before the next frame's drawing. Registered objects are held as raw pointers, so each
 * must be removed before it is destroyed.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"

namespace hideout {

RenderSystem::RenderSystem(World& w) : world(w), renderer(std::make_unique<NullRenderer>()) {
    renderHook = world.AddPhaseHook(
        Phase::Render,
        [this] {
            // With drawing off the camera blend stands still too, while the Input hook goes on
            // emptying the canvas.
            if (!drawing) return;
            // Real time: a blend to the win close-up still runs while the game is paused.
            cameraBlend.Update(ActiveCamera(), world.GetTime().UnscaledDeltaTime());
            RenderFrame();
        },
        HookOrder);
    // The 2D layer lives for one frame: emptied before anything of the next frame draws into it.
    clearHook = world.AddPhaseHook(
        Phase::Input, [this] { canvas.Clear(); }, -HookOrder);
}

// Both hooks capture this, so they must be gone before the object is.
RenderSystem::~RenderSystem() {
    world.RemovePhaseHook(renderHook);
    world.RemovePhaseHook(clearHook);
}

void RenderSystem::SetRenderer(std::unique_ptr<IRenderer> r) {
    // The pointer is never left null, as Renderer() and Stats() dereference it unchecked.
    renderer = r ? std::move(r) : std::make_unique<NullRenderer>();
}

// --- registries ------------------------------------------------------------------------------------

void RenderSystem::Add(MeshRenderer& r) {
    // registryIndex is the object's position in the list, or negative when it is not registered. A
    // second Add therefore does nothing.
    if (r.registryIndex >= 0) return;
    r.registryIndex = static_cast<int>(meshRenderers.size());
    meshRenderers.push_back(&r);
}

void RenderSystem::Remove(MeshRenderer& r) {
    if (r.registryIndex < 0) return;
    // Swap with the last: O(1), so unloading thousands of props stays linear.
    const auto i = static_cast<size_t>(r.registryIndex);
    // Removing A from [A, B, C] gives [C, B], with C's index set to 0. List order is thus not
    // enable order.
    meshRenderers[i] = meshRenderers.back();
    meshRenderers[i]->registryIndex = static_cast<int>(i);
    meshRenderers.pop_back();
    // Must come after the index update above: when r is itself the last element, that update has
    // just written its old position back.
    r.registryIndex = -1;
}

void RenderSystem::Add(DynamicRenderer& r) {
    if (r.registryIndex >= 0) return;
    r.registryIndex = static_cast<int>(dynamicRenderers.size());
    dynamicRenderers.push_back(&r);
}

void RenderSystem::Remove(DynamicRenderer& r) {
    if (r.registryIndex < 0) return;
    const auto i = static_cast<size_t>(r.registryIndex);
    dynamicRenderers[i] = dynamicRenderers.back();
    dynamicRenderers[i]->registryIndex = static_cast<int>(i);
    dynamicRenderers.pop_back();
    r.registryIndex = -1;
}

void RenderSystem::Add(Camera& c) {
    // Cameras and lights draw from one rising counter. Adding a camera that is already listed
    // creates no duplicate but makes it the newest.
    c.enableOrder = ++enableCounter;
    if (std::find(cameras.begin(), cameras.end(), &c) == cameras.end()) cameras.push_back(&c);
}

void RenderSystem::Remove(Camera& c) { std::erase(cameras, &c); }

void RenderSystem::Add(Light& l) {
    l.enableOrder = ++enableCounter;
    if (std::find(lights.begin(), lights.end(), &l) == lights.end()) lights.push_back(&l);
}

void RenderSystem::Remove(Light& l) { std::erase(lights, &l); }

// Searched afresh on each call, so a changed Depth counts at once. With depths 0, 1 and 1, the
// later enabled of the last two wins.
Camera* RenderSystem::ActiveCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras)
        if (!best || c->Depth > best->Depth || (c->Depth == best->Depth && c->enableOrder > best->enableOrder))
            best = c;
    return best;
}

Light* RenderSystem::ActiveLight() const {
    Light* best = nullptr;
    for (Light* l : lights)
        if (!best || l->enableOrder > best->enableOrder) best = l;
    return best;
}

// --- frames ----------------------------------------------------------------------------------------

void RenderSystem::RenderFrame() {
    FrameData frame;
    frame.TargetSize = renderer->TargetSize();
    frame.Settings = &settings;
    frame.Overlay = &canvas;
    frame.Queue = &queue;
    // Emptied even when there is no camera; otherwise the backend would be given the previous
    // frame's batches.
    queue.Clear();
    if (Camera* cam = ActiveCamera()) {
        // A target of zero height falls back to a square aspect instead of dividing by zero.
        const float aspect = frame.TargetSize.y > 0
                                 ? static_cast<float>(frame.TargetSize.x) / static_cast<float>(frame.TargetSize.y)
                                 : 1.f;
        // Reads the blend without advancing it, so an extra RenderFrame shows the same pose. Only
        // position, rotation and field of view are blended; the mask and clear mode come from the
        // active camera directly.
        const CameraPose pose = cameraBlend.PoseFor(*cam);
        view.SetPose(pose.Position, pose.Rotation);
        view.FieldOfView = pose.FieldOfView;
        view.TargetSize = frame.TargetSize;
        view.CullingMask = cam->CullingMask;
        view.View = Camera::ViewMatrixFor(pose.Position, pose.Rotation);
        view.Projection = cam->ProjectionMatrix(aspect, pose.FieldOfView);
        view.ViewProjection = view.Projection * view.View;
        frame.HasCamera = true;
        frame.View = view.View;
        frame.Projection = view.Projection;
        frame.CameraPosition = pose.Position;
        frame.UseSky = cam->ClearMode == CameraClear::Sky;
        frame.Background = cam->BackgroundColor;
        queue.Begin(view.ViewProjection, frame.CameraPosition, cam->CullingMask);
        queue.AddRenderers(meshRenderers);
        // Has to run between Begin and Finish: submitted items are tested against the planes and
        // mask set by Begin, and Finish sorts them in with the mesh renderers.
        for (DynamicRenderer* r : dynamicRenderers) r->Collect(view, queue);
        queue.Finish();
    } else {
        frame.UseSky = true;
    }
    if (Light* light = ActiveLight()) {
        frame.HasLight = true;
        frame.LightDirection = light->Direction();
        const Color& c = light->LightColor;
        // A negative intensity counts as 0, so a light cannot subtract brightness.
        frame.LightRadiance = Vector3{c.r, c.g, c.b} * std::max(0.f, light->Intensity);
    }
    renderer->RenderFrame(frame);
}

bool RenderSystem::RenderToImage(Image& out) {
    RenderFrame();
    return renderer->ReadPixels(out);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& pngPath) {
    Image image;
    // Nothing is written to disk when the backend cannot return pixels.
    if (!RenderToImage(image)) return false;
    return image.SavePng(pngPath);
}

}  // namespace hideout
