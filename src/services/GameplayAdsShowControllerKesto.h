#pragma once
// The in-match ad countdown widget: "Ads in N seconds" with a filling bar, counted down over the
// first remote-configuration table entry's whole seconds (RemoteData[0]); at the end it asks for
// the "gameplay" interstitial and hides itself. Disabling it stops the count (no ad is asked for).
// The count runs in game time, so a paused match holds it.
//
// Binds by name below its object: "Fill" (a UIImage, its fill amount) and "CountDownText" (a
// UIText), unless they were set before it woke. Either may be missing (an error line); the count
// still runs.
//
// The table entry must be a positive whole number of seconds ("30"); anything else, or an empty
// table, gives no countdown and an error line.
#include <optional>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIImage;
class UIText;

class GameplayAdsShowControllerKesto : public BaseUIComp {
public:
    GameplayAdsShowControllerKesto() = default;
    GameplayAdsShowControllerKesto(const GameplayAdsShowControllerKesto&) = delete;
    GameplayAdsShowControllerKesto& operator=(const GameplayAdsShowControllerKesto&) = delete;

    Handle<UIText> AdsCountDownText;

    void SetFillImage(UIImage* image);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsCounting() const { return countDownTween.IsActive(); }
    // "Ads in 4 seconds".
    static std::string CountDownLabel(int seconds);
    // Round half to even: 2.5 -> 2, 3.5 -> 4.
    static int RoundHalfEven(float value);
    // The table entry as whole seconds: decimal digits only, at least 1.
    static std::optional<int> ParseSeconds(std::string_view text);

private:
    void Show(float counter, int total);

    Handle<UIImage> fillImage;
    TweenHandle countDownTween;
    float counter = 0;
};

}  // namespace hideout
