/*
 * Turns frame times into a line of text and draws it through a render-phase hook. Frame feeds the
 * meter and refreshes the text now and then, while the hook only draws the latest text, so the two
 * can run at different rates.
 */
#include "app/FpsOverlay.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

namespace {
constexpr double kTextEvery = 0.5;  // seconds between updates of the figures on screen
}  // namespace

FpsOverlay::FpsOverlay(World& w) : world(w) {
    // The hook captures this, so the destructor has to remove it, and the world must outlive the
    // overlay.
    hook = world.AddPhaseHook(
        Phase::Render,
        [this] {
            if (text.empty()) return;
            auto* rs = world.FindService<RenderSystem>();
            if (!rs) return;
            const Screen& screen = world.Service<Screen>();
            const float size = std::max(14.f, static_cast<float>(std::min(screen.Width(), screen.Height())) * 0.028f);
            Canvas2D& canvas = rs->Canvas();
            const Vector2 extent = canvas.MeasureText(text, size);
            const float pad = size * 0.3f;
            // Leaves two pads below the box and one inside it under the text.
            const float y = static_cast<float>(screen.Height()) - extent.y - pad * 3.f;
            canvas.FillRect({pad, y - pad, extent.x + pad * 2.f, extent.y + pad * 2.f}, Color{0.f, 0.f, 0.f, 0.55f});
            canvas.DrawText(text, {pad * 2.f, y}, size, Color{0.7f, 1.f, 0.6f, 1.f});
        },
        DrawHookOrder);
}

FpsOverlay::~FpsOverlay() { world.RemovePhaseHook(hook); }

void FpsOverlay::Frame(double now, double seconds) {
    meter.Add(now, seconds);
    // The first frame only starts both clocks, so text appears after half a second and the first
    // log line after Span.
    if (lastLog < 0) lastLog = lastText = now;
    if (now - lastText >= kTextEvery) {
        lastText = now;
        text = FrameTimeMeter::Describe(meter.Summarise());
    }
    if (now - lastLog >= Span) {
        lastLog = now;
        const FrameTimeSummary s = meter.Summarise();
        Log::Info("Frame times over the last {:.0f} s: {} ({} frames)", Span, FrameTimeMeter::Describe(s), s.Frames);
    }
}

}  // namespace hideout
