#pragma once
// Draws what the stand-in ad network would put on a phone's screen, on the 2D layer (window
// runs): a full-screen panel while an ad is up (that it is an ad, its format and placement, the
// seconds left, a close button once it may be closed), the banner bar at the bottom centre in its
// background colour, and a toast for a local notification delivered while the game runs.
//
// Finger 0 (the mouse) on the close button calls the network's close (a rewarded ad closed before
// its end grants nothing); on the banner, the banner's click. It works from phase hooks, not from
// Update, because the game below a full-screen ad is suspended: its Input hook runs after the
// input system and before the UI's, its Render hook after the UI's and before the renderer's.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Canvas2D.h"

namespace hideout {

struct AdOverlayState;

class AdOverlayView : public Component {
public:
    static constexpr int InputHookOrder = -950;
    static constexpr int DrawHookOrder = 950;
    // How long a delivered notification stays on screen (unscaled seconds).
    static constexpr double ToastSeconds = 4.0;

    AdOverlayView() = default;
    AdOverlayView(const AdOverlayView&) = delete;
    AdOverlayView& operator=(const AdOverlayView&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // Layout in canvas pixels (top-left origin) for a screen of width x height.
    static Rect CloseButtonRect(float width, float height);
    static Rect BannerRect(float width, float height);

    bool ToastVisible() const;
    const std::string& ToastText() const { return toastText; }

private:
    void HandleInput();
    void Draw();
    void DrawFullScreen(Canvas2D& canvas, const AdOverlayState& ad, float w, float h);

    int inputHook = 0, drawHook = 0;
    std::string toastText;
    double toastUntil = -1;  // unscaled seconds
};

}  // namespace hideout
