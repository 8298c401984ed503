#pragma once
// A floating hint in the world ("Collect this", "Drop here"): Setup shows the text at a world
// position. The label (a WorldText, usually with a bobbing arrow under it) faces the camera.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class WorldText;

class WorldTutorialControllerZuro : public Component {
public:
    WorldTutorialControllerZuro() = default;
    WorldTutorialControllerZuro(const WorldTutorialControllerZuro& other) = default;

    Handle<WorldText> tutorialText;

    // Shows `text` at world position `pos` (the object is switched on).
    void Setup(const std::string& text, const Vector3& pos);
};

}  // namespace hideout
