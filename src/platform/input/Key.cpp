/*
 * Converts between keys and their script names through one table indexed by the enum value.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace hideout {

namespace {
// Must follow the order of the Key enum exactly: an entry out of place silently renames keys. A
// missing one leaves an empty name at the end.
constexpr std::array<std::string_view, KeyCount> kNames = {
    "space", "escape", "enter", "backspace", "tab", "up", "down", "left", "right", "a",   "b",   "c",   "d", "e", "f",
    "g",     "h",      "i",     "j",         "k",   "l",  "m",    "n",    "o",     "p",   "q",   "r",   "s", "t", "u",
    "v",     "w",      "x",     "y",         "z",   "0",  "1",    "2",    "3",     "4",   "5",   "6",   "7", "8", "9",
    "f1",    "f2",     "f3",    "f4",        "f5",  "f6", "f7",   "f8",   "f9",    "f10", "f11", "f12",
};
}  // namespace

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    if (i < 0 || i >= KeyCount) return "unknown";
    return kNames[static_cast<size_t>(i)];
}

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < KeyCount; ++i)
        if (kNames[static_cast<size_t>(i)] == lower) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace hideout
