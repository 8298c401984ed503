/*
 * Turns each frame's queue and overlay into statistics without drawing. Texture passes requested
 * since the last frame are reported by the next RenderFrame, which then restarts their count. Most
 * figures describe one frame and are overwritten, while Frames and TotalDrawnObjects keep growing.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"

namespace hideout {

void NullRenderer::RenderFrame(const FrameData& frame) {
    ++stats.Frames;
    stats.TexturePasses = texturePasses;
    // Same counting as the GL backend, so headless figures match windowed ones.
    const bool gradient = frame.UseSky && frame.Settings && frame.Settings->Sky != SkyMode::SolidColor;
    // A sky that is not a solid colour counts as one draw call.
    stats.DrawCalls = gradient ? 1 : 0;
    stats.DrawnObjects = 0;
    stats.Triangles = 0;
    stats.Quads2D = 0;
    if (frame.HasCamera && frame.Queue) {
        stats.DrawnObjects = frame.Queue->DrawnObjects();
        stats.Triangles = frame.Queue->Triangles();
        stats.DrawCalls += static_cast<int>(frame.Queue->Batches().size());
    }
    if (frame.Overlay) {
        stats.Quads2D = frame.Overlay->QuadCount();
        stats.DrawCalls += static_cast<int>(frame.Overlay->Batches().size());
    }
    stats.TotalDrawnObjects += stats.DrawnObjects;
    texturePasses = 0;
}

bool NullRenderer::RenderToTexture(const FrameData&, RenderTexture&, bool) {
    // Published at once, so the count is current even before the next RenderFrame.
    stats.TexturePasses = ++texturePasses;
    return false;
}

bool NullRenderer::ReadPixels(Image&) {
    Log::Error("ReadPixels: the null renderer has no pixels (run with a window or offscreen)");
    return false;
}

}  // namespace hideout
