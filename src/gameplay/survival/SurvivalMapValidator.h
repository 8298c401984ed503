#pragma once
// What a Survival map must offer before a match can be played on it, checked when it loads. Each
// problem is one line naming the map file and the field or point:
//
//   maps/1.json: points.SpawnItemPos[4]: (22.10, 0.50, -18.00) lies within 2.5 m of the trigger of
//                dropOffs[1] 'Tower south': an item picked up there would never be delivered
//   maps/2.json: points.SpawnMonsterPos: 1 point, mode 'Toy Factory' (ModeDatabase row 1) needs 2
//   maps/4.json: points.SpawnItemPos[7]: (3.30, 0.50, 65.70) is not on the navigation mesh
//
// The rules:
//   - one PlayerPos; SpawnCollectorPos, SpawnItemPos, TutorialSpawnItemPos and SpawnMonsterPos
//     given; at least one drop-off point; no point inside the start pen's gates' reach is needed;
//   - no item point (nor the tutorial's), nor the spot where its item comes to rest, lies inside a
//     drop-off trigger grown by DropOffClearance: an item taken while the taker already stands in
//     the trigger would never be delivered (no new entry);
//   - every point is on the navigation mesh, and every item point, monster point and drop-off
//     point can be reached on foot from PlayerPos (the gates are open in the built map's mesh);
//   - against every mode row that plays on the map (CheckModes): at least NumCollector collector
//     points, NumItemCollect item points (the tutorial's points count towards the first match's),
//     NumSeeker monster points, NumCollector - 1 bot names, a player slot to draw (NumCollector of
//     5 or more; 8 or more for a mode unlocked on a fresh install, whose first match has three
//     collectors fewer), a drop-off point of the mode's kind, and an item pool with a template.
#include <functional>
#include <string>
#include <vector>

#include "gameplay/survival/SurvivalMapDescription.h"

namespace hideout {

class NavWorld;
struct Catalogues;

// What a built map offers, for the checks against the mode rows.
struct SurvivalMapCounts {
    int Collectors = 0;
    int Items = 0;
    int TutorialItems = 0;
    int Monsters = 0;
    int Towers = 0;
    int Racks = 0;
    int SlotsPerPoint = 0;
};

class SurvivalMapValidator {
public:
    // Metres an item point keeps clear of a drop-off trigger: the collector's pick-up sphere
    // (1 m) and the item's own reach (0.4 m) with room to spare.
    static constexpr float DropOffClearance = 2.5f;
    // How far from the navigation mesh a point may be, metres (item points float 0.5 above it).
    static constexpr float OnMeshTolerance = 0.8f;
    // The smallest collector count that leaves a player slot to draw ([2, n - 2) is empty below 5),
    // and the smallest for a mode that can be the first one played (three collectors fewer).
    static constexpr int MinCollectors = 5;
    static constexpr int MinFirstMatchCollectors = MinCollectors + 3;

    // The lists, the drop-off volumes and the points (no built map needed).
    static std::vector<std::string> CheckLayout(const SurvivalMapDescription& map);
    // On the built navigation mesh: every point on it and reachable on foot, and where each item
    // comes to rest (the ground under its point) clear of the drop-off triggers.
    static std::vector<std::string> CheckBuilt(const SurvivalMapDescription& map, NavWorld& nav);

    static SurvivalMapCounts Counts(const SurvivalMapDescription& map);
    // Against every mode row whose MapId is `sceneId`. `poolHasTemplate` tells whether an item
    // pool id can be served (none: not checked).
    static std::vector<std::string> CheckModes(const SurvivalMapCounts& counts, int sceneId, const std::string& source,
                                               const Catalogues& catalogues,
                                               const std::function<bool(int poolId)>& poolHasTemplate = {});
};

}  // namespace hideout
