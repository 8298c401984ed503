#pragma once
// One argument of a model's ExtraSetup: a gun record (equip that weapon) or an integer (the
// see-through switch, a monster's attack type).
#include <variant>
#include <vector>

#include "data/CatalogueRecords.h"

namespace hideout {

using ExtraSetupParam = std::variant<int, GunDataZuro>;
using ExtraSetupParams = std::vector<ExtraSetupParam>;

}  // namespace hideout
