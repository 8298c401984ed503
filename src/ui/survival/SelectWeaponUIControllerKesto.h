#pragma once
// "SelectWeaponUI" (Popup): the gun choice of a Survival match, one card per gun row in catalogue
// order (SelectWeaponButtonControllerKesto). Opened with [isTutorial] (a bool, or an int: 0 or 1):
// the HUD's gun button opens it with [false] during the start countdown (the game runs on, so the
// HUD closes it when the match starts); the first match's tutorial opens it with [true] after the
// first delivery: the game stands still while it shows and only the free buttons are there.
// A gun taken, or No thanks, slides the panel out and closes the screen; closing lets the game
// run again. Presses are ignored while the panel slides, while a video is out and once a gun is
// taken.
//
// Element paths (SelectWeaponUI/...): Panel (pop-up), Panel/Card/Title, Panel/Card/Guns/Gun0..2
// (each a gun card), Panel/Card/Gems (the gem count), Panel/Card/noThanksButton.
#include <vector>

#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class PopupEffectControllerKesto;
class ScreenSampleStage;
class SelectWeaponButtonControllerKesto;
class UIText;

class SelectWeaponUIControllerKesto : public BaseUIMenu {
public:
    static constexpr const char* Title = "Take a gun!";
    static constexpr const char* TutorialTitle = "Your first gun is free!";

    // The screen is shown (from Init until Close begins).
    bool IsOn = false;
    Handle<PopupEffectControllerKesto> effect;
    Handle<ButtonScaleKesto> noThanksButton;
    std::vector<Handle<SelectWeaponButtonControllerKesto>> selectWeaponButton;
    Handle<UIText> titleText;
    bool isAnimRuning = false;

    bool IsTutorial() const { return isTutorial; }
    // Whether the last opening ended with a gun taken (false: No thanks, or still open).
    bool GunTaken() const { return gunTaken; }

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void Close() override;
    void OnNoThanksButtonClick();
    void OnWeaponButtonClick();

    // The pictures: the choice of a match, and the tutorial's free gun.
    static void Sample(ScreenSampleStage& stage);
    static void SampleTutorial(ScreenSampleStage& stage);

private:
    bool Busy() const;
    void SlideOut();

    bool isTutorial = false;
    bool gunTaken = false;
    bool closing = false;
    bool videoOut = false;
};

}  // namespace hideout
