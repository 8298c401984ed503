/*
 * Draws the local ad network's overlay state and turns touches on it into calls back to that
 * network. Awake registers an input hook, a render hook and a notification listener that fills the
 * toast. HandleInput and Draw keep no ad state of their own: each asks the network for its current
 * overlay, and both take their rectangles from the same static functions, so the area that reacts
 * is the area that is drawn. Without a local network the touches are ignored and only the toast
 * can appear.
 */
#include "services/AdOverlayView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/Sdks.h"

namespace hideout {

namespace {

// Sizes are laid out for a 540-pixel-wide phone screen and scaled with the width.
float Scale(float width) { return std::max(0.5f, width / 540.f); }

bool Inside(const Rect& r, float x, float y) {
    return x >= r.X && x <= r.X + r.Width && y >= r.Y && y <= r.Y + r.Height;
}

std::string FormatTitle(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::AppOpen:
            return "App-open ad";
        case AdFormat::Banner:
            return "Banner";
    }
    // Reached only by a value outside the enumerators listed above.
    return "Ad";
}

// Rounds up, so 2.3 reads "3 s" and zero appears only when the time is really over. The small
// subtraction absorbs floating-point noise: 3.0000000001 still reads "3 s", not "4 s".
std::string WholeSeconds(double s) { return std::to_string(static_cast<int>(std::ceil(s - 1e-9))) + " s"; }

}  // namespace

void AdOverlayView::Awake() {
    World& w = GetWorld();
    inputHook = w.AddPhaseHook(
        Phase::Input, [this] { HandleInput(); }, InputHookOrder);
    drawHook = w.AddPhaseHook(
        Phase::Render, [this] { Draw(); }, DrawHookOrder);
    // A notification that arrives while a toast is up replaces its text and starts the full
    // display time again.
    w.Service<Sdks>().Notifications().Delivered.Add(*this, [this](const LocalNotification& n) {
        toastText = n.Title + "\n" + n.Message;
        toastUntil = GetWorld().GetTime().UnscaledTimeD() + ToastSeconds;
    });
}

// Both hooks capture this object, so they must be gone before it is.
void AdOverlayView::OnDestroy() {
    GetWorld().RemovePhaseHook(inputHook);
    GetWorld().RemovePhaseHook(drawHook);
}

// At width 540 the scale is 1 and the button is 56 square at (464, 20); at 1080 everything
// doubles, giving 112 square at (928, 40). The height plays no part because the button hangs from
// the top edge.
Rect AdOverlayView::CloseButtonRect(float width, float /*height*/) {
    const float s = Scale(width);
    const float size = 56.f * s, margin = 20.f * s;
    return {width - margin - size, margin, size, size};
}

// On a 540 x 960 screen this is 320 x 50 at (110, 910). The minimum matters on very narrow
// screens, where the scale stops shrinking at 0.5: at width 100 the bar would be 160 wide and is
// cut to 100.
Rect AdOverlayView::BannerRect(float width, float height) {
    const float s = Scale(width);
    const float w = std::min(width, 320.f * s), h = 50.f * s;
    return {(width - w) / 2.f, height - h, w, h};
}

// toastUntil starts at -1, so nothing shows before the first notification.
bool AdOverlayView::ToastVisible() const { return GetWorld().GetTime().UnscaledTimeD() < toastUntil; }

void AdOverlayView::HandleInput() {
    LocalAdNetwork* ads = GetWorld().Service<Sdks>().LocalAds();
    if (!ads) return;
    const Screen& screen = GetWorld().Service<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    for (const Touch& t : GetWorld().Service<InputSystem>().Touches()) {
        // Only the first frame of a touch counts, so a finger held on the button does not press it
        // again.
        if (t.FingerId != 0 || t.Phase != TouchPhase::Began) continue;
        // With a height of 960, a touch at 900 becomes 60, which lies within the close button's 20
        // to 76 at scale 1.
        const float x = t.Position.x, y = h - t.Position.y;  // touches are bottom-up
        // Read again for each touch, because handling the previous one may have changed the
        // overlay.
        const AdOverlayState o = ads->Overlay();
        // A full-screen ad takes precedence even when the touch misses its close button, so a
        // banner beneath it cannot be clicked.
        if (o.FullScreen) {
            if (o.ClosableInSeconds <= 0 && Inside(CloseButtonRect(w, h), x, y)) ads->CloseFullScreenAd();
        } else if (o.BannerVisible && Inside(BannerRect(w, h), x, y)) {
            ads->ClickBanner();
        }
    }
}

void AdOverlayView::Draw() {
    World& world = GetWorld();
    RenderSystem* render = world.FindService<RenderSystem>();
    LocalAdNetwork* ads = world.Service<Sdks>().LocalAds();
    if (!render) return;
    Canvas2D& canvas = render->Canvas();
    const Screen& screen = world.Service<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    const float s = Scale(w);
    if (ads) {
        const AdOverlayState o = ads->Overlay();
        if (o.BannerVisible && !o.FullScreen) {
            const Rect r = BannerRect(w, h);
            canvas.FillRect(r, o.BannerColor);
            // Dark grey text on a transparent banner, light grey on an opaque one; the
            // background's alpha decides.
            const Color ink = o.BannerColor.a < 0.5f ? Color{0.3f, 0.3f, 0.3f, 1.f} : Color{0.9f, 0.9f, 0.9f, 1.f};
            canvas.DrawText("Ad \u00b7 banner", {r.X + r.Width / 2.f, r.Y + r.Height / 2.f - 10.f * s}, 18.f * s, ink,
                            TextAlign::Center);
        }
        if (o.FullScreen) DrawFullScreen(canvas, o, w, h);
    }
    // Drawn last and outside the check for a network, so the toast lies over an ad and also works
    // without one.
    if (ToastVisible()) {
        const Rect box{24.f * s, 24.f * s, w - 48.f * s, 96.f * s};
        canvas.FillRect(box, Color{0.1f, 0.1f, 0.12f, 0.92f});
        canvas.DrawText(toastText, {box.X + 16.f * s, box.Y + 14.f * s}, 22.f * s, Color{1.f, 1.f, 1.f, 1.f});
    }
}

void AdOverlayView::DrawFullScreen(Canvas2D& canvas, const AdOverlayState& o, float w, float h) {
    const float s = Scale(w);
    const Color white{1.f, 1.f, 1.f, 1.f}, grey{0.7f, 0.72f, 0.78f, 1.f};
    canvas.FillRect({0, 0, w, h}, Color{0.07f, 0.08f, 0.11f, 0.97f});
    float y = h * 0.3f;
    // Each call moves y down by 1.6 times the scaled text size, so lines can be added or left out
    // without new positions. At height 960 and scale 1 the first line is at 288, the second at 288
    // + 64 = 352.
    auto line = [&](const std::string& text, float size, const Color& c) {
        canvas.DrawText(text, {w / 2.f, y}, size * s, c, TextAlign::Center);
        y += size * s * 1.6f;
    };
    line("ADVERTISEMENT", 40.f, white);
    line(FormatTitle(o.Format), 28.f, grey);
    line("Placement: " + (o.Placement.empty() ? std::string("none") : o.Placement), 24.f, grey);
    line(o.Personalised ? "Personalised" : "Not personalised", 22.f, grey);
    line("Ends in " + WholeSeconds(o.SecondsRemaining), 24.f, white);
    if (o.Format == AdFormat::Rewarded)
        line(o.RewardPending ? "Watch to the end for the reward" : "No reward", 22.f, grey);
    // The button is drawn under the same condition that HandleInput needs to accept a press; until
    // then a countdown stands in its place.
    if (o.ClosableInSeconds > 0) {
        line("Close in " + WholeSeconds(o.ClosableInSeconds), 22.f, grey);
        return;
    }
    const Rect b = CloseButtonRect(w, h);
    canvas.FillRect(b, Color{0.85f, 0.85f, 0.88f, 1.f});
    canvas.DrawText("X", {b.X + b.Width / 2.f, b.Y + b.Height * 0.2f}, b.Height * 0.6f, Color{0.1f, 0.1f, 0.1f, 1.f},
                    TextAlign::Center);
}

}  // namespace hideout
