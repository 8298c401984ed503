#pragma once
// Whole numbers and texts of the saved progress, read back into their range. The store may hold
// anything: a file edited by hand, a value of an older version, a bad write. A value out of range
// or of another type is an error line naming the key; the value put in its place is written back,
// so the next start reads it clean.
//
//   Count   0 or more (coins, gems, wins, steps): a negative one becomes 0
//   Choice  one of lo..hi (a preset, a flag, a calendar day): anything else becomes the default
//   both    text holding a whole number ("1500") counts as that number; other text, a float or a
//           number past 32 bits is replaced as out of range
// A key that is missing gives the default quietly and nothing is written.
#include <cstdint>
#include <string>
#include <string_view>

namespace hideout {

class KeyValueStore;

class SavedValues {
public:
    static int32_t Count(KeyValueStore& store, std::string_view key, int32_t defaultValue);
    static int32_t Choice(KeyValueStore& store, std::string_view key, int32_t defaultValue, int32_t lo, int32_t hi,
                          std::string_view what);
    // A text, with malformed UTF-8 repaired (and written back).
    static std::string Text(KeyValueStore& store, std::string_view key, std::string_view defaultValue);
};

}  // namespace hideout
