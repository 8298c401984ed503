#pragma once
// A first-run tutorial overlay inside a screen (the Survival HUD's): one page per step, shown over
// the game with the game frozen (time scale 0). Each page holds its own dim, hint and, where it
// teaches a control, a touch hole over that control (TutorialSpotlightKesto). The turn-off button,
// when the overlay has one, is the way out: it lets the game run again, plays the button sound and
// hides the overlay. An overlay without one is left only through the control it teaches, whose
// own handler unfreezes the game and hides it (TurnOff(false)).
//
// Showing a page moves the stored tutorial step on by one, so each page shows once per install;
// an overlay whose taught control moves the step itself (advancesStep false) leaves the step alone.
//
// Template kind "Tutorial": {"steps": [paths of the pages, in step order], "turnOffButton": a path
// or a list of paths (optional), "advancesStep": true}.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIButton;
class UIComponentTypes;

class TutorialControllerKesto : public BaseUIComp {
public:
    std::vector<Handle<GameObject>> tutorialStepObjects;
    std::vector<Handle<UIButton>> turnOffButton;  // may be empty
    bool advancesStep = true;

    // The overlay was dismissed (its button, or TurnOff).
    Event<> OnTurnOff;

    // Freezes the game, moves the stored step on (advancesStep), shows page `step` alone and the
    // overlay. A step with no page shows none (an error line).
    void SetupTutorial(int step);
    // The game runs again and the overlay hides; `withSound` plays the button sound (the turn-off
    // button does).
    void TurnOff(bool withSound = true);
    bool IsShown() const { return GetGameObject().ActiveInHierarchy(); }
    // The page shown, -1 for none.
    int CurrentStep() const { return currentStep; }

    void Awake() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    int currentStep = -1;
};

}  // namespace hideout
