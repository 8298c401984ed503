/*
 * Runs a one-time delayed initialisation and reports it as JSON: Initialize schedules it on the
 * dispatcher, whose callback stores the finish time that IsInitialized tests.
 */
#include "platform/sdk/LocalSocialSdk.h"

#include "platform/core/Log.h"

namespace hideout {

LocalSocialSdk::LocalSocialSdk(World& w, LocalSocialOptions o) : world(w), options(o), dispatcher(w) {}

void LocalSocialSdk::Initialize() {
    ++calls;
    if (started) return;
    // Set here, not in the callback, so a call made during the InitSeconds wait is counted but
    // schedules nothing more.
    started = true;
    Log::Info("Social SDK: initialising");
    dispatcher.Run(
        options.InitSeconds, [] {},
        [this] {
            initializedAt = world.GetWallClock().Now().ToRoundTrip();
            Log::Info("Social SDK: initialised at " + *initializedAt);
        });
}

OrderedJson LocalSocialSdk::StateJson() const {
    OrderedJson j;
    j["initialized"] = IsInitialized();
    j["initializedAt"] = initializedAt ? OrderedJson(*initializedAt) : OrderedJson(nullptr);
    j["initializeCalls"] = calls;
    return j;
}

}  // namespace hideout
