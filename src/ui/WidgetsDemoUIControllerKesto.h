#pragma once
// "WidgetsDemoUI": a screen that shows the widgets and effects screens are built from, for the
// pictures of `hideout --screens` and for trying them by hand. The currency strip at the top, a
// row of turning, pulsing, rocking and bobbing icons, and a reward card that slides in with its
// claim buttons: "Claim" adds 50 coins and "+5" adds 5 gems, each flying into its bar; "No
// thanks" pops in after a second; the close button slides the card out and closes the screen.
// Its buttons are ignored while the card slides.
#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class CurrencyGetEffectControllerKesto;
class PopupEffectControllerKesto;
class ScreenSampleStage;

class WidgetsDemoUIControllerKesto : public BaseUIMenu {
public:
    static constexpr const char* Name = "WidgetsDemoUI";
    static constexpr int ClaimCoins = 50;
    static constexpr int ClaimGems = 5;

    Handle<PopupEffectControllerKesto> effect;
    Handle<CurrencyGetEffectControllerKesto> currencyGetCoinEffect;
    Handle<CurrencyGetEffectControllerKesto> currencyGetGemEffect;
    Handle<ButtonScaleKesto> claimButton;
    Handle<ButtonScaleKesto> gemButton;
    Handle<ButtonScaleKesto> noThanksButton;
    Handle<ButtonScaleKesto> closeButton;
    bool isAnimRuning = false;

    void Init(const InitParams& initParams) override;
    void Awake() override;

    // The pictures' state: 1250 coins and 36 gems, the card in place, five coins on their way.
    static void Sample(ScreenSampleStage& stage);

private:
    bool Accept();
    void OnClaim();
    void OnGems();
    void OnLeave();
};

}  // namespace hideout
