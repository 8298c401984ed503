/*
 * Supplies the checks that read the side files and report problems as lines of text, where an
 * empty list means the file passed. Each check tests for the file first, then parses it, then
 * compares it with the catalogues where ids must match. CheckMaterials also installs what it read.
 */
#include "app/GameDataFiles.h"

#include "gameplay/hunt/HuntMapLoader.h"
#include "gameplay/hunt/HuntMapReader.h"
#include "gameplay/hunt/HuntMapValidator.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/PoolTable.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace hideout {

namespace {

std::vector<std::string> Missing(World& world, const char* resource) {
    const std::string line =
        std::string(resource) + ".json is missing (under " + world.GetResources().Root().string() + ")";
    return {line};
}

std::vector<std::string> CheckPools(World& world, const Catalogues& c) {
    const auto text = world.GetResources().LoadText(PoolTable::ResourceName);
    if (!text) return Missing(world, PoolTable::ResourceName);
    std::vector<std::string> problems;
    const auto table = PoolTable::Parse(*text, problems);
    if (!table) return problems;
    return table->CheckIds(c);
}

std::vector<std::string> CheckMaterials(World& world) {
    const auto text = world.GetResources().LoadText(MaterialTable::ResourceName);
    if (!text) return Missing(world, MaterialTable::ResourceName);
    std::vector<std::string> problems;
    // A failed parse returns before SetMaterials, so the world's table is replaced only by a
    // parsed result.
    auto materials = MaterialTable::Parse(*text, problems);
    if (!materials) return problems;
    // Read once: the models take them from here.
    MaterialTable::Of(world).SetMaterials(std::move(*materials));
    return {};
}

std::vector<std::string> CheckHuntRooms(World& world, const Catalogues& c) {
    const std::string resource = std::string("maps/") + HuntMapLoader::MapName;
    // Looked up before reading, so an absent map gets the plain missing-file line.
    if (!world.GetResources().Resolve(resource)) return Missing(world, resource.c_str());
    std::vector<std::string> problems;
    const auto house = HuntMapReader::Read(world, HuntMapLoader::MapName, &problems);
    if (!house) return problems;
    // Rooms without a valid row and rows without a room are gathered into one list. RoomData is
    // dereferenced just below, so the catalogues must be loaded by now.
    problems = HuntMapValidator::CheckRoomRows(*house, c.RoomData.get());
    const auto unused = HuntMapValidator::CheckRowsUsed(*house, *c.RoomData);
    problems.insert(problems.end(), unused.begin(), unused.end());
    return problems;
}

}  // namespace

std::vector<StaticDataManagerZuro::SideFileCheck> GameDataFiles::Checks(World& world) {
    return {
        [&world](const Catalogues& c) { return CheckPools(world, c); },
        [&world](const Catalogues&) { return CheckMaterials(world); },
        [&world](const Catalogues& c) { return CheckHuntRooms(world, c); },
    };
}

}  // namespace hideout
