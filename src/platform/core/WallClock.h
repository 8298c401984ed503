#pragma once
// The device's wall clock (local date-time now). Every wall-clock read of the game (daily gift,
// spins, ad frequency) goes through here so tests and the automation driver can move it.
//
// Real mode reads the system clock. Simulated mode (headless runs) starts at a base date-time and
// runs with the world's unscaled time, so seeded runs see the same dates every time. Both modes
// add a shift that `clock +2h` and tests change.
#include "platform/core/DateTime.h"

namespace hideout {

class FrameClock;

class WallClock {
public:
    explicit WallClock(const FrameClock& frameClock) : frames(&frameClock) {}

    DateTime Now() const;
    // Moves the clock by `seconds` (negative goes back).
    void Shift(double seconds) { shift += seconds; }
    double ShiftSeconds() const { return shift; }
    // Switches to simulated time: from now on Now() reads `start` plus the unscaled time that
    // passes from this moment on.
    void Simulate(const DateTime& start);
    bool IsSimulated() const { return simulated; }

private:
    const FrameClock* frames;
    bool simulated = false;
    DateTime base;
    double baseUnscaled = 0;
    double shift = 0;
};

}  // namespace hideout
