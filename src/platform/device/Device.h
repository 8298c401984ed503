#pragma once
// Device settings the game sets: whether the screen may sleep, the target frame rate and the
// product name (titles of notifications, the window title). The window applies them; headless
// runs only keep them, so tests and the state tree can read what the game asked for.
#include <string>

#include "platform/core/World.h"

namespace hideout {

enum class SleepTimeout { NeverSleep, SystemSetting };

class Device : public WorldService {
public:
    explicit Device(World&) {}

    SleepTimeout GetSleepTimeout() const { return sleepTimeout; }
    void SetSleepTimeout(SleepTimeout s) {
        sleepTimeout = s;
        ++changes;
    }
    // Frames per second the window aims for; 0 or less means no limit.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) {
        targetFrameRate = fps;
        ++changes;
    }
    const std::string& ProductName() const { return productName; }

    // Bumped by every change, so the window re-applies settings only when they moved.
    int ChangeCount() const { return changes; }

private:
    SleepTimeout sleepTimeout = SleepTimeout::NeverSleep;
    int targetFrameRate = 60;
    std::string productName = "Hideout";
    int changes = 0;
};

}  // namespace hideout
