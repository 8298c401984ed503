#pragma once
// "NoRewardUI": tells the player that no video is available right now. Its ok and close buttons
// both slide the panel out and close the screen; presses during a slide are ignored. Nothing in
// the game opens it yet (`ui open NoRewardUI` does).
//
// Element paths (NoRewardUI/...): Panel (pop-up), Panel/Card/okButton, Panel/Card/closeButton.
#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class PopupEffectControllerKesto;
class ScreenSampleStage;

class NoRewardUIControllerKesto : public BaseUIMenu {
public:
    Handle<PopupEffectControllerKesto> effect;
    Handle<ButtonScaleKesto> okButton;
    Handle<ButtonScaleKesto> closeButton;
    bool isAnimRuning = false;

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void OnCloseClick();

    static void Sample(ScreenSampleStage& stage);
};

}  // namespace hideout
