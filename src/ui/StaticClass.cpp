/*
 * Classifies the screen by its aspect, keeps the rating flag and formats the match clock.
 */
#include "ui/StaticClass.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

// Checks the limits upwards, so each test relies on the earlier ones having failed. 1920 x 1080 is
// about 1.778, past the 1.775 limit, hence Normal; 1.6 is Tablet. In portrait 1080 x 1920 is
// 0.5625, hence Normal, and a square screen falls through to Tablet.
DeviceType StaticClass::GetDeviceType(float a) {
    if (a > 1.f) {
        if (a < 1.3333334f) return DeviceType::Normal;
        if (a < 1.775f) return DeviceType::Tablet;
        if (a < 2.f) return DeviceType::Normal;
        return DeviceType::Long;
    }
    if (a <= 0.5f) return DeviceType::Long;
    if (a <= 0.5633803f) return DeviceType::Normal;
    return DeviceType::Tablet;
}

DeviceType StaticClass::GetCurDeviceType() {
    World* world = World::Current();
    if (!world) {
        Log::Error("StaticClass::GetCurDeviceType: no world, so no screen");
        return DeviceType::Normal;
    }
    const Screen& s = world->Service<Screen>();
    // Both sides are cast first, since an integer division would turn 1920 / 1080 into 1.
    return GetDeviceType(static_cast<float>(s.Width()) / static_cast<float>(s.Height()));
}

void StaticClass::RateApp(World& world) {
    // The store decides whether its prompt appears; asking again later would not show it either.
    Log::Info("RateApp");
    world.Service<Sdks>().Review().RequestReview();
    world.Service<PlayerPrefs>().Store().SetInt(RATE, 1);
}

bool StaticClass::IsRated(World& world) { return world.Service<PlayerPrefs>().Store().GetInt(RATE, 0) == 1; }

std::string StaticClass::ShowTimeString(int s) {
    s = std::max(0, s);
    const int minutes = s / 60, seconds = s % 60;
    // Minutes are not capped: 6000 s reads "100:00".
    return (s < 600 ? "0" : "") + std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

}  // namespace hideout
