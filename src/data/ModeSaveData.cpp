#include "data/ModeSaveData.h"

#include "platform/storage/Json.h"

namespace hideout {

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
    auto isCount = [](const OrderedJson& v) {
        return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    };
    if (!j.is_object() || !j.contains("Unlock") || !j["Unlock"].is_boolean() || !j.contains("NumWin") ||
        !isCount(j["NumWin"]) || !j.contains("NumLose") || !isCount(j["NumLose"])) {
        error = "expected {\"Unlock\":bool,\"NumWin\":int,\"NumLose\":int}";
        return std::nullopt;
    }
    return ModeSaveData{j["Unlock"].get<bool>(), j["NumWin"].get<int32_t>(), j["NumLose"].get<int32_t>()};
}

}  // namespace hideout
