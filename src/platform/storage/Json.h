#pragma once
// JSON vocabulary of the game, on nlohmann/json. Stored records and catalogues use OrderedJson so
// a record's fields are written in the order they were set: {"Unlock":true,"NumWin":0,"NumLose":0}
// stays exactly that. Nothing here throws; failures come back as an empty optional plus a message.
// Typed reading of fields with defaults and named errors is JsonReader's job.
//
// Every JSON text from outside the game (data files, maps, screen templates, stored values, remote
// values, script values) is read through ParseJson, ParsePlainJson or ParseJsonOrLog, which give a
// new reader two protections for free:
//  - nesting deeper than JsonMaxDepth levels is refused as a parse error (nlohmann's writer,
//    copies and comparisons recurse once per level, so a few thousand levels would overflow the
//    stack wherever the value goes next);
//  - malformed UTF-8 is replaced by U+FFFD before parsing, with one error line naming the source,
//    so a stray Latin-1 byte costs one character instead of the whole document.
// Every JSON text the game writes goes through DumpCompact or DumpPretty, which never throw.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"

namespace hideout {

class Resources;

using OrderedJson = nlohmann::ordered_json;

// Levels of nesting a document may have; our deepest records use about 6.
inline constexpr int JsonMaxDepth = 64;

// Parses `text`; on failure none, and `error` says where: "<source>: line 3, column 5: ...".
// Comments are not allowed (stored files never have them). Deeper than JsonMaxDepth:
// "<source>: line 1, column 65: nested deeper than 64 levels". Time is linear in the text, also
// for objects of very many members; a repeated key keeps its first place and its last value.
std::optional<OrderedJson> ParseJson(std::string_view text, std::string& error, std::string_view source = "");
// The same into nlohmann::json (members sorted by key, found in log n), for readers that do not
// need the written order: screen templates, large objects such as remote configuration.
std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string& error, std::string_view source = "");
// For a reader that writes its own line naming the file: `source` names it in the UTF-8 repair
// line, and `error` is left without it ("line 3, column 5: ...").
std::optional<nlohmann::json> ParsePlainJsonOf(std::string_view text, std::string& error, std::string_view source);

// Members of the outermost object of `text` (0 when it is not an object), counted without
// building anything, so a reader can refuse a huge document before paying for it. Meant for text
// that is then parsed: on malformed text the count is only an estimate.
size_t CountTopLevelMembers(std::string_view text);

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
std::string DumpCompact(const nlohmann::json& value);
// Indented text for people (the QA tools), same rules otherwise.
std::string DumpPretty(const OrderedJson& value, int indent = 2);

// Adds a member to an object that does not hold `key` yet, without the search OrderedJson's
// operator[] makes (which turns building an object of n members into n² steps). `object` must
// be an object (or null, which becomes one).
void AppendNewMember(OrderedJson& object, std::string key, OrderedJson value);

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
