#pragma once
// "ProfileUI": asks for the player's name, opened with no parameters (the home screen opens it
// on the first run). Until the player has answered it once, it also asks whether the game may
// use their data for personalised ads and analytics: a switch that starts on "Don't allow";
// leaving the screen either way records what it shows (PlayerSettings::SetConsent) and the
// question is not asked again (Settings keeps the switch).
//
// OK stores a good name (trimmed) and slides out; a refused name stays on screen with its hint
// and the stored name is kept. The close button stores a good name too, and otherwise leaves
// the stored one as it was; it always closes. Presses are ignored while the panel slides.
#include "platform/core/Object.h"
#include "platform/ui/UIInputField.h"
#include "ui/BasePopupMenu.h"

namespace hideout {

class ButtonScaleKesto;
class NameHintKesto;
class ScreenSampleStage;
class SwitchKesto;

class ProfileUIControllerKesto : public BasePopupMenu {
public:
    Handle<ButtonScaleKesto> closeButton;
    Handle<UIInputField> nameInput;
    Handle<ButtonScaleKesto> changeNameButton;
    Handle<NameHintKesto> nameHint;
    Handle<GameObject> consentGroup;
    Handle<ButtonScaleKesto> consentButton;

    void Awake() override;
    void Init(const InitParams& initParams) override;

    bool IsAskingConsent() const { return consentGroup && consentGroup->ActiveSelf(); }
    bool ConsentShown() const { return consentChoice; }

    // The first run: the consent question, and a name of spaces refused.
    static void Sample(ScreenSampleStage& stage);

private:
    void Leave(bool keepBadName);

    bool consentChoice = false;
};

}  // namespace hideout
