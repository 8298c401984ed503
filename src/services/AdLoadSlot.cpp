/*
 * Tracks where one ad format stands and how long it waits after failed loads. Failed counts the
 * failure, takes the delay from AdRetryPolicy and moves the slot through Set, which logs the
 * change; Loaded clears the count. The slot schedules nothing itself: the caller uses the returned
 * delay and RetryCallName.
 */
#include "services/AdLoadSlot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace hideout {

std::string_view AdSlotStateName(AdSlotState state) {
    switch (state) {
        case AdSlotState::Idle:
            return "Idle";
        case AdSlotState::Loading:
            return "Loading";
        case AdSlotState::Ready:
            return "Ready";
        case AdSlotState::Showing:
            return "Showing";
        case AdSlotState::WaitingToRetry:
            return "WaitingToRetry";
    }
    return "Idle";
}

double AdRetryPolicy::DelayAfter(int failures) {
    // 2^n grows past the cap at n = 7; clamp the exponent first so it never overflows.
    const int n = std::clamp(failures, 1, 7);
    // Three failures give 2 * 2^2 = 8 s; from the seventh on, 2 * 2^6 = 128 is cut to 64 s.
    return std::min(MaxDelaySeconds, FirstDelaySeconds * std::ldexp(1.0, n - 1));
}

const char* AdLoadSlot::RetryCallName() const {
    switch (format) {
        case AdFormat::Interstitial:
            return "WaitLoadFull";
        case AdFormat::Rewarded:
            return "WaitLoadRewarded";
        case AdFormat::AppOpen:
            return "WaitLoadAppOpen";
        case AdFormat::Banner:
            break;
    }
    return "WaitLoadBanner";
}

void AdLoadSlot::Set(AdSlotState to, std::string_view why) {
    if (to == state) return;
    if (why.empty())
        Log::Info("Ads {}: {} -> {}", AdFormatName(format), AdSlotStateName(state), AdSlotStateName(to));
    else
        Log::Info("Ads {}: {} -> {} ({})", AdFormatName(format), AdSlotStateName(state), AdSlotStateName(to), why);
    // Assigned after the log line, which still needs the old state.
    state = to;
}

double AdLoadSlot::Failed(double now) {
    // Counted before the delay is worked out, so the first failure asks for DelayAfter(1), 2 s.
    ++failures;
    const double delay = AdRetryPolicy::DelayAfter(failures);
    retryAt = now + delay;
    Set(AdSlotState::WaitingToRetry, fmt::format("retry {} in {} s", failures, delay));
    return delay;
}

void AdLoadSlot::Loaded() {
    failures = 0;
    Set(AdSlotState::Ready);
}

OrderedJson AdLoadSlot::ToJson() const {
    OrderedJson j;
    j["state"] = std::string(AdSlotStateName(state));
    j["failures"] = failures;
    // retryAt keeps its old value once the wait is over, so it is written only while it means
    // something.
    j["retryAt"] = state == AdSlotState::WaitingToRetry ? OrderedJson(retryAt) : OrderedJson(nullptr);
    return j;
}

}  // namespace hideout
