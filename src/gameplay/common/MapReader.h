#pragma once
// Strict reading of a map file (assets/maps/<name>.json; the format is in docs/movement.md).
// Every problem is reported, not only the first: a line per problem naming the file and the field,
//     maps/sandbox.json: walls[3].height: must be above zero
//     maps/sandbox.json: boxes[0].heigth: unknown field
// and the map is refused when there is any. Unknown fields are errors (a misspelt field would
// otherwise be silently left at its default); every object may carry a free "note".
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/common/MapDescription.h"

namespace hideout {

class JsonReader;

// Top-level keys a game mode adds to the format (the Hunt house's rooms, a Survival map's gates),
// read by their owner: Read gets the document's root after the shared keys have been read and
// reports its problems with Fail on it, so they refuse the map like any other.
struct MapSections {
    std::vector<std::string> Keys;
    std::function<void(const JsonReader& root)> Read;
};

class MapReader {
public:
    // None when the text is not valid JSON or anything in it is wrong; the problems are logged as
    // error lines and, when `errors` is given, appended to it. Top-level keys outside the shared
    // format are refused unless `sections` owns them.
    static std::optional<MapDescription> Parse(std::string_view text, const std::string& source,
                                               std::vector<std::string>* errors = nullptr,
                                               const MapSections* sections = nullptr);
    // One point entry, [x, y, z] or {"position": [x, y, z], "yaw" or "rotation": ...}, for the
    // point lists of sections.
    static MapPoint ReadPoint(const JsonReader& r);
    // For sections: refuses (Fail) any member of the object `r` outside `allowed` ("note" is
    // always allowed); false when `r` is not an object.
    static bool CheckFields(const JsonReader& r, std::initializer_list<std::string_view> allowed);
};

}  // namespace hideout
