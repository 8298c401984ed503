#pragma once
// The ad network's SDK key and ad unit ids in force. They come from assets/config/ads.json (read
// by the SDK module, Sdks::AdConfig()), never from code; an empty key means no ads at all.
#include <string>

#include "platform/sdk/AdSettings.h"

namespace hideout {

struct AdsIdSetting {
    std::string SDK_KEY;
    std::string BANNER_ID;
    std::string FULL_REWARD_ID;  // not used by any operation
    std::string FULL_ID;         // interstitial unit
    std::string REWARD_ID;       // rewarded unit
    std::string AOA_ID;          // app-open unit

    static AdsIdSetting From(const AdSettings& config) {
        AdsIdSetting s;
        s.SDK_KEY = config.SdkKey;
        s.BANNER_ID = config.BannerUnitId;
        s.FULL_ID = config.InterstitialUnitId;
        s.REWARD_ID = config.RewardedUnitId;
        s.AOA_ID = config.AppOpenUnitId;
        return s;
    }
};

}  // namespace hideout
