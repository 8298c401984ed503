/*
 * Converts remote-configuration text to bool, integer or double at the moment it is read, and
 * server JSON to that text. The numeric readers trim first and then demand that the parser consume
 * everything left, so trailing characters make the result 0 instead of a partial number. Nothing
 * is cached and no error is reported.
 */
#include "platform/sdk/RemoteConfigValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace hideout {

namespace {

// The result is a view into the caller's text, so it is valid only as long as that text.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Only `a` is lowered, so `b` must already be lower case, as the words in kTrue are. Only ASCII
// letters are folded, whatever the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// Drops one leading '+'; false for "+-..." (one sign only).
bool StripPlus(std::string_view& s) {
    if (s.empty() || s.front() != '+') return true;
    s.remove_prefix(1);
    return s.empty() || s.front() != '-';
}

// A finite double from the whole of `s` (a leading '+' allowed), or none.
bool ParseFinite(std::string_view s, double& out) {
    // from_chars rejects a leading '+', hence the strip; a lone "+" leaves nothing and fails.
    if (!StripPlus(s) || s.empty()) return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so isfinite has to turn them away.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::string_view RemoteValueSourceName(RemoteValueSource source) {
    switch (source) {
        case RemoteValueSource::Static:
            return "static";
        case RemoteValueSource::Default:
            return "default";
        case RemoteValueSource::Remote:
            return "remote";
    }
    return "static";
}

bool RemoteConfigValue::AsBool() const {
    static constexpr std::array<std::string_view, 6> kTrue = {"true", "1", "t", "yes", "y", "on"};
    const std::string_view t = Trim(text);
    for (std::string_view word : kTrue)
        if (EqualsIgnoreCase(t, word)) return true;
    return false;
}

int64_t RemoteConfigValue::AsInt64() const {
    std::string_view t = Trim(text);
    if (!StripPlus(t) || t.empty()) return 0;
    int64_t whole = 0;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, whole);
    // Integers are tried first because a double cannot hold each one above 2^53: 9007199254740993
    // would come back as 9007199254740992. For "2.9" the parse stops at the dot, `ptr` is not
    // `end`, and the double path below gives 2.
    if (ptr == end && ec == std::errc()) return whole;
    if (ptr == end && ec == std::errc::result_out_of_range)
        return t.front() == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    double d = 0;
    if (!ParseFinite(t, d)) return 0;
    d = std::trunc(d);
    // 2^63 is exactly representable; anything at or beyond it is out of range.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // Casting an out-of-range double to int64_t is undefined, so both limits are handled before
    // the cast.
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

double RemoteConfigValue::AsDouble() const {
    double d = 0;
    // A failed parse may still have written infinity into `d`, so the failure case returns a
    // literal 0.0.
    return ParseFinite(Trim(text), d) ? d : 0.0;
}

std::string RemoteConfigValue::TextFromJson(const OrderedJson& value) {
    // Strings are taken out directly because dumping one would add quotes and escapes.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return DumpCompact(value);
}

}  // namespace hideout
