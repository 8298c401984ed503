#pragma once
// The ad manager's view of one ad format: where its ad stands now, and the one retry policy every
// full-screen format follows after a failed load.
//
//   Idle --request--> Loading --loaded--> Ready --show--> Showing --closed / display failed--> Idle
//                        |
//                        +--load failed--> WaitingToRetry --after the back-off--> Loading
//
// Every change of state is one log line: "Ads interstitial: Loading -> WaitingToRetry (retry 3 in
// 8 s)". The banner uses the same states (Ready: it has an ad; Showing: it is on screen) but no
// retries: its network refreshes it on a cycle of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/AdTypes.h"
#include "platform/storage/Json.h"

namespace hideout {

enum class AdSlotState { Idle, Loading, Ready, Showing, WaitingToRetry };

// "Idle", "Loading", "Ready", "Showing", "WaitingToRetry".
std::string_view AdSlotStateName(AdSlotState state);

// One bounded back-off for interstitials, rewarded videos and app-open ads alike: after the n-th
// load failure in a row the next load comes 2^n seconds of game time later, never more than
// 64 s (2, 4, 8, 16, 32, 64, 64, ...), for as long as loads fail; a loaded ad resets the count.
// A paused game (time scale 0) does not count towards the wait.
struct AdRetryPolicy {
    static constexpr double FirstDelaySeconds = 2;
    static constexpr double MaxDelaySeconds = 64;
    // The wait after `failures` failed loads in a row (1 or more).
    static double DelayAfter(int failures);
};

class AdLoadSlot {
public:
    explicit AdLoadSlot(AdFormat format) : format(format) {}

    AdFormat Format() const { return format; }
    AdSlotState State() const { return state; }
    // Failed loads in a row.
    int Failures() const { return failures; }
    // When the next try is due (game seconds), while WaitingToRetry.
    double RetryAt() const { return retryAt; }
    // The name the retry is scheduled under ("WaitLoadFull" for interstitials).
    const char* RetryCallName() const;

    // Moves to `to` and writes the transition line; no line when nothing changes.
    void Set(AdSlotState to, std::string_view why = {});
    // A load failed at game time `now`: counts it, waits to retry and returns the wait in seconds.
    double Failed(double now);
    // An ad arrived: ready, the failure count starts again.
    void Loaded();

    // {"state": "Ready", "failures": 0, "retryAt": null}
    OrderedJson ToJson() const;

private:
    AdFormat format;
    AdSlotState state = AdSlotState::Idle;
    int failures = 0;
    double retryAt = 0;
};

}  // namespace hideout
