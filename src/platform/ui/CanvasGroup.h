#pragma once
// Settings for a whole subtree: Alpha multiplies down the tree (0 hides it, and the element is
// then reported hidden to taps); Interactable off disables every button and field inside;
// BlocksRaycasts off makes the subtree transparent to touches. IgnoreParentGroups starts afresh
// here (the groups above no longer count).
#include "platform/core/Component.h"

namespace hideout {

class CanvasGroup : public Component {
public:
    float Alpha = 1.f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // Whether the groups at and above `object` let it be interacted with / touched, and the alpha
    // they multiply it by.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float AlphaOf(const GameObject& object);
};

}  // namespace hideout
