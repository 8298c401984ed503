#pragma once
// One entry of remote configuration's typed table: a remote key, how its value is read, and the
// value as text (the default before the fetch, the fetched value converted to text after it).
#include <string>
#include <string_view>

namespace hideout {

enum class RemoteConfigDataType { Bool = 0, Int = 1, Float = 2, String = 3 };

// "Bool", "Int", "Float", "String"; "Unknown" for any other value.
std::string_view RemoteConfigDataTypeName(RemoteConfigDataType type);

struct RemoteConfigData {
    std::string Key;
    RemoteConfigDataType DataType = RemoteConfigDataType::String;
    std::string Data;
};

}  // namespace hideout
