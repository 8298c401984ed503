#pragma once
// Strict reading of a Survival map file: the shared format (MapReader) plus the keys Survival adds,
// "gates" and "dropOffs" (docs/survival.md). Every problem is an error line naming the file and the
// field (maps/3.json: gates[1].openType: expected "Move" or "Rotate") and the map is refused when
// there is any. What needs the built map or the mode rows is checked by SurvivalMapValidator.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/survival/SurvivalMapDescription.h"

namespace hideout {

class World;

class SurvivalMapReader {
public:
    static std::optional<SurvivalMapDescription> Parse(std::string_view text, const std::string& source,
                                                       std::vector<std::string>* errors = nullptr);
    // assets/maps/<mapName>.json through the world's resources.
    static std::optional<SurvivalMapDescription> Read(World& world, const std::string& mapName,
                                                      std::vector<std::string>* errors = nullptr);
};

}  // namespace hideout
