/*
 * Shows a notice that slides in and, on either button, slides out and closes. isAnimRuning is true
 * during both slides, which keeps a second press from closing it twice.
 */
#include "ui/results/NoRewardUIControllerKesto.h"

#include "data/UIConfigKesto.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/results/MatchExit.h"

namespace hideout {

void NoRewardUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    okButton = FindElement<ButtonScaleKesto>("Panel/Card/okButton");
    closeButton = FindElement<ButtonScaleKesto>("Panel/Card/closeButton");
    // Both buttons share one handler, and a button the layout lacks is skipped.
    for (ButtonScaleKesto* b : {okButton.Get(), closeButton.Get()})
        if (b) b->OnClick.Add(*this, [this] { OnCloseClick(); });
}

void NoRewardUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    isAnimRuning = true;
    // Without the effect no callback would come, so the else branch lifts the lock and the buttons
    // still work.
    if (PopupEffectControllerKesto* e = effect.Get())
        e->OpenPopup([this] { isAnimRuning = false; });
    else
        isAnimRuning = false;
}

void NoRewardUIControllerKesto::OnCloseClick() {
    if (isAnimRuning || IsPopupMoving()) return;
    if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
    isAnimRuning = true;
    auto done = [this] {
        isAnimRuning = false;
        MatchExit::CloseIfOpen(*this);
    };
    if (PopupEffectControllerKesto* e = effect.Get())
        e->ClosePopup(done);
    else
        done();
}

void NoRewardUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::NoReward);
    stage.Advance(1.0);
}

}  // namespace hideout
