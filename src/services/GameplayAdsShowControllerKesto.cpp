/*
 * Enabling the widget reads a number of seconds from the remote table and starts a linear tween
 * that runs the counter from that total down to 0. Each tween step goes through Show, which turns
 * the counter into the bar's fill and the label's whole seconds. Completion requests the ad and
 * deactivates the object, whereas disabling kills the tween first, so the request is not made.
 * Enabling again starts from the full total and does not resume.
 */
#include "services/GameplayAdsShowControllerKesto.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "services/AdLocation.h"
#include "services/AdManager.h"
#include "services/RemoteConfigManager.h"

namespace hideout {

void GameplayAdsShowControllerKesto::SetFillImage(UIImage* image) { fillImage = image; }

void GameplayAdsShowControllerKesto::Awake() {
    // References set beforehand win; the search by name only fills the gaps.
    if (!fillImage) fillImage = FindElement<UIImage>("Fill");
    if (!AdsCountDownText) AdsCountDownText = FindElement<UIText>("CountDownText");
}

std::string GameplayAdsShowControllerKesto::CountDownLabel(int seconds) {
    return "Ads in " + std::to_string(seconds) + " seconds";
}

int GameplayAdsShowControllerKesto::RoundHalfEven(float value) {
    // Widening a float to double is exact, so the test for a rest of exactly 0.5 is reliable. An
    // odd floor goes up and an even one stays, below zero too: -1.5 has floor -2 and gives -2.
    const double floor = std::floor(static_cast<double>(value));
    const double rest = static_cast<double>(value) - floor;
    double r = floor;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) r += 1.0;
    return static_cast<int>(r);
}

std::optional<int> GameplayAdsShowControllerKesto::ParseSeconds(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Checked by hand because from_chars alone would accept a leading minus and stop quietly at
    // trailing text such as "30s".
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Too many digits for an int is reported through ec and gives none. Zero is refused as well,
    // which keeps the division by total in Show valid.
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return std::nullopt;
    return v;
}

void GameplayAdsShowControllerKesto::Show(float value, int total) {
    // The bar grows as the count falls: with a total of 30 and 12 seconds left it is (30 - 12) /
    // 30 = 0.6.
    if (UIImage* fill = fillImage.Get()) fill->SetFillAmount((static_cast<float>(total) - value) / total);
    if (UIText* text = AdsCountDownText.Get()) text->Text = CountDownLabel(RoundHalfEven(value));
}

void GameplayAdsShowControllerKesto::OnEnable() {
    // Stops an earlier count before the checks, so two tweens never write the same counter and a
    // failed start leaves none running.
    countDownTween.Kill();
    const RemoteConfigManager* remote = RemoteConfigManager::Ins;
    if (!remote || remote->RemoteData.empty()) {
        Log::Error("Ad countdown: the remote table has no entry 0; no countdown");
        return;
    }
    const std::string& entry = remote->RemoteData.front().Data;
    const std::optional<int> seconds = ParseSeconds(entry);
    if (!seconds) {
        Log::Error("Ad countdown: table entry 0 ('" + entry +
                   "') is not a positive whole number of seconds; no countdown");
        return;
    }
    const int total = *seconds;
    counter = static_cast<float>(total);
    if (UIImage* fill = fillImage.Get()) fill->SetFillAmount(1.f);
    if (UIText* text = AdsCountDownText.Get()) text->Text = CountDownLabel(total);
    // The total is captured by value, as the setter outlives this call.
    countDownTween = TweenManager::Of(GetWorld())
                         .To([this] { return counter; },
                             [this, total](float v) {
                                 counter = v;
                                 Show(v, total);
                             },
                             0.f, static_cast<float>(total))
                         .SetEase(Ease::Linear)
                         .SetTarget(*this)
                         .OnComplete([this] {
                             // The ad is requested before the object is deactivated; without an ad
                             // manager the widget still hides.
                             if (AdManager::Ins) AdManager::Ins->ShowFull(AdLocation::Gameplay, {});
                             GetGameObject().SetActive(false);
                         });
}

void GameplayAdsShowControllerKesto::OnDisable() { countDownTween.Kill(); }

}  // namespace hideout
