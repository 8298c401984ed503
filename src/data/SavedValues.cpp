/*
 * Reads saved values and repairs them in the store on the way, so a read here can also write.
 * Count and Choice both go through Checked, handing it their own test and replacement;
 * StoredNumber tells it what the key really holds. Text takes a separate path that repairs only
 * the bytes.
 */
#include "data/SavedValues.h"

#include <charconv>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/storage/KeyValueStore.h"

namespace hideout {

namespace {

// The stored whole number, also from text that holds one; none (with how it was stored in
// `shown`) for anything else.
std::optional<int64_t> StoredNumber(const KeyValueStore& store, std::string_view key, std::string& shown) {
    // The key must exist, since the type is dereferenced unchecked; Checked returns the default
    // for a missing key before calling this.
    switch (*store.TypeOf(key)) {
        case StoreValueType::Int:
            return store.GetInt(key);
        case StoreValueType::Float:
            shown = "a float (" + std::to_string(store.GetFloat(key)) + ")";
            return std::nullopt;
        case StoreValueType::String: {
            const std::string text = store.GetString(key);
            shown = "text ('" + text.substr(0, 40) + "')";
            int64_t v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be consumed: "1500" gives 1500, while "1500 " and "12a" give
            // none, as does a number past 64 bits.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return v;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Reads `key` and checks it with `fits`; a replacement from `replace` is logged and written back.
template <class Fits, class Replace>
int32_t Checked(KeyValueStore& store, std::string_view key, int32_t defaultValue, std::string_view range, Fits fits,
                Replace replace) {
    if (!store.TypeOf(key)) return defaultValue;
    std::string shown;
    const auto number = StoredNumber(store, key, shown);
    const bool isInt = store.TypeOf(key) == StoreValueType::Int;
    // The 32-bit range is tested before the cast; otherwise 4294967296 would narrow to 0 and pass
    // as a valid count.
    if (number && *number >= INT32_MIN && *number <= INT32_MAX && fits(static_cast<int32_t>(*number))) {
        if (isInt) return static_cast<int32_t>(*number);
        // Text holding a fitting number: kept, stored as the number it is.
        Log::Error("Saved \"{}\" is {}, not a whole number; keeping {}", key, shown, *number);
        store.SetInt(key, static_cast<int32_t>(*number));
        return static_cast<int32_t>(*number);
    }
    const int32_t fixed = replace(number);
    // `shown` is empty only when the value was stored as an Int, and then `number` is present.
    if (shown.empty()) shown = std::to_string(*number);
    Log::Error("Saved \"{}\" is {}, not {}; using {}", key, shown, range, fixed);
    store.SetInt(key, fixed);
    return fixed;
}

}  // namespace

int32_t SavedValues::Count(KeyValueStore& store, std::string_view key, int32_t defaultValue) {
    // A negative number becomes 0, whether stored as a number or as text; 3000000000 or "abc"
    // becomes defaultValue.
    return Checked(
        store, key, defaultValue, "0 or more", [](int32_t v) { return v >= 0; },
        [&](std::optional<int64_t> n) { return n && *n < 0 ? 0 : defaultValue; });
}

int32_t SavedValues::Choice(KeyValueStore& store, std::string_view key, int32_t defaultValue, int32_t lo, int32_t hi,
                            std::string_view what) {
    const std::string range = std::string(what) + " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    // The default is used without being tested itself, so callers must pass one within lo..hi.
    return Checked(
        store, key, defaultValue, range, [&](int32_t v) { return v >= lo && v <= hi; },
        [&](std::optional<int64_t>) { return defaultValue; });
}

std::string SavedValues::Text(KeyValueStore& store, std::string_view key, std::string_view defaultValue) {
    // A missing key has no type and so compares unequal, which gives the default here.
    if (store.TypeOf(key) != StoreValueType::String) return std::string(defaultValue);
    const std::string text = store.GetString(key, defaultValue);
    size_t replaced = 0;
    std::string repaired = RepairUtf8(text, &replaced);
    // Text that needed no repair is returned without a write.
    if (replaced > 0) {
        Log::Error("Saved \"{}\" is not valid UTF-8 text; {} malformed sequence{} replaced with U+FFFD", key, replaced,
                   replaced == 1 ? "" : "s");
        store.SetString(key, repaired);
    }
    return repaired;
}

}  // namespace hideout
