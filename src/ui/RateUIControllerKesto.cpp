#include "ui/RateUIControllerKesto.h"

#include "data/UIConfigKesto.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/StaticClass.h"

namespace hideout {

void RateUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    rateButton = FindElement<ButtonScaleKesto>("Panel/Card/RateButton");
    closeButton = FindElement<ButtonScaleKesto>("Panel/Card/CloseButton");
    if (rateButton)
        rateButton->OnClick.Add(*this, [this] {
            if (isAnimRuning || IsPopupMoving()) return;
            if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
            StaticClass::RateApp(GetWorld());
            SlideOut();
        });
    if (closeButton)
        closeButton->OnClick.Add(*this, [this] {
            if (isAnimRuning || IsPopupMoving()) return;
            if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
            SlideOut();
        });
}

void RateUIControllerKesto::Init(const InitParams& /*initParams*/) {
    isAnimRuning = true;
    if (effect)
        effect->OpenPopup([this] { isAnimRuning = false; });
    else
        isAnimRuning = false;
}

void RateUIControllerKesto::SlideOut() {
    isAnimRuning = true;
    auto done = [this] {
        Close();
        isAnimRuning = false;
    };
    if (effect)
        effect->ClosePopup(done);
    else
        done();
}

void RateUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::Rate);
    stage.Advance(0.8);
}

}  // namespace hideout
