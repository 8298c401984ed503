#pragma once
// What a full-screen ad does to the game around it, apart from the ad itself:
//  - while one is up the game below does not advance: the world is suspended and its components
//    get OnApplicationPause(true), then (false) when it goes down, as on a phone;
//  - when the player comes back to the game (an application resume that is not the end of an ad),
//    a return ad may show: at most one per TimeBetweenRefocusShow seconds of wall-clock time, none
//    when return ads are off, and none when the player was away because of an ad (that only
//    clears the flag). The time of the last one persists as "LastTimeRefocusShow".
// The ad manager owns one, feeds it the network's FullScreenAdShowingChanged and its own
// OnApplicationPause, and says when the player leaves for an ad (an ad shown or clicked).
#include <functional>

#include "platform/core/DateTime.h"
#include "services/AdsRemoteSetting.h"

namespace hideout {

class World;

class AdReturnToGame {
public:
    static constexpr const char* LastTimeRefocusShowKey = "LastTimeRefocusShow";
    static constexpr const char* EmptyMarker = "O";

    // The world whose game it pauses and whose store and wall clock it uses; before any other call.
    void Attach(World& w) { world = &w; }
    // The last return ad's time from the store; none stored (or unreadable): a day ago.
    void LoadLastReturn();

    // The network's FullScreenAdShowingChanged.
    void OnFullScreenAdShowing(bool showing);
    bool IsGameSuspended() const { return suspended; }
    // Lets the game go on if an ad still holds it (the manager is going away).
    void Release();

    // An ad was shown or clicked: the next return to the game is not a real one.
    void LeaveForAd() { leftForAd = true; }
    bool IsAdsLeaveApp() const { return leftForAd; }

    // The application was paused or resumed. `showReturnAd` shows the return ad (app-open or
    // interstitial, the manager's choice); it is called only when the rules allow one.
    void OnApplicationPause(bool paused, const AdsRemoteSetting& tuning, const std::function<void()>& showReturnAd);

    const DateTime& LastTimeRefocusShow() const { return lastReturn; }

private:
    World* world = nullptr;
    DateTime lastReturn;
    bool leftForAd = false;
    bool suspended = false;
};

}  // namespace hideout
