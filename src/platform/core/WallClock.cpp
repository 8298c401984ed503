/*
 * Reads the time from the system or a simulation; simulating at unscaled second 100 makes second
 * 103.5 read start plus 3.5 seconds.
 */
#include "platform/core/WallClock.h"

#include "platform/core/FrameClock.h"

namespace hideout {

DateTime WallClock::Now() const {
    if (!simulated) return DateTime::SystemNow().AddSeconds(shift);
    return base.AddSeconds(frames->UnscaledTimeD() - baseUnscaled + shift);
}

void WallClock::Simulate(const DateTime& start) {
    simulated = true;
    base = start;
    baseUnscaled = frames->UnscaledTimeD();
    shift = 0;
}

}  // namespace hideout
