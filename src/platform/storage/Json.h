#pragma once
// JSON vocabulary of the game, on nlohmann/json. Stored records and catalogues use OrderedJson so
// a record's fields are written in the order they were set: {"Unlock":true,"NumWin":0,"NumLose":0}
// stays exactly that. Nothing here throws; failures come back as an empty optional plus a message.
// Typed reading of fields with defaults and named errors is JsonReader's job.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"

namespace hideout {

class Resources;

using OrderedJson = nlohmann::ordered_json;

// Parses `text`; on failure none, and `error` says where: "<source>: line 3, column 5: ...".
// Comments are not allowed (stored files never have them).
std::optional<OrderedJson> ParseJson(std::string_view text, std::string& error, std::string_view source = "");

enum class JsonShape { Any, Object, Array };

// The first step every load site shares: parse `text`, check the document's shape, and on failure
// write one error line, add it to `errors` (when given) and give none. `what` names the document
// for people; the line reads
//   "<source>: <what> is not valid JSON: line 1, column 2: ..."   (what empty: "<source>: line 1, ...")
//   "<source>: <what> is not a JSON object" / "... is not a JSON list"
std::optional<OrderedJson> ParseJsonOrLog(std::string_view text, std::string_view source, std::string_view what = {},
                                          JsonShape shape = JsonShape::Any, std::vector<std::string>* errors = nullptr);

// Compact text without spaces. Strings holding invalid UTF-8 get U+FFFD instead of an exception.
std::string DumpCompact(const OrderedJson& value);
// Indented text for people (the QA tools), same rules otherwise.
std::string DumpPretty(const OrderedJson& value, int indent = 2);

// A float as a JSON number that prints as the float's shortest text: 0.1f gives 0.1, not
// 0.10000000149011612. Reads back to the same float.
OrderedJson FloatToJson(float value);
// {"x":..,"y":..,"z":..}
OrderedJson Vector3ToJson(const Vector3& v);
// {"r":..,"g":..,"b":..,"a":..}
OrderedJson ColorToJson(const Color& c);
// Accepts {"x","y","z"} or [x,y,z], all numbers. On failure none and, if given, `error` says why.
std::optional<Vector3> Vector3FromJson(const OrderedJson& value, std::string* error = nullptr);
// Accepts [r,g,b,a] or {"r","g","b","a"}, all numbers; alpha may be left out (1).
std::optional<Color> ColorFromJson(const OrderedJson& value, std::string* error = nullptr);

// Loads and parses a data file by resource name ("data/SkinDatabase"). On failure none, an error
// line in the log, and the same message in `error`.
std::optional<OrderedJson> LoadJsonResource(const Resources& resources, const std::string& name, std::string& error);

}  // namespace hideout
