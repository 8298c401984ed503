#pragma once
// Strict reading of the Hunt house's map file: the shared format (MapReader) plus the keys the
// Hunt adds, "rooms" and "hunt" (docs/hunt.md). Every problem is an error line naming the file
// and the field (maps/6.json: rooms[2].spots[4]: expected [x, y, z] ...) and the map is refused
// when there is any. What needs the built map (the navigation mesh, the catalogues) is checked
// by HuntMapValidator.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/hunt/HuntMapDescription.h"

namespace hideout {

class World;

class HuntMapReader {
public:
    static std::optional<HuntMapDescription> Parse(std::string_view text, const std::string& source,
                                                   std::vector<std::string>* errors = nullptr);
    // assets/maps/<mapName>.json through the world's resources.
    static std::optional<HuntMapDescription> Read(World& world, const std::string& mapName,
                                                  std::vector<std::string>* errors = nullptr);
};

}  // namespace hideout
