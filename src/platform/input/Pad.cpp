/*
 * Converts between pad buttons and their script names through one table indexed by the enum value.
 */
#include "platform/input/Pad.h"

#include <array>
#include <cctype>

namespace hideout {

namespace {
// Must keep the order of the PadButton enum, since position alone links the two.
constexpr std::array<std::string_view, PadButtonCount> kNames = {
    "south",      "east",         "west",          "north",  "back",     "guide",    "start",    "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpadup", "dpaddown", "dpadleft", "dpadright"};

// Only a is lowered, so b has to be lower-case already, as the table's names are.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}
}  // namespace

std::string_view PadButtonName(PadButton button) {
    const int i = static_cast<int>(button);
    // An out-of-range button gives an empty name.
    return i >= 0 && i < PadButtonCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (int i = 0; i < PadButtonCount; ++i)
        if (SameIgnoringCase(name, kNames[static_cast<size_t>(i)])) return static_cast<PadButton>(i);
    return std::nullopt;
}

}  // namespace hideout
