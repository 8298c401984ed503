/*
 * Wraps each caller's callback together with a handle to the asking component and hands it to the
 * ad service.
 */
#include "ui/ScreenAds.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "services/AdManager.h"

namespace hideout {

void ScreenAds::Rewarded(Component& owner, const std::string& location, std::function<void(bool)> done) {
    AdManager* ads = AdManager::Ins;
    if (!ads) {
        if (done) done(true);
        return;
    }
    // The handle is tested when the answer arrives, not at the request, so a plain reference would
    // not do here.
    ads->ShowRewardedVideo(location, [self = Handle<Component>(&owner), done = std::move(done)](bool completed) {
        if (self && done) done(completed);
    });
}

void ScreenAds::Interstitial(Component& owner, const std::string& location, std::function<void()> done) {
    AdManager* ads = AdManager::Ins;
    if (!ads) {
        if (done) done();
        return;
    }
    ads->ShowFull(location, [self = Handle<Component>(&owner), done = std::move(done)] {
        if (self && done) done();
    });
}

}  // namespace hideout
