#pragma once
// The part of the player's progress the crash loop follows: the totals, the wins and one mode's
// record (written together by a win), and which skins are unlocked. Read from the store the way
// the game saves it, and written on a report line as numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hideout {

class KeyValueStore;

struct ProgressState {
    int32_t Coins = 0, Gems = 0, TotalWins = 0, ModeWins = 0;
    uint32_t Skins = 0;  // bit i: skin row i unlocked

    bool operator==(const ProgressState&) const = default;
    std::string ToLine() const;
    static std::optional<ProgressState> FromLine(const std::string& line);
    // What the store holds now (missing keys as a fresh install has them).
    static ProgressState Read(const KeyValueStore& store, const std::vector<std::string>& skinNames,
                              const std::string& modeName);
};

}  // namespace hideout
