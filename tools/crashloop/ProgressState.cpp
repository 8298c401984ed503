/*
 * Turns a progress snapshot into one line of five numbers and back, and builds one from saved
 * keys. The fields are told apart by position alone, so ToLine and FromLine must keep the same
 * order.
 */
#include "ProgressState.h"

#include <sstream>

#include "data/DynamicDataManagerZuro.h"
#include "data/ModeSaveData.h"
#include "platform/storage/KeyValueStore.h"

namespace hideout {

std::string ProgressState::ToLine() const {
    return std::to_string(Coins) + " " + std::to_string(Gems) + " " + std::to_string(TotalWins) + " " +
           std::to_string(ModeWins) + " " + std::to_string(Skins);
}

std::optional<ProgressState> ProgressState::FromLine(const std::string& line) {
    std::istringstream in(line);
    ProgressState s;
    // A line with a missing or unreadable field gives nullopt, never a half-filled state.
    if (!(in >> s.Coins >> s.Gems >> s.TotalWins >> s.ModeWins >> s.Skins)) return std::nullopt;
    return s;
}

ProgressState ProgressState::Read(const KeyValueStore& store, const std::vector<std::string>& skinNames,
                                  const std::string& modeName) {
    ProgressState s;
    s.Coins = store.GetInt(DynamicDataManagerZuro::NumCoinKey, DynamicDataManagerZuro::DefaultCoins);
    s.Gems = store.GetInt(DynamicDataManagerZuro::NumGemKey, 0);
    s.TotalWins = store.GetInt(DynamicDataManagerZuro::TotalWinNumKey, 0);
    std::string error;
    if (auto record = ModeSaveData::FromJson(store.GetString(modeName, "{}"), error)) s.ModeWins = record->NumWin;
    // Skins has 32 bits, which caps the rows. Row 0 counts as unlocked by default: with no skin
    // keys saved the mask is 1, and unlocking row 3 makes it 9.
    for (size_t i = 0; i < skinNames.size() && i < 32; ++i)
        if (store.GetInt(skinNames[i], i == 0 ? 1 : 0) > 0) s.Skins |= 1u << i;
    return s;
}

}  // namespace hideout
