#pragma once
// The content rules the game relies on, checked over loaded catalogues. Each problem names the
// file, the row and the field. The tests run this over the shipped data files, so a bad edit
// fails the build; at start-up the problems are written as error lines.
#include <string>
#include <vector>

#include "data/Catalogues.h"

namespace hideout {

class CatalogueValidator {
public:
    // Fixed by the screens and the Hunt rules.
    static constexpr int WheelSlots = 8;    // slot widgets on the lucky-spin wheel
    static constexpr int CalendarDays = 7;  // day widgets of the daily-gift calendar
    static constexpr int BabySkinRow = 26;  // the small hider skin of Hunt
    static constexpr int HuntBotsNeedingNames = 11;
    static constexpr int MinCollectorsFirstMatch = 8;  // the first match removes three

    // Every problem found; empty when the content is sound. All ten catalogues must be present.
    static std::vector<std::string> Validate(const Catalogues& c);

    // Keys the progress store and the services keep in the same store as the skin, box and mode
    // names, which therefore must differ from all of them.
    static const std::vector<std::string>& ReservedKeys();
};

}  // namespace hideout
