#pragma once
// The data files the game reads beside the ten catalogues, as the catalogue loader's side-file
// checks (StaticDataManagerZuro::SideFileChecks), so each stops the start with exit code 4 and a
// line naming the file when it is missing or broken:
//   data/pools.json      the pool table; every pool id a catalogue names must have a row
//   data/materials.json  the materials (installed in the world's material table once read)
//   maps/6.json          the Hunt house, for its room types: each has a row of the room
//                        catalogue and each row is for one of them
#include <vector>

#include "data/StaticDataManagerZuro.h"

namespace hideout {

class World;

class GameDataFiles {
public:
    static std::vector<StaticDataManagerZuro::SideFileCheck> Checks(World& world);
};

}  // namespace hideout
