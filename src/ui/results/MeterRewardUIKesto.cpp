/*
 * Drives a result screen whose coin reward can be multiplied by a moving meter. OpenShared starts
 * an opening; from there PayVideo or LeaveAfterInterstitial leads to CloseAndLeave, which slides
 * the panel out and goes home. BindShared has to run first, since the other methods use the
 * handles it fills. isAnimRuning holds off presses, and the opening number weeds out late
 * callbacks.
 */
#include "ui/results/MeterRewardUIKesto.h"

#include <string>

#include "platform/core/World.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/RewardMeterKesto.h"
#include "ui/ScreenAds.h"
#include "ui/results/MatchExit.h"
#include "ui/results/ResultPayout.h"

namespace hideout {

void MeterRewardUIKesto::BindShared() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    currencyGetCoinEffect = FindElement<CurrencyGetEffectControllerKesto>("CoinFly");
    baseRewardCoinNum = FindElement<UIText>("Panel/Card/Rewards/baseRewardCoinNum");
    coinPlusText = FindElement<UIText>("Panel/Card/coinPlusText");
    meter = FindElement<RewardMeterKesto>("Panel/Card/Meter");
    videoButton = FindElement<ButtonScaleKesto>("Panel/Card/videoButton");
    noThanksButton = FindElement<ButtonScaleKesto>("Panel/Card/NoThanks/noThanksButton");
    if (auto* group = FindElement<RectTransform>("Panel/Card/NoThanks")) noThanksGroup = &group->GetGameObject();
    if (videoButton) videoButton->OnClick.Add(*this, [this] { OnVideoClick(); });
    if (noThanksButton) noThanksButton->OnClick.Add(*this, [this] { OnNoThanksClick(); });
}

void MeterRewardUIKesto::OpenShared(int coins, std::function<void()> onOpened) {
    ++opening;
    baseRewardCoin = coins;
    if (baseRewardCoinNum) baseRewardCoinNum->Text = std::to_string(coins);
    // Reset on each opening, since an earlier one may have left the group at full size.
    if (GameObject* g = noThanksGroup.Get()) g->transform.SetLocalScale(Vector3{0});
    isAnimRuning = true;
    if (RewardMeterKesto* m = meter.Get()) m->StartMeter([this] { UpdatePlusText(); });
    // Fills the label at once instead of leaving the last opening's text until the meter first
    // calls back.
    UpdatePlusText();
    const int at = opening;
    auto opened = [this, at, done = std::move(onOpened)] {
        // A screen closed while it slid in (the match left or started again) does nothing more.
        if (!Current(at)) return;
        isAnimRuning = false;
        if (done) done();
    };
    if (PopupEffectControllerKesto* e = effect.Get())
        e->OpenPopup(opened);
    else
        opened();
}

bool MeterRewardUIKesto::Accept() const {
    if (isAnimRuning || IsPopupMoving()) return false;
    if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
    return true;
}

void MeterRewardUIKesto::UpdatePlusText() {
    if (UIText* t = coinPlusText.Get()) {
        const int m = meter ? meter->Multiplier() : 1;
        t->Text = "+" + std::to_string(baseRewardCoin * m);
    }
}

// Expects the caller to have set isAnimRuning already; nothing here locks the buttons while the
// coins fly.
void MeterRewardUIKesto::PayVideo(int gems) {
    RewardMeterKesto* m = meter.Get();
    // Stopped before Extra is read, so the payout matches the arrow's resting place. The base is
    // already paid: 200 coins at x3 add 200 * 2 = 400, which makes up the "+600" of the label.
    if (m) m->Stop();
    // Added now, shown when the icons land.
    ResultPayout::Quiet(GetWorld(), baseRewardCoin * (m ? m->Extra() : 0), gems);
    const int at = opening;
    auto landed = [this, at] {
        if (Current(at)) StartCoroutine(LeaveAfterWait());
    };
    if (CurrencyGetEffectControllerKesto* coin = currencyGetCoinEffect.Get())
        coin->PlayEffect(landed);
    else
        landed();
}

Routine MeterRewardUIKesto::LeaveAfterWait() {
    co_await WaitForSeconds(LeaveWait);
    CloseAndLeave();
}

void MeterRewardUIKesto::LeaveAfterInterstitial(const char* location) {
    isAnimRuning = true;
    const int at = opening;
    ScreenAds::Interstitial(*this, location, [this, at] {
        if (Current(at)) CloseAndLeave();
    });
}

void MeterRewardUIKesto::CloseAndLeave() {
    isAnimRuning = true;
    auto leave = [this] {
        isAnimRuning = false;
        MatchExit::LeaveToHome(*this);
    };
    if (PopupEffectControllerKesto* e = effect.Get())
        e->ClosePopup(leave);
    else
        leave();
}

// Stops the meter too, so it does not go on updating the label of a closed screen. Overrides need
// to call this version.
void MeterRewardUIKesto::Close() {
    BaseUIMenu::Close();
    if (RewardMeterKesto* m = meter.Get()) m->Stop();
}

}  // namespace hideout
