/*
 * Turns the device's safe area into anchors on a panel, and does so again when the area or the
 * screen size changes.
 */
#include "ui/UpdateCanvasSafeSize.h"

#include "platform/core/World.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"

namespace hideout {

void UpdateCanvasSafeSize::Awake() {
    panel = GetComponent<RectTransform>();
    Refresh();
}

void UpdateCanvasSafeSize::Refresh() {
    const Screen& screen = GetWorld().Service<Screen>();
    const ScreenRect& area = screen.SafeArea();
    // Comparing first spares the panel a new anchor write on frames where nothing changed.
    if (area == lastSafeArea && screen.Width() == lastWidth && screen.Height() == lastHeight) return;
    ApplySafeArea(area);
}

void UpdateCanvasSafeSize::ApplySafeArea(const ScreenRect& area) {
    const Screen& screen = GetWorld().Service<Screen>();
    lastSafeArea = area;
    lastWidth = screen.Width();
    lastHeight = screen.Height();
    RectTransform* rt = panel.Get();
    if (!rt) return;
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    // On a screen 2000 wide, an area with X 100 and Width 1800 gives anchors 0.05 and 0.95.
    rt->AnchorMin = {area.X / w, area.Y / h};
    rt->AnchorMax = {(area.X + area.Width) / w, (area.Y + area.Height) / h};
}

void UpdateCanvasSafeSize::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("SafeArea", {}, [](UIComponentSpec& spec) { spec.Add<UpdateCanvasSafeSize>(); });
}

}  // namespace hideout
