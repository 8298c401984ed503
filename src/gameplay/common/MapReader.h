#pragma once
// Strict reading of a map file (assets/maps/<name>.json; the format is in docs/movement.md).
// Every problem is reported, not only the first: a line per problem naming the file and the field,
//     maps/sandbox.json: walls[3].height: must be above zero
//     maps/sandbox.json: boxes[0].heigth: unknown field
// and the map is refused when there is any. Unknown fields are errors (a misspelt field would
// otherwise be silently left at its default); every object may carry a free "note".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/common/MapDescription.h"

namespace hideout {

class MapReader {
public:
    // None when the text is not valid JSON or anything in it is wrong; the problems are logged as
    // error lines and, when `errors` is given, appended to it.
    static std::optional<MapDescription> Parse(std::string_view text, const std::string& source,
                                               std::vector<std::string>* errors = nullptr);
};

}  // namespace hideout
