#pragma once
// Keeps the widget gallery readable in any orientation: two columns of three cells on a portrait
// screen, three columns of two on a landscape one; the scaler keeps the screen's shorter side at
// 720 units (so texts keep their size) and the "Safe" panel follows the screen's safe area.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace hideout {

class UIGalleryLayout : public Component {
public:
    Handle<CanvasScaler> Scaler;
    Handle<RectTransform> Safe;
    Handle<RectTransform> Cells;
    // Canvas units between cells.
    float Gap = 8.f;

    // Places everything for the current screen (also done every frame).
    void Arrange();
    void Awake() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace hideout
