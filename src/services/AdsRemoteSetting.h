#pragma once
// The ad tuning record: frequency rules, click limits and the banner. It travels as one JSON
// object, the remote value and the stored copy ("AdsSetting"):
//   {"IsUseAppOpenAd":false,"IsShowBanner":false,"IsBannerInStart":false,"BannerColor":0,
//    "MaxClickBanner":3,"IsRefocusShowAds":true,"TimeBetweenRefocusShow":5,
//    "TimeBetweenShowFull":20,"MaxClickFull":3,"MaxClickVideo":3}
// Keys are the field names, in this order; BannerColor is its integer value.
//
// Reading is forgiving where it can be and never crashes: a field left out takes the record's
// default quietly; a field of the wrong type (or a colour out of range) takes its default with an
// error line naming the source and the field; text that is not a JSON object gives no record at
// all (the caller keeps the tuning it has).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/storage/Json.h"

namespace hideout {

enum class BannerColor { Black = 0, NoColor = 1 };

// Black: opaque black (0, 0, 0, 1). NoColor: fully transparent (1, 1, 1, 0).
Color BannerBackground(BannerColor color);

struct AdsRemoteSetting {
    bool IsUseAppOpenAd = false;   // app-open ads at launch and on return, instead of interstitials on return
    bool IsShowBanner = false;     // the banner may be shown
    bool IsBannerInStart = false;  // show the banner as soon as the SDK is ready
    hideout::BannerColor BannerColor = hideout::BannerColor::Black;
    int32_t MaxClickBanner = 3;          // banner clicks after which it is hidden and no longer requested
    bool IsRefocusShowAds = true;        // an ad when the player comes back to the game
    int32_t TimeBetweenRefocusShow = 5;  // wall-clock seconds between two return ads
    int32_t TimeBetweenShowFull = 20;    // game seconds between two interstitials
    int32_t MaxClickFull = 3;            // interstitial clicks after which RequestFull loads none
    int32_t MaxClickVideo = 3;           // rewarded clicks after which RequestRewardBasedVideo loads none

    bool operator==(const AdsRemoteSetting&) const = default;

    OrderedJson ToJsonValue() const;
    // The compact JSON text, keys in field order.
    std::string ToJson() const;
    // `source` names the text in error lines ("remote test_android", "stored AdsSetting").
    static std::optional<AdsRemoteSetting> FromJson(std::string_view text, std::string_view source);
    static AdsRemoteSetting FromJsonValue(const OrderedJson& value, std::string_view source);
};

}  // namespace hideout
