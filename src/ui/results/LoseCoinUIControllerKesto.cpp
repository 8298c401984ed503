#include "ui/results/LoseCoinUIControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/World.h"
#include "services/AdLocation.h"
#include "ui/ScreenAds.h"
#include "ui/ScreenSampleStage.h"
#include "ui/results/ResultPayout.h"

namespace hideout {

void LoseCoinUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    IsOn = true;
    const int coins = ParamInt(params, 0);
    ResultPayout::Shown(GetWorld(), coins, 0);
    // "No thanks" is popped in again by its own delayed-show effect.
    OpenShared(coins, {});
}

void LoseCoinUIControllerKesto::OnVideoClick() {
    if (!Accept()) return;
    isAnimRuning = true;
    // The meter runs on while the video plays; the arrow counts where it is when it ends.
    const int at = opening;
    ScreenAds::Rewarded(*this, AdLocation::LoseAds, [this, at](bool completed) {
        if (!Current(at)) return;
        if (completed)
            PayVideo(0);
        else
            isAnimRuning = false;
    });
}

void LoseCoinUIControllerKesto::OnNoThanksClick() {
    if (Accept()) LeaveAfterInterstitial(AdLocation::LoseNoThanks);
}

void LoseCoinUIControllerKesto::Close() {
    MeterRewardUIKesto::Close();
    IsOn = false;
}

void LoseCoinUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Store().SetNumCoin(1250);
    stage.Store().SetNumGem(36);
    stage.Open(UIConfigKesto::LoseCoin, UIParams{50});
    stage.Advance(3.0);
}

}  // namespace hideout
