#pragma once
// State-tree entries the app adds for the platform pieces it owns (audio).
#include <nlohmann/json.hpp>

namespace hideout {

class World;

// `audio`: output, groups in dB, every source's clip and state, and the sound switches.
nlohmann::ordered_json AudioStateJson(World& world);

}  // namespace hideout
