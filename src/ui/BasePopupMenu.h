#pragma once
// The base of the screens whose panel slides in and out with a pop-up effect (the spin, the
// gift, the settings, the profile, the rating): the input lock `isAnimRuning` and the slides
// that set it, so every such screen ignores its buttons while its panel moves.
#include <functional>

#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class PopupEffectControllerKesto;

class BasePopupMenu : public BaseUIMenu {
public:
    Handle<PopupEffectControllerKesto> effect;
    // True while the panel slides, and while the screen waits on something it started.
    bool isAnimRuning = false;

protected:
    // Binds `effect` to the pop-up effect of the element "Panel".
    void BindEffect();
    // Slides the panel in; presses are ignored until it is in.
    void SlideIn();
    // Slides the panel out, then runs `then` (none: hides the screen); presses are ignored
    // meanwhile.
    void SlideOut(std::function<void()> then = {});
    // Whether the screen takes a press now (not locked, no panel sliding); plays the button
    // sound when it does.
    bool Accept();
};

}  // namespace hideout
