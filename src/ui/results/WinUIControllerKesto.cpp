/*
 * Pays a won match and offers more for a video. Init pays the base reward, picks the title and
 * hands over to OpenShared; once the panel is in, confetti plays and RevealNoThanks brings in the
 * way to decline. A completed video goes on to PayVideo, a refusal to LeaveAfterInterstitial, and
 * both lead home.
 */
#include "ui/results/WinUIControllerKesto.h"

#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "data/GameEnums.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "services/AdLocation.h"
#include "services/SoundManager.h"
#include "ui/ConfettiEffectKesto.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/RewardMeterKesto.h"
#include "ui/ScreenAds.h"
#include "ui/ScreenSampleStage.h"
#include "ui/results/ResultPayout.h"

namespace hideout {

namespace {
void PlaySfx(int id) {
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(id);
}
}  // namespace

void WinUIControllerKesto::Awake() {
    BindShared();
    currencyGetGemEffect = FindElement<CurrencyGetEffectControllerKesto>("GemFly");
    // The order is relied on: Init treats index 1 as the title of a Hunt won as the seeker.
    for (const char* path : {"Panel/Card/title/Win", "Panel/Card/title/Found"})
        if (auto* rt = FindElement<RectTransform>(path)) titleSprite.emplace_back(&rt->GetGameObject());
    baseRewardGemNum = FindElement<UIText>("Panel/Card/Rewards/baseRewardGemNum");
    winEffect.emplace_back(FindElement<ConfettiEffectKesto>("winEffect"));
}

void WinUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    IsOn = true;
    PlaySfx(OpenSfx);
    const int coins = ParamInt(params, 0);
    baseRewardGem = ParamInt(params, 1);
    if (baseRewardGemNum) baseRewardGemNum->Text = std::to_string(baseRewardGem);
    // Paid before any animation, so closing the screen early does not cost the player the base
    // reward.
    ResultPayout::Shown(GetWorld(), coins, baseRewardGem);

    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    const GameManagerHuntZuro* hunt = GameManagerHuntZuro::Ins;
    // Stays false when either manager is missing, which gives the plain title. Below, with
    // seekerWin false, index 0 compares false == false and shows, while index 1 compares true ==
    // false and hides.
    const bool seekerWin =
        progress && progress->CurGameMode == GameMode::Hunt && hunt && hunt->CurPlayerTeam() != TeamZuro::Hider;
    for (size_t i = 0; i < titleSprite.size(); ++i)
        if (GameObject* t = titleSprite[i].Get()) t->SetActive((i == 1) == seekerWin);

    OpenShared(coins, [this] {
        for (const auto& e : winEffect)
            if (ConfettiEffectKesto* c = e.Get()) c->Play();
        PlaySfx(OpenedSfx);
        StartCoroutine(RevealNoThanks());
    });
}

Routine WinUIControllerKesto::RevealNoThanks() {
    // The sound comes 0.5 s after the panel is in, and the button starts to grow 1.5 s later, at 2
    // s. The video button already works during this wait, as isAnimRuning was cleared before.
    co_await WaitForSeconds(NoThanksFirstWait);
    PlaySfx(NoThanksSfx);
    co_await WaitForSeconds(NoThanksSecondWait);
    if (GameObject* g = noThanksGroup.Get())
        TweenManager::Of(GetWorld()).Scale(g->transform, 1.f, NoThanksGrowSeconds).SetEase(Ease::OutBack);
}

void WinUIControllerKesto::OnVideoClick() {
    if (!Accept()) return;
    // One answer at a time: a second press, even in the same frame, is ignored.
    isAnimRuning = true;
    // Paused, not stopped, so Resume can carry on if the video is broken off.
    if (RewardMeterKesto* m = meter.Get()) m->Pause();
    const int at = opening;
    ScreenAds::Rewarded(*this, AdLocation::WinAds, [this, at](bool completed) {
        if (!Current(at)) return;
        if (!completed) {
            if (RewardMeterKesto* m = meter.Get()) m->Resume();
            isAnimRuning = false;
            return;
        }
        if (CurrencyGetEffectControllerKesto* gem = currencyGetGemEffect.Get()) gem->PlayEffect();
        PayVideo(VideoGems);
    });
}

void WinUIControllerKesto::OnNoThanksClick() {
    if (Accept()) LeaveAfterInterstitial(AdLocation::WinNoThanks);
}

void WinUIControllerKesto::Close() {
    IsOn = false;
    MeterRewardUIKesto::Close();
}

void WinUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Store().SetNumCoin(1250);
    stage.Store().SetNumGem(36);
    stage.Store().CurGameMode = GameMode::Hunt;
    stage.Open(UIConfigKesto::Win, UIParams{200, 1, TeamZuro::Hider});
    // Covers the 2 s wait and the 0.5 s growth of "No thanks", with 0.6 s left for the panel to
    // slide in.
    stage.Advance(3.1);
}

}  // namespace hideout
