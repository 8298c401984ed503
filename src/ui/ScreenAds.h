#pragma once
// How screens ask for ads. A rewarded video answers once with whether it was watched to the end;
// an interstitial answers once when it is over (or was not shown). Without the ad service every
// video counts as watched and every interstitial is skipped, both at once. An answer that comes
// after its screen was destroyed is dropped; screens drop answers of an earlier opening
// themselves (they compare an opening number they keep).
#include <functional>
#include <string>

namespace hideout {

class Component;

class ScreenAds {
public:
    static void Rewarded(Component& owner, const std::string& location, std::function<void(bool completed)> done);
    static void Interstitial(Component& owner, const std::string& location, std::function<void()> done);
};

}  // namespace hideout
