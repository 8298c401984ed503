#include "services/AdReturnToGame.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

void AdReturnToGame::LoadLastReturn() {
    KeyValueStore& store = world->Service<PlayerPrefs>().Store();
    const std::string stored = store.GetString(LastTimeRefocusShowKey, EmptyMarker);
    lastReturn = world->GetWallClock().Now().AddDays(-1);
    if (stored == EmptyMarker) return;
    if (auto t = DateTime::ParseRoundTrip(stored))
        lastReturn = *t;
    else
        Log::Error("Stored LastTimeRefocusShow is not a date-time ('{}'); taking a day ago", stored);
}

void AdReturnToGame::OnFullScreenAdShowing(bool showing) {
    if (showing == suspended) return;
    suspended = showing;
    Log::Info(showing ? "Full-screen ad up: the game is paused below it" : "Full-screen ad closed: the game goes on");
    world->SetSuspended(showing);
    world->SetApplicationPause(showing);
}

void AdReturnToGame::Release() {
    if (!suspended) return;
    // Never leave the game frozen behind an ad nobody manages any more.
    suspended = false;
    world->SetSuspended(false);
    world->SetApplicationPause(false);
}

void AdReturnToGame::OnApplicationPause(bool paused, const AdsRemoteSetting& tuning,
                                        const std::function<void()>& showReturnAd) {
    if (!tuning.IsRefocusShowAds) return;
    // Only a resume counts; a resume while an ad still covers the game (the window shown again
    // during it) is no return.
    if (paused || suspended) return;
    const DateTime now = world->GetWallClock().Now();
    if (now.SecondsSince(lastReturn) < tuning.TimeBetweenRefocusShow) return;
    if (leftForAd) {
        // The player was away because of an ad: not a real return.
        leftForAd = false;
        return;
    }
    showReturnAd();
    lastReturn = now;
    world->Service<PlayerPrefs>().Store().SetString(LastTimeRefocusShowKey, now.ToRoundTrip());
}

}  // namespace hideout
