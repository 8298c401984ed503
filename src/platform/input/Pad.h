#pragma once
// The game pad as the game sees it: buttons by position (the bottom face button is South on every
// brand of pad) and axes. Sticks read -1..1 with x to the right and y up; triggers read 0..1.
// Every connected pad feeds the same state, so a second pad simply helps the first.
#include <optional>
#include <string_view>

namespace hideout {

// clang-format off
enum class PadButton {
    South, East, West, North,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
// clang-format on

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int PadButtonCount = static_cast<int>(PadButton::Count);
inline constexpr int PadAxisCount = static_cast<int>(PadAxis::Count);

// Lower-case names: "south", "east", "west", "north", "back", "guide", "start", "leftstick",
// "rightstick", "leftshoulder", "rightshoulder", "dpadup", "dpaddown", "dpadleft", "dpadright".
std::string_view PadButtonName(PadButton button);
// The button with that name (case does not matter), or none.
std::optional<PadButton> PadButtonFromName(std::string_view name);

}  // namespace hideout
