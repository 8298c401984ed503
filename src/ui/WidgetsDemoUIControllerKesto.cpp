/*
 * Runs a demo screen whose reward card slides in, pays out coins or gems and slides out again.
 * Init starts the slide and OnLeave reverses it; in between, the claim handlers change the stored
 * balance and start the flying icons. All button handlers pass through Accept, which uses
 * `isAnimRuning` to refuse clicks during a slide.
 */
#include "ui/WidgetsDemoUIControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"

namespace hideout {

void WidgetsDemoUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    currencyGetCoinEffect = FindElement<CurrencyGetEffectControllerKesto>("CoinFly");
    currencyGetGemEffect = FindElement<CurrencyGetEffectControllerKesto>("GemFly");
    claimButton = FindElement<ButtonScaleKesto>("Panel/Card/ClaimButton");
    gemButton = FindElement<ButtonScaleKesto>("Panel/Card/GemButton");
    noThanksButton = FindElement<ButtonScaleKesto>("Panel/Card/NoThanks/Button");
    closeButton = FindElement<ButtonScaleKesto>("Panel/Card/CloseButton");
    if (claimButton) claimButton->OnClick.Add(*this, [this] { OnClaim(); });
    if (gemButton) gemButton->OnClick.Add(*this, [this] { OnGems(); });
    if (noThanksButton) noThanksButton->OnClick.Add(*this, [this] { OnLeave(); });
    if (closeButton) closeButton->OnClick.Add(*this, [this] { OnLeave(); });
}

void WidgetsDemoUIControllerKesto::Init(const InitParams& /*initParams*/) {
    // Set before the slide starts and cleared by its callback; without a popup effect nothing
    // would call back, so it is cleared at once.
    isAnimRuning = true;
    if (effect)
        effect->OpenPopup([this] { isAnimRuning = false; });
    else
        isAnimRuning = false;
}

// Gate for the click handlers: a refused click makes no sound, an accepted one plays it here once.
bool WidgetsDemoUIControllerKesto::Accept() {
    if (isAnimRuning || IsPopupMoving()) return false;
    if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
    return true;
}

void WidgetsDemoUIControllerKesto::OnClaim() {
    if (!Accept() || !DynamicDataManagerZuro::Ins) return;
    // Added now, announced when the last coin lands.
    DynamicDataManagerZuro::Ins->UpdateCoinNum(ClaimCoins);
    if (currencyGetCoinEffect) currencyGetCoinEffect->PlayEffect();
}

void WidgetsDemoUIControllerKesto::OnGems() {
    if (!Accept() || !DynamicDataManagerZuro::Ins) return;
    DynamicDataManagerZuro::Ins->UpdateGemNum(ClaimGems);
    if (currencyGetGemEffect) currencyGetGemEffect->PlayEffect();
}

void WidgetsDemoUIControllerKesto::OnLeave() {
    if (!Accept()) return;
    // Blocks further clicks from now on, so a second press cannot start another close.
    isAnimRuning = true;
    if (!effect) {
        Close();
        return;
    }
    // The screen closes in the callback, because closing it at once would cut the slide short.
    effect->ClosePopup([this] {
        isAnimRuning = false;
        Close();
    });
}

void WidgetsDemoUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Store().SetNumCoin(1250);
    stage.Store().SetNumGem(36);
    stage.Open(Name);
    // The card has to be in place before the tap, or Accept would refuse it.
    stage.Advance(1.2);
    stage.Tap(std::string(Name) + "/Panel/Card/ClaimButton");
    // Stops while the coins are still in flight, so that the picture shows them.
    stage.Advance(0.45);
}

}  // namespace hideout
