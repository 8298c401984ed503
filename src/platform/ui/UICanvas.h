#pragma once
// The root of a user-interface tree: it covers the whole screen and draws its elements over the
// 3D scene. Canvases are drawn in ascending SortOrder (ties: the one enabled first below), each
// in tree order, so a later sibling covers an earlier one; touches go to the topmost element.
// A CanvasScaler on the same object sets the size of canvas units; without one a unit is a pixel.
// A canvas inside another canvas's tree is drawn by itself, in its own order, not by the outer one.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/UIFrame.h"

namespace hideout {

class UICanvas : public Component {
public:
    int SortOrder = 0;

    // Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // Screen size in pixels.
    Vector2 ScreenSize() const;
    // The whole screen in canvas units, bottom-left corner at (0, 0).
    UIFrame RootFrame() const;
    // Increases each time a canvas is enabled: breaks ties of SortOrder.
    uint64_t EnableSequence() const { return enableSequence; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableSequence = 0;
};

}  // namespace hideout
