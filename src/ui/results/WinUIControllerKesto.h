#pragma once
// "WinUI": the reward of a won match. The base coins and gems are paid as it opens; the reward
// meter then sweeps, and a video ("win_ads") pays the multiplier under the arrow: base coins x
// (multiplier - 1) more and 1 gem, flying into the bars, then the game goes home. "No thanks"
// (revealed 2 s after the panel has opened) may show an interstitial ("win_no_thanks") and goes
// home with the base reward. Opened with [coins, gems] (Hunt adds the player's role, not read).
// A video that is not watched to the end pays nothing and the meter goes on from where it stopped.
//
// Element paths (WinUI/...): Panel (pop-up), Panel/Card/title/Win and title/Found (the title of a
// normal win and of a Hunt won as the seeker), Panel/Card/Rewards/baseRewardCoinNum and
// baseRewardGemNum, Panel/Card/coinPlusText, Panel/Card/Meter (the reward meter with its Arrow),
// Panel/Card/videoButton, Panel/Card/NoThanks/noThanksButton, Safe/TopBar/Bars (the currency
// strip), winEffect (confetti), CoinFly, GemFly.
#include <vector>

#include "ui/results/MeterRewardUIKesto.h"

namespace hideout {

class ConfettiEffectKesto;
class ScreenSampleStage;

class WinUIControllerKesto : public MeterRewardUIKesto {
public:
    // True from Init until Close (false again when the screen is destroyed).
    static inline bool IsOn = false;
    static constexpr int OpenSfx = 1, OpenedSfx = 10, NoThanksSfx = 11;
    static constexpr int VideoGems = 1;
    static constexpr float NoThanksFirstWait = 0.5f, NoThanksSecondWait = 1.5f, NoThanksGrowSeconds = 0.5f;

    Handle<CurrencyGetEffectControllerKesto> currencyGetGemEffect;
    // The title: [0] a win, [1] a Hunt won as the seeker.
    std::vector<Handle<GameObject>> titleSprite;
    Handle<UIText> baseRewardGemNum;
    std::vector<Handle<ConfettiEffectKesto>> winEffect;
    int baseRewardGem = 0;

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void Close() override;
    void OnDestroy() override { IsOn = false; }

    void OnVideoClick() override;
    void OnNoThanksClick() override;

    // The pictures: a Hunt win of 200 coins and a gem, the meter running, "No thanks" shown.
    static void Sample(ScreenSampleStage& stage);

private:
    Routine RevealNoThanks();
};

}  // namespace hideout
