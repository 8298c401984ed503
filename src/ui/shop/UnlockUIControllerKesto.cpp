/*
 * Asks the player to confirm buying a game mode and hands the purchase to the progress store. Init
 * takes the mode row from the parameters and shows the catalogue's name and price; Yes tries the
 * purchase, while No and the close button just leave. Both ways out end in SlideOut, which closes
 * the screen after the panel has gone. isAnimRuning is shared by opening and closing and blocks
 * the buttons during either.
 */
#include "ui/shop/UnlockUIControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"

namespace hideout {

using PurchaseResult = DynamicDataManagerZuro::PurchaseResult;

void UnlockUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    priceText = FindElement<UIText>("Panel/Card/Price/Value");
    modeNameText = FindElement<UIText>("Panel/Card/ModeName");
    closeButton = FindElement<ButtonScaleKesto>("Panel/Card/CloseButton");
    yesButton = FindElement<ButtonScaleKesto>("Panel/Card/YesButton");
    noButton = FindElement<ButtonScaleKesto>("Panel/Card/NoButton");
    if (closeButton) closeButton->OnClick.Add(*this, [this] { Leave(); });
    if (noButton) noButton->OnClick.Add(*this, [this] { Leave(); });
    if (yesButton) yesButton->OnClick.Add(*this, [this] { OnYes(); });
}

void UnlockUIControllerKesto::Init(const InitParams& params) {
    isAnimRuning = true;
    if (effect)
        effect->OpenPopup([this] { isAnimRuning = false; });
    else
        isAnimRuning = false;
    unlockPrice = ParamInt(params, 1, 0);
    // A missing parameter becomes -1, which fails the range test below and ends in the error
    // branch. The screen then still opens, with an empty name and the price it was given.
    unlockStageId = ParamInt(params, 2, -1);
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    std::string name;
    if (data && unlockStageId >= 0 && static_cast<size_t>(unlockStageId) < data->ModeData->Data.size()) {
        const ModeDataZuro& mode = data->ModeData->Data[static_cast<size_t>(unlockStageId)];
        name = mode.ModeName;
        // The store charges the catalogue's price; that is the one to show.
        if (mode.UnlockPrice != unlockPrice)
            Log::Error("UnlockUI: opened with price {} for \"{}\", whose price is {}", unlockPrice, name,
                       mode.UnlockPrice);
        unlockPrice = mode.UnlockPrice;
    } else {
        Log::Error("UnlockUI: no mode row {}", unlockStageId);
    }
    if (priceText) priceText->Text = std::to_string(unlockPrice);
    if (modeNameText) modeNameText->Text = name;
}

// Plays the sound only for a press that counts, so each handler calls it once.
bool UnlockUIControllerKesto::Accept() {
    if (isAnimRuning || IsPopupMoving()) return false;
    if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
    return true;
}

void UnlockUIControllerKesto::OnYes() {
    if (!Accept()) return;
    DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    if (!store) return;
    // Only the row is passed on, not the displayed price. Too few gems keeps this screen open
    // under the notice, so the player can try again; the other results go on to SlideOut.
    switch (store->UnlockMode(unlockStageId)) {
        case PurchaseResult::NotEnoughGems:
            if (CanvasManager::Ins) CanvasManager::Ins->OpenUI(UIConfigKesto::NotEnough, UIParams{CurrencyZuro::Gem});
            return;  // and stay open
        case PurchaseResult::NotForSale:
            if (CanvasManager::Ins) CanvasManager::Ins->OpenUI(UIConfigKesto::NotEnough, UIParams{-1});
            break;
        default:
            break;  // unlocked now, or already
    }
    SlideOut();
}

void UnlockUIControllerKesto::Leave() {
    if (Accept()) SlideOut();
}

void UnlockUIControllerKesto::SlideOut() {
    // Refuses further presses during the slide, so a second one cannot start another purchase or
    // close.
    isAnimRuning = true;
    // The callback may run after this screen is destroyed, so it holds a handle and tests it
    // instead of capturing `this`.
    Handle<UnlockUIControllerKesto> self(this);
    auto close = [self] {
        if (!self) return;
        self->isAnimRuning = false;
        self->CloseThroughManager();
    };
    // Without an effect the same steps run at once, so the screen closes either way.
    if (effect)
        effect->ClosePopup(close);
    else
        close();
}

void UnlockUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Store().SetNumGem(31);
    // 25 is the price handed in and 2 the mode row. If the catalogue has that row, its own price
    // is the one displayed.
    stage.Open(UIConfigKesto::Unlock, UIParams{CurrencyZuro::Gem, 25, 2});
    stage.Advance(0.8);
}

}  // namespace hideout
