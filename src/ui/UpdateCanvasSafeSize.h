#pragma once
// Keeps a panel (a top or bottom bar) inside the device's safe area: the part of the screen not
// covered by cut-outs and system bars. When created, every frame and on Refresh it reads the
// safe area and, when it (or the screen size) changed since it was last applied, sets the panel's
// anchors to the safe area's corners as fractions of the screen. The panel's parent must cover
// the whole screen (the screen manager's layers do).
//
// Template kind "SafeArea" (no keys), on a panel that holds a screen's top and bottom bars.
#include "platform/core/Object.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIComponentTypes;

class UpdateCanvasSafeSize : public BaseUIComp {
public:
    void Refresh();
    // Sets the panel's anchors from a safe area in screen pixels.
    void ApplySafeArea(const ScreenRect& area);
    const ScreenRect& LastSafeArea() const { return lastSafeArea; }

    void Awake() override;
    void Update() override { Refresh(); }

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    Handle<RectTransform> panel;
    ScreenRect lastSafeArea;
    int lastWidth = 0, lastHeight = 0;
};

}  // namespace hideout
