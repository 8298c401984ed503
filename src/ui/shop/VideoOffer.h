#pragma once
// How the shop's screens ask for ads: through the ad manager when there is one; without it a
// rewarded video pays at once and an interstitial is skipped, as the game does everywhere.
#include <functional>
#include <string>

namespace hideout {

class VideoOffer {
public:
    // `done(true)` once the video was watched to its end, `done(false)` otherwise.
    static void Rewarded(const std::string& location, std::function<void(bool)> done);
    // An interstitial if the ad rules allow one; `then` runs once either way.
    static void Interstitial(const std::string& location, std::function<void()> then);
};

}  // namespace hideout
