#pragma once
// The root object of a built map: what was read from its file, for game code that needs the
// named points (spawn points, item points, spots) and the map's name. Destroying it (unloading
// the map scene) takes the navigation mesh away too when it is the map that built the current one.
#include <string>
#include <vector>

#include "gameplay/common/MapDescription.h"
#include "platform/core/Component.h"

namespace hideout {

class LoadedMap : public Component {
public:
    LoadedMap() = default;
    explicit LoadedMap(MapDescription description) : map(std::move(description)) {}

    const MapDescription& Description() const { return map; }
    const std::string& MapName() const { return map.Name; }

    bool HasPoints(const std::string& listName) const;
    // The named list in file order; empty (with an error line) when the map has no such list.
    const std::vector<MapPoint>& Points(const std::string& listName) const;
    // The names of the point lists, in file order.
    std::vector<std::string> PointListNames() const;

    // The latest map built in `world` that is still there, or null.
    static LoadedMap* Current(World& world);

    void Awake() override;
    void OnDestroy() override;

private:
    MapDescription map;
};

}  // namespace hideout
