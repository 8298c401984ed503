/*
 * Converts a mode's progress record to and from JSON text. FromJson is strict and gives an error
 * if any field is absent or of the wrong type, whereas Salvage always returns a record, keeping
 * what it can read.
 */
#include "data/ModeSaveData.h"

#include <algorithm>
#include <utility>

#include "platform/storage/Json.h"

namespace hideout {

namespace {

// The range is tested before callers narrow to 32 bits, so 2147483648 is refused; so is 4.0, which
// is not an integer in JSON terms here.
bool IsCount(const OrderedJson& v) {
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

}  // namespace

std::string ModeSaveData::ToJson() const {
    OrderedJson j;
    j["Unlock"] = Unlock;
    j["NumWin"] = NumWin;
    j["NumLose"] = NumLose;
    return DumpCompact(j);
}

std::optional<ModeSaveData> ModeSaveData::FromJson(std::string_view text, std::string& error) {
    auto doc = ParseJson(text, error);
    if (!doc) return std::nullopt;
    const OrderedJson& j = *doc;
    if (!j.is_object() || !j.contains("Unlock") || !j["Unlock"].is_boolean() || !j.contains("NumWin") ||
        !IsCount(j["NumWin"]) || !j.contains("NumLose") || !IsCount(j["NumLose"])) {
        error = "expected {\"Unlock\":bool,\"NumWin\":int,\"NumLose\":int}";
        return std::nullopt;
    }
    return ModeSaveData{j["Unlock"].get<bool>(), j["NumWin"].get<int32_t>(), j["NumLose"].get<int32_t>()};
}

ModeSaveData ModeSaveData::Salvage(std::string_view text, bool unlockByDefault) {
    ModeSaveData record;
    record.Unlock = unlockByDefault;
    std::string error;
    const auto doc = ParseJson(text, error);
    if (!doc || !doc->is_object()) {
        // Text cut off midway no longer parses, but an unlock near its start can still be found.
        // The search expects the compact form without spaces.
        record.Unlock = unlockByDefault || text.find("\"Unlock\":true") != std::string_view::npos;
        return record;
    }
    const OrderedJson& j = *doc;
    // A readable flag overrides the default, even when it is false.
    if (const auto it = j.find("Unlock"); it != j.end() && it->is_boolean()) record.Unlock = it->get<bool>();
    // Each count is judged on its own: a bad one stays at its default, and -3 becomes 0.
    for (auto [name, count] : {std::pair{"NumWin", &record.NumWin}, std::pair{"NumLose", &record.NumLose}})
        if (const auto it = j.find(name); it != j.end() && IsCount(*it)) *count = std::max(0, it->get<int32_t>());
    return record;
}

}  // namespace hideout
