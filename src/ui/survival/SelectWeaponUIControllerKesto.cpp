/*
 * Runs the gun choice screen: Awake collects the cards, Init fills them from the catalogue and
 * slides the panel in, and Close slides it out. A taken gun comes back through
 * OnWeaponButtonClick, and both it and No thanks leave through SlideOut. Screen and cards share
 * one Busy answer, made from the slide, closing and video flags, so one press is finished before
 * another counts.
 */
#include "ui/survival/SelectWeaponUIControllerKesto.h"

#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIText.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/results/MatchExit.h"
#include "ui/survival/SelectWeaponButtonControllerKesto.h"

namespace hideout {

void SelectWeaponUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    noThanksButton = FindElement<ButtonScaleKesto>("Panel/Card/noThanksButton");
    titleText = FindElement<UIText>("Panel/Card/Title");
    if (ButtonScaleKesto* b = noThanksButton.Get()) b->OnClick.Add(*this, [this] { OnNoThanksButtonClick(); });
    // Cards are numbered from Gun0 without gaps, as the search ends at the first missing name:
    // Gun0, Gun1 and Gun3 would give two cards.
    for (int i = 0;; ++i) {
        Transform* t = GetTransform().Find("Panel/Card/Guns/Gun" + std::to_string(i));
        if (!t) break;
        auto* card = t->GetGameObject().AddComponent<SelectWeaponButtonControllerKesto>();
        card->isBusy = [this] { return Busy(); };
        card->onVideoOut = [this](bool out) { videoOut = out; };
        selectWeaponButton.emplace_back(card);
    }
}

void SelectWeaponUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    const bool* asBool = Param<bool>(params, 0);
    // A bool is taken as it is; otherwise the parameter is read as an int, where 0 means false and
    // 1 means true.
    isTutorial = asBool ? *asBool : ParamInt(params, 0) != 0;
    if (isTutorial) GetWorld().GetTime().SetTimeScale(0.f);
    // The same object can be opened again, and a `closing` left true by the last Close would make
    // Busy ignore each press.
    gunTaken = closing = videoOut = false;
    if (UIText* t = titleText.Get()) t->Text = isTutorial ? TutorialTitle : Title;
    // Set before OpenPopup, so that a callback run at once is not overwritten. Without an effect
    // nobody would call back, hence the else branch.
    isAnimRuning = true;
    if (PopupEffectControllerKesto* e = effect.Get())
        e->OpenPopup([this] { isAnimRuning = false; });
    else
        isAnimRuning = false;
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    // Until the catalogue is loaded this is 0, which hides the cards and keeps the loop away from
    // the table.
    const size_t guns = data && data->IsDataLoaded ? data->GunData->Data.size() : 0;
    for (size_t i = 0; i < selectWeaponButton.size(); ++i) {
        SelectWeaponButtonControllerKesto* card = selectWeaponButton[i].Get();
        if (!card) continue;
        // With three cards and two rows the third card is hidden; rows beyond the last card are
        // not shown.
        card->GetGameObject().SetActive(i < guns);
        if (i < guns)
            card->Setup(
                data->GunData->Data[i], [this] { OnWeaponButtonClick(); }, isTutorial);
    }
    IsOn = true;
}

bool SelectWeaponUIControllerKesto::Busy() const { return isAnimRuning || IsPopupMoving() || closing || videoOut; }

void SelectWeaponUIControllerKesto::OnNoThanksButtonClick() {
    if (Busy()) return;
    if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
    SlideOut();
}

// Has no busy check, since the card made it before the press was accepted.
void SelectWeaponUIControllerKesto::OnWeaponButtonClick() {
    gunTaken = true;
    SlideOut();
}

void SelectWeaponUIControllerKesto::SlideOut() {
    if (closing) return;
    closing = true;
    MatchExit::CloseIfOpen(*this);
}

// Tests the active state and not `closing`, because SlideOut has already set that flag when it
// asks for the close.
void SelectWeaponUIControllerKesto::Close() {
    if (!GetGameObject().ActiveSelf()) return;
    closing = true;
    IsOn = false;
    // Only the tutorial's opening stopped time; another one leaves it as it is (a page may hold it).
    if (isTutorial) GetWorld().GetTime().SetTimeScale(1.f);
    isAnimRuning = true;
    // The base close waits for the end of the slide; without an effect it runs straight away.
    auto done = [this] {
        isAnimRuning = false;
        BaseUIMenu::Close();
    };
    if (PopupEffectControllerKesto* e = effect.Get())
        e->ClosePopup(done);
    else
        done();
}

void SelectWeaponUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Store().SetNumGem(7);
    stage.Open(UIConfigKesto::SelectWeapon, UIParams{false});
    stage.Advance(1.0);
}

void SelectWeaponUIControllerKesto::SampleTutorial(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::SelectWeapon, UIParams{true});
    stage.Advance(1.0);
}

}  // namespace hideout
