/*
 * Gives access to a map's named point lists and records, per world, which map woke last, so that
 * Current can find it and OnDestroy knows whether the navigation mesh is its own to clear.
 */
#include "gameplay/common/LoadedMap.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {
// Which map built the world's navigation mesh.
struct CurrentMapSlot : WorldService {
    explicit CurrentMapSlot(World&) {}
    Handle<LoadedMap> Latest;
};
}  // namespace

bool LoadedMap::HasPoints(const std::string& listName) const {
    for (const auto& [name, list] : map.Points)
        if (name == listName) return true;
    return false;
}

const std::vector<MapPoint>& LoadedMap::Points(const std::string& listName) const {
    for (const auto& [name, list] : map.Points)
        if (name == listName) return list;
    Log::Error(map.Source + ": no point list named '" + listName + "'");
    // Static, so the returned reference stays valid after the call.
    static const std::vector<MapPoint> none;
    return none;
}

std::vector<std::string> LoadedMap::PointListNames() const {
    std::vector<std::string> names;
    for (const auto& [name, list] : map.Points) names.push_back(name);
    return names;
}

LoadedMap* LoadedMap::Current(World& world) {
    CurrentMapSlot* slot = world.FindService<CurrentMapSlot>();
    return slot ? slot->Latest.Get() : nullptr;
}

void LoadedMap::Awake() { GetWorld().Service<CurrentMapSlot>().Latest = this; }

void LoadedMap::OnDestroy() {
    CurrentMapSlot* slot = GetWorld().FindService<CurrentMapSlot>();
    // When a new map wakes before the old one is destroyed, the slot already names the new one;
    // the old map then leaves slot and mesh alone.
    if (!slot || slot->Latest.Get() != this) return;
    slot->Latest.Reset();
    if (NavWorld* nav = GetWorld().FindService<NavWorld>()) nav->Clear();
}

}  // namespace hideout
