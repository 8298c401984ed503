/*
 * Derives the canvas's root frame from the screen size and the optional scaler on each call, and
 * joins the world's UISystem while enabled, which hands back the sequence number kept for ties.
 */
#include "platform/ui/UICanvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"

namespace hideout {

Vector2 UICanvas::ScreenSize() const {
    const Screen& screen = GetWorld().Service<Screen>();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float UICanvas::ScaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ComputeScaleFactor(ScreenSize()) : 1.f;
}

UIFrame UICanvas::RootFrame() const {
    const Vector2 screen = ScreenSize();
    const float s = ScaleFactor();
    UIFrame f;
    f.Scale = {s, s};
    // Dividing by the same factor keeps the frame covering the screen: 1080 x 1920 pixels at 1.5
    // give 720 x 1280 units.
    f.Local = {0, 0, screen.x / s, screen.y / s};
    return f;
}

void UICanvas::OnEnable() { enableSequence = UISystem::Of(GetWorld()).AddCanvas(*this); }

void UICanvas::OnDisable() {
    if (auto* ui = GetWorld().FindService<UISystem>()) ui->RemoveCanvas(*this);
}

}  // namespace hideout
