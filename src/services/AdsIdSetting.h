#pragma once
// The ad network's SDK key and ad unit ids in force. They come from assets/config/ads.json (read
// by the SDK module, Sdks::AdConfig()), never from code; an empty key means no ads at all.
#include <string>

#include "platform/sdk/AdSettings.h"

namespace hideout {

struct AdsIdSetting {
    std::string SDK_KEY_APPLOVIN;
    std::string BANNER_ID_APPLOVIN;
    std::string FULL_REWARD_ID_APPLOVIN;  // not used by any operation
    std::string FULL_ID_APPLOVIN;         // interstitial unit
    std::string REWARD_ID_APPLOVIN;       // rewarded unit
    std::string AOA_ID_APPLOVIN;          // app-open unit

    static AdsIdSetting From(const AdSettings& config) {
        AdsIdSetting s;
        s.SDK_KEY_APPLOVIN = config.SdkKey;
        s.BANNER_ID_APPLOVIN = config.BannerUnitId;
        s.FULL_ID_APPLOVIN = config.InterstitialUnitId;
        s.REWARD_ID_APPLOVIN = config.RewardedUnitId;
        s.AOA_ID_APPLOVIN = config.AppOpenUnitId;
        return s;
    }
};

}  // namespace hideout
