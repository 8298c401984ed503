/*
 * Draws the warning bar from a render phase hook that lives as long as the component. Nothing is
 * remembered between frames: each draw asks the store afresh, so the bar goes once saving works
 * again.
 */
#include "app/SaveNotice.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

void SaveNotice::Awake() {
    drawHook = GetWorld().AddPhaseHook(
        Phase::Render, [this] { Draw(); }, DrawHookOrder);
}

// The hook captures this and must not outlive the component.
void SaveNotice::OnDestroy() { GetWorld().RemovePhaseHook(drawHook); }

bool SaveNotice::Visible() const { return GetWorld().Service<PlayerPrefs>().Store().SavingFails(); }

void SaveNotice::Draw() {
    if (!Visible()) return;
    RenderSystem* render = GetWorld().FindService<RenderSystem>();
    if (!render) return;
    Canvas2D& canvas = render->Canvas();
    const Screen& screen = GetWorld().Service<Screen>();
    const float w = static_cast<float>(screen.Width());
    // Laid out for a 540-pixel-wide phone and scaled with the shorter side, so landscape fits too.
    const float s = std::max(0.5f, std::min(w, static_cast<float>(screen.Height())) / 540.f);
    // At 1920 x 1080 s is 2 and the bar 156 pixels high; below 270 on the shorter side s stays
    // 0.5, giving 39.
    const Rect bar{0, 0, w, 78.f * s};
    canvas.FillRect(bar, Color{0.72f, 0.1f, 0.1f, 1.f});
    canvas.DrawText(Title, {w / 2.f, 12.f * s}, 28.f * s, Color{1.f, 1.f, 1.f, 1.f}, TextAlign::Center);
    canvas.DrawText(Detail, {w / 2.f, 48.f * s}, 17.f * s, Color{1.f, 0.9f, 0.9f, 1.f}, TextAlign::Center);
}

}  // namespace hideout
