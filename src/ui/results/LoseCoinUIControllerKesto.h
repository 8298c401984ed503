#pragma once
// "LoseCoinUI": the consolation coins of a lost match, paid as it opens ([coins]). The reward
// meter sweeps as on the win screen and a video ("lose_ads", the meter running on while it plays)
// pays base x (multiplier - 1) more coins, flying into the bar, then the game goes home. "No
// thanks" (popped in by its delayed-show effect) may show an interstitial ("lose_no_thanks") and
// goes home. No sound as it opens; a video that is not watched to the end pays nothing.
//
// Element paths (LoseCoinUI/...): Panel (pop-up), Panel/Card/Rewards/baseRewardCoinNum,
// Panel/Card/coinPlusText, Panel/Card/Meter (with its Arrow), Panel/Card/videoButton,
// Panel/Card/NoThanks/noThanksButton, Safe/TopBar/Bars, CoinFly.
#include "ui/results/MeterRewardUIKesto.h"

namespace hideout {

class ScreenSampleStage;

class LoseCoinUIControllerKesto : public MeterRewardUIKesto {
public:
    // True from Init until Close (false again when the screen is destroyed).
    static inline bool IsOn = false;

    void Awake() override { BindShared(); }
    void Init(const InitParams& initParams) override;
    void Close() override;
    void OnDestroy() override { IsOn = false; }

    void OnVideoClick() override;
    void OnNoThanksClick() override;

    // The pictures: 50 coins, the meter running, "No thanks" popped in.
    static void Sample(ScreenSampleStage& stage);
};

}  // namespace hideout
