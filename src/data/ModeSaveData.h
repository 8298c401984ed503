#pragma once
// The saved record of one Survival mode, stored as compact JSON in field order:
// {"Unlock":true,"NumWin":0,"NumLose":0}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hideout {

struct ModeSaveData {
    bool Unlock = false;
    int32_t NumWin = 0;
    int32_t NumLose = 0;

    std::string ToJson() const;
    // None (with the reason) for text that is not JSON or not a record of this shape.
    static std::optional<ModeSaveData> FromJson(std::string_view text, std::string& error);
    // What a broken record still holds: each field of the right type (a negative count as 0), the
    // others as on a fresh install (`unlockByDefault`); text that is not a JSON object keeps only
    // an unlock it still shows ("Unlock":true).
    static ModeSaveData Salvage(std::string_view text, bool unlockByDefault);
    bool operator==(const ModeSaveData&) const = default;
};

}  // namespace hideout
