#pragma once
// "RateUI": asks the player to rate the game, opened with no parameters (the Survival match
// controller opens it on every fourth win while StaticClass::IsRated is false). "Rate us" asks
// the store for its review prompt and remembers the answer for good (StaticClass::RateApp,
// "IsRate" = 1), then slides out; "Later" only slides out, so the question may come again.
// Presses are ignored while the panel slides.
#include "platform/core/Object.h"
#include "ui/BasePopupMenu.h"

namespace hideout {

class ButtonScaleKesto;
class ScreenSampleStage;

class RateUIControllerKesto : public BasePopupMenu {
public:
    Handle<ButtonScaleKesto> rateButton;
    Handle<ButtonScaleKesto> closeButton;

    void Awake() override;
    void Init(const InitParams& initParams) override;

    static void Sample(ScreenSampleStage& stage);
};

}  // namespace hideout
