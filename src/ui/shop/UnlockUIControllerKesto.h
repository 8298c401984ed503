#pragma once
// "UnlockUI": asks whether to unlock a Survival map for gems. Opened by the home screen's mode
// buttons with [0] the unlock currency (not read: the price is always gems), [1] the price, [2]
// the mode row id. Yes unlocks through the progress store, which charges the catalogue's price,
// raises OnModeUnlock (the mode buttons follow it) and saves both in one transaction, then the
// panel slides out; too few gems opens "NotEnoughUI" (gems) and the screen stays. No and close
// slide it out. Buttons are ignored while the panel slides.
#include <string>

#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class PopupEffectControllerKesto;
class ScreenSampleStage;
class UIText;

class UnlockUIControllerKesto : public BaseUIMenu {
public:
    Handle<PopupEffectControllerKesto> effect;
    Handle<UIText> priceText;
    Handle<ButtonScaleKesto> closeButton, yesButton, noButton;
    int unlockPrice = 0;
    bool isAnimRuning = false;
    int unlockStageId = 0;

    void Init(const InitParams& initParams) override;
    void Awake() override;

    static void Sample(ScreenSampleStage& stage);

private:
    bool Accept();
    void OnYes();
    void Leave();
    void SlideOut();

    Handle<UIText> modeNameText;
};

}  // namespace hideout
