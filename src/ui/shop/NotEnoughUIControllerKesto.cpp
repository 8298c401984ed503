/*
 * Runs the popup that tells the player what is missing. Init picks the group to show from the
 * opening parameters and slides the panel in. The buttons pass through Accept, which refuses them
 * while a slide is under way, and then either leave or offer a video. A completed video adds the
 * gems, plays the flying effect and leaves.
 */
#include "ui/shop/NotEnoughUIControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "data/GameEnums.h"
#include "data/UIConfigKesto.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/AdLocation.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/shop/VideoOffer.h"

namespace hideout {

// A missing manager or a screen that is not loaded counts as off. Close clears isOn as it begins,
// so a panel still sliding out already reads as off.
bool NotEnoughUIControllerKesto::IsOn() {
    if (!CanvasManager::Ins) return false;
    const auto* screen =
        dynamic_cast<const NotEnoughUIControllerKesto*>(CanvasManager::Ins->GetLoaded(UIConfigKesto::NotEnough));
    return screen && screen->isOn;
}

// The parameter may arrive as an int or as the enum, hence the two lookups. With neither present
// the value stays 1 and ends as Gems, as 7 would; 0 gives Coins and -1 gives ComingSoon.
NotEnoughUIControllerKesto::Kind NotEnoughUIControllerKesto::KindOf(const InitParams& params) {
    int value = 1;
    if (const int* i = Param<int>(params, 0))
        value = *i;
    else if (const CurrencyZuro* c = Param<CurrencyZuro>(params, 0))
        value = static_cast<int>(*c);
    return value == -1 ? Kind::ComingSoon : value == static_cast<int>(CurrencyZuro::Coin) ? Kind::Coins : Kind::Gems;
}

void NotEnoughUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    closeButton = FindElement<ButtonScaleKesto>("Panel/Card/CloseButton");
    // A missing group is reported and kept as null; Init checks each group before switching it.
    auto group = [this](const char* path) -> GameObject* {
        Transform* t = GetTransform().Find(path);
        if (!t) ReportMissing(path, "no element");
        return t ? &t->GetGameObject() : nullptr;
    };
    coinGroup = group("Panel/Card/Coins");
    gemGroup = group("Panel/Card/Gems");
    comingSoonGroup = group("Panel/Card/ComingSoon");
    for (const char* path : {"Panel/Card/Coins/OkButton", "Panel/Card/Gems/OkButton", "Panel/Card/ComingSoon/OkButton"})
        okButton.emplace_back(FindElement<ButtonScaleKesto>(path));
    adsButton = FindElement<ButtonScaleKesto>("Panel/Card/Gems/AdsButton");
    gemFly = FindElement<CurrencyGetEffectControllerKesto>("GemFly");
    if (closeButton) closeButton->OnClick.Add(*this, [this] { Leave(); });
    for (auto& ok : okButton)
        if (ok) ok->OnClick.Add(*this, [this] { Leave(); });
    if (adsButton) adsButton->OnClick.Add(*this, [this] { OnAds(); });
}

void NotEnoughUIControllerKesto::Init(const InitParams& params) {
    isOn = true;
    closing = false;
    kind = KindOf(params);
    if (comingSoonGroup) comingSoonGroup->SetActive(kind == Kind::ComingSoon);
    if (coinGroup) coinGroup->SetActive(kind == Kind::Coins);
    if (gemGroup) gemGroup->SetActive(kind == Kind::Gems);
    // Raised before OpenPopup, so the callback has the last word even if it runs at once.
    isAnimRuning = true;
    if (effect)
        effect->OpenPopup([this] { isAnimRuning = false; });
    else
        isAnimRuning = false;
    BaseUIMenu::Init(params);
}

bool NotEnoughUIControllerKesto::Accept() {
    if (isAnimRuning || IsPopupMoving()) return false;
    if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
    return true;
}

void NotEnoughUIControllerKesto::Leave() {
    if (!Accept()) return;
    CloseThroughManager();
}

void NotEnoughUIControllerKesto::OnAds() {
    if (!Accept() || waitingForVideo) return;
    waitingForVideo = true;
    // The video may end after this screen is gone, so the callback checks a handle before using
    // any member.
    Handle<NotEnoughUIControllerKesto> self(this);
    VideoOffer::Rewarded(AdLocation::NotEnoughGem, [self](bool completed) {
        if (!self) return;
        self->waitingForVideo = false;
        DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
        if (!completed || !store) return;
        // The gems are added before the animation starts, so they do not depend on it finishing.
        store->UpdateGemNum(VideoGems);
        auto leave = [self] {
            if (!self) return;
            self->CloseThroughManager();
        };
        if (self->gemFly)
            self->gemFly->PlayEffect(leave);  // the bar counts up as the gems land
        else {
            store->UpdateGemText();
            leave();
        }
    });
}

// A repeated call returns at once until Init clears closing, and isAnimRuning shuts the buttons
// for the length of the slide.
void NotEnoughUIControllerKesto::Close() {
    if (closing) return;
    closing = true;
    isAnimRuning = true;
    isOn = false;
    GetWorld().GetTime().SetTimeScale(1.f);
    Handle<NotEnoughUIControllerKesto> self(this);
    auto hide = [self] {
        if (!self) return;
        self->isAnimRuning = false;
        // The base version is named explicitly: a virtual call would come back to this override,
        // where closing would make it return without hiding anything.
        self->BaseUIMenu::Close();
    };
    // A popup that is not active in the hierarchy skips the slide and hides directly.
    if (effect && GetGameObject().ActiveInHierarchy())
        effect->ClosePopup(hide);
    else
        hide();
}

// The balance is stored before the screen opens; the stage then runs on for 0.8 s to give the
// opening slide time to play.
void NotEnoughUIControllerKesto::SampleGems(ScreenSampleStage& stage) {
    stage.Store().SetNumGem(12);
    stage.Open(UIConfigKesto::NotEnough, UIParams{CurrencyZuro::Gem});
    stage.Advance(0.8);
}

void NotEnoughUIControllerKesto::SampleCoins(ScreenSampleStage& stage) {
    stage.Store().SetNumCoin(1240);
    stage.Open(UIConfigKesto::NotEnough, UIParams{CurrencyZuro::Coin});
    stage.Advance(0.8);
}

void NotEnoughUIControllerKesto::SampleComingSoon(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::NotEnough, UIParams{-1});
    stage.Advance(0.8);
}

}  // namespace hideout
