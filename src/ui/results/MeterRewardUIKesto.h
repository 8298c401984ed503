#pragma once
// What the win and lose-coin screens share: a base coin reward paid as they open, the reward
// meter with its live "+N" label, a video button that pays the multiplier under the arrow with
// coins flying into the bar, a "No thanks" that scales in, and the way home (the panel slides out,
// then MatchExit::LeaveToHome).
//
// Presses are ignored while the panel slides, while a video or an interstitial is out and once a
// reward is on its way, so a double press acts once. Answers of an earlier opening are dropped.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class CurrencyGetEffectControllerKesto;
class PopupEffectControllerKesto;
class RewardMeterKesto;

class MeterRewardUIKesto : public BaseUIMenu {
public:
    static constexpr float LeaveWait = 0.5f;  // after the coins have landed

    Handle<PopupEffectControllerKesto> effect;
    Handle<CurrencyGetEffectControllerKesto> currencyGetCoinEffect;
    Handle<UIText> baseRewardCoinNum;
    Handle<UIText> coinPlusText;
    Handle<ButtonScaleKesto> videoButton;
    Handle<ButtonScaleKesto> noThanksButton;
    // What scales: the no-thanks button's holder (the button owns its own scale).
    Handle<GameObject> noThanksGroup;
    // The arrow and its sweep.
    Handle<RewardMeterKesto> meter;
    int baseRewardCoin = 0;
    bool isAnimRuning = false;

    void Close() override;

    virtual void OnVideoClick() = 0;
    virtual void OnNoThanksClick() = 0;

protected:
    // Binds the shared elements under Panel/Card and the buttons.
    void BindShared();
    // A new opening: the base coins shown, "No thanks" at scale 0, the meter running, presses
    // locked until `onOpened` has run once the panel is in.
    void OpenShared(int coins, std::function<void()> onOpened);
    // The button sound, or false while presses are ignored.
    bool Accept() const;
    // True for an answer of this opening while the screen shows.
    bool Current(int at) const { return at == opening && GetGameObject().ActiveSelf(); }
    // The coin reward of a watched video: base x the extra under the stopped arrow, flying into
    // the bar; then home. `gems` are paid in the same write.
    void PayVideo(int gems);
    // An interstitial at `location`, then home.
    void LeaveAfterInterstitial(const char* location);
    void UpdatePlusText();
    void CloseAndLeave();

    int opening = 0;

private:
    Routine LeaveAfterWait();
};

}  // namespace hideout
