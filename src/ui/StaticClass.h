#pragma once
// Small platform helpers of the game. GetCurDeviceType classifies the screen by its aspect
// (width / height of the main camera, which is the screen's):
//   landscape (a > 1):  a < 4/3 Normal;  4/3 <= a < 1.775 Tablet;  1.775 <= a < 2 Normal;  a >= 2 Long
//   portrait (a <= 1):  a <= 0.5 Long;  0.5 < a <= 0.5633803 Normal;  a > 0.5633803 Tablet
// The limits are single-precision values (1.3333334, 1.775, 2, 0.5, 0.5633803).
//
// RateApp asks the store for its review prompt and remembers that the player agreed to rate:
// "IsRate" = 1 in the key-value store, whether or not the store shows the prompt, so the rating
// screen is not offered again (the Survival match controller offers it every fourth win while
// "IsRate" is 0; IsRated tells it).
#include <string>

#include "data/GameEnums.h"

namespace hideout {

class World;

class StaticClass {
public:
    static constexpr const char* RATE = "IsRate";

    static void RateApp(World& world);
    static bool IsRated(World& world);

    // The screen of the current world (Normal, with an error line, when there is no world).
    static DeviceType GetCurDeviceType();
    static DeviceType GetDeviceType(float aspect);
    // A match clock, "mm:ss": minutes with a leading 0 below 600 s, seconds with one below 10
    // (75 -> "01:15", 600 -> "10:00"); below 0 reads 00:00.
    static std::string ShowTimeString(int seconds);
};

}  // namespace hideout
