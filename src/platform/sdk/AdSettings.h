#pragma once
// The ad settings file, assets/config/ads.json: the network's SDK key, one ad unit id per format
// and how the stand-in network behaves. Keys and ids never live in code.
//
//   {
//     "sdkKey": "...",
//     "adUnits": {"banner": "...", "interstitial": "...", "rewarded": "...", "app_open": "..."},
//     "localNetwork": {"fillRate": 1.0, "loadSeconds": 1.0, ..., "formats": {"rewarded": {...}}}
//   }
//
// sdkKey and the four ad units are required: a missing one stays empty (no ads of that kind) and
// is reported. Every "localNetwork" field is optional and falls back to LocalAdNetworkOptions'
// default. Each problem is an error line naming the file and the field:
// "ads.json: adUnits.rewarded: missing field".
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/LocalAdNetworkOptions.h"

namespace hideout {

class Resources;

struct AdSettings {
    // The resource name of the file under the asset folder.
    static constexpr const char* ResourceName = "config/ads.json";

    std::string SdkKey;
    std::string BannerUnitId, InterstitialUnitId, RewardedUnitId, AppOpenUnitId;
    LocalAdNetworkOptions LocalNetwork;

    const std::string& UnitId(AdFormat format) const;

    // Reads the file from the asset folder. A missing file or one that is not JSON gives the
    // defaults (no key, no ids: no ads at all) and an error.
    static AdSettings Load(const Resources& resources, std::vector<std::string>& errors);
    // `source` names the file in messages.
    static AdSettings Parse(std::string_view text, std::string_view source, std::vector<std::string>& errors);
};

}  // namespace hideout
