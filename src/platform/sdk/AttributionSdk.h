#pragma once
// The install-attribution SDK as the analytics service needs it: whether it is enabled, token
// events (the first open of an installation) and ad-revenue records.
#include <string>

namespace hideout {

struct AdRevenueRecord {
    // Who reports the revenue ("the mediation network's SDK").
    std::string Source;
    double Revenue = 0;
    std::string Currency = "USD";
    std::string Network;
    std::string AdUnit;
    std::string Placement;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // True once the SDK has started; events tracked before that are still kept and sent.
    virtual bool IsEnabled() const = 0;
    // An event known to the attribution service by its token. An empty token is refused.
    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace hideout
