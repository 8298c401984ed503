#pragma once
// "RateUI": asks the player to rate the game, opened with no parameters (the Survival match
// controller opens it on every fourth win while StaticClass::IsRated is false). "Rate us" asks
// the store for its review prompt and remembers the answer for good (StaticClass::RateApp,
// "IsRate" = 1), then slides out; "Later" only slides out, so the question may come again.
// Presses are ignored while the panel slides.
#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class PopupEffectControllerKesto;
class ScreenSampleStage;

class RateUIControllerKesto : public BaseUIMenu {
public:
    Handle<PopupEffectControllerKesto> effect;
    Handle<ButtonScaleKesto> rateButton;
    Handle<ButtonScaleKesto> closeButton;
    bool isAnimRuning = false;

    void Awake() override;
    void Init(const InitParams& initParams) override;

    static void Sample(ScreenSampleStage& stage);

private:
    void SlideOut();
};

}  // namespace hideout
