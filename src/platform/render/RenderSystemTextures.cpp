// The render system's passes into textures: every enabled camera with a TargetTexture is drawn
// into its texture at the start of each frame, from its own pose (no camera blend), with its own
// lighting when it has one, before the screen's view. RenderCameraNow draws one such camera at
// any time.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace hideout {

void RenderSystem::RenderTextureCameras() {
    // Cameras are drawn in list order and a failed pass does not stop the others, since its result
    // is ignored here.
    for (Camera* c : cameras)
        if (c->TargetTexture) DrawIntoTexture(*c, false);
}

bool RenderSystem::RenderCameraNow(Camera& camera, bool readBack) {
    // Checked here because DrawIntoTexture dereferences the target without a test.
    if (!camera.TargetTexture) {
        Log::Error("RenderCameraNow: camera '{}' has no TargetTexture", camera.GetGameObject().Name());
        return false;
    }
    return DrawIntoTexture(camera, readBack);
}

// Works on a local view and on textureQueue, so View() and Queue() still describe the last screen
// frame afterwards. The canvas is not handed to this frame.
bool RenderSystem::DrawIntoTexture(Camera& cam, bool readBack) {
    RenderTexture& target = *cam.TargetTexture;
    const CameraLighting* lighting = cam.Lighting.get();
    FrameData frame;
    frame.TargetSize = target.Size();
    frame.Settings = lighting ? &lighting->Settings : &settings;
    frame.Queue = &textureQueue;

    RenderView v;
    const Transform& t = cam.GetTransform();
    v.SetPose(t.Position(), t.Rotation());
    v.FieldOfView = cam.FieldOfView;
    v.TargetSize = frame.TargetSize;
    v.CullingMask = cam.CullingMask;
    v.View = Camera::ViewMatrixFor(v.Position, v.Rotation);
    v.Projection =
        cam.ProjectionMatrix(static_cast<float>(frame.TargetSize.x) / static_cast<float>(frame.TargetSize.y));
    v.ViewProjection = v.Projection * v.View;
    frame.HasCamera = true;
    frame.View = v.View;
    frame.Projection = v.Projection;
    frame.CameraPosition = v.Position;
    frame.UseSky = cam.ClearMode == CameraClear::Sky;
    frame.Background = cam.BackgroundColor;

    textureQueue.Clear();
    textureQueue.Begin(v.ViewProjection, frame.CameraPosition, cam.CullingMask);
    textureQueue.AddRenderers(meshRenderers);
    // Collect runs once for each pass, so a dynamic renderer can be asked several times a frame,
    // with a different view each time.
    for (DynamicRenderer* r : dynamicRenderers) r->Collect(v, textureQueue);
    textureQueue.Finish();

    if (lighting) {
        frame.HasLight = true;
        const float length = glm::length(lighting->LightDirection);
        // Normalised here, so the setting may have any length: (3, -4, 0) becomes (0.6, -0.8, 0).
        // A zero vector falls back to straight down.
        frame.LightDirection = length > 0 ? lighting->LightDirection / length : Vector3{0, -1, 0};
        const Color& c = lighting->LightColor;
        frame.LightRadiance = Vector3{c.r, c.g, c.b} * std::max(0.f, lighting->LightIntensity);
    } else if (Light* light = ActiveLight()) {
        frame.HasLight = true;
        frame.LightDirection = light->Direction();
        const Color& c = light->LightColor;
        frame.LightRadiance = Vector3{c.r, c.g, c.b} * std::max(0.f, light->Intensity);
    }
    // Counts attempts: it rises before the backend is called, so failed passes are included.
    ++target.passes;
    const bool drew = renderer->RenderToTexture(frame, target, readBack);
    // Stays true after the first successful pass, even if a later one fails; the return value
    // speaks for this pass alone.
    target.drawn = target.drawn || drew;
    return drew;
}

}  // namespace hideout
