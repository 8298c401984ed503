/*
 * Hands the callback to the ad manager when there is one; otherwise calls it before returning, so
 * a caller must have its own state set before asking.
 */
#include "ui/shop/VideoOffer.h"

#include "services/AdManager.h"

namespace hideout {

void VideoOffer::Rewarded(const std::string& location, std::function<void(bool)> done) {
    if (AdManager::Ins)
        AdManager::Ins->ShowRewardedVideo(location, std::move(done));
    else if (done)
        done(true);
}

void VideoOffer::Interstitial(const std::string& location, std::function<void()> then) {
    if (AdManager::Ins)
        AdManager::Ins->ShowFull(location, std::move(then));
    else if (then)
        then();
}

}  // namespace hideout
