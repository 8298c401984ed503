#pragma once
// One remote-configuration value. Values travel as text, whatever their type on the server, and
// are converted when read, the way remote-configuration SDKs do:
//
//   AsBool    surrounding spaces ignored, any case: "true" "1" "t" "yes" "y" "on" are true;
//             anything else ("false", "0", "", "maybe") is false
//   AsInt64   "42", "-7", "+3" exactly (beyond the 64-bit range: the nearest limit); a finite
//             decimal such as "2.9" or "1e3" is cut toward zero (2, 1000); anything else is 0
//   AsDouble  a finite decimal ("2.5", "-1e-3", "+4"); anything else, "nan" and "inf" too, is 0
//   AsString  the text exactly as it is
//
// A server JSON value becomes text as: a string itself; true/false "true"/"false"; a number its
// shortest JSON text (30, 2.5); an object or array its compact JSON; null the empty text.
// Source: Remote (activated from a fetch), Default (from the defaults) or Static (neither: the
// empty text, so false, 0, 0.0 and "").
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/Json.h"

namespace hideout {

enum class RemoteValueSource { Static, Default, Remote };
// "static", "default", "remote"
std::string_view RemoteValueSourceName(RemoteValueSource source);

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteValueSource source) : text(std::move(text)), source(source) {}

    RemoteValueSource Source() const { return source; }
    bool AsBool() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    const std::string& AsString() const { return text; }

    // The text a server JSON value travels as.
    static std::string TextFromJson(const OrderedJson& value);

private:
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;
};

}  // namespace hideout
