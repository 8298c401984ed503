/*
 * Three separate passes decide whether a map can carry a match, each returning its problems as
 * lines, with an empty list meaning it passed. CheckLayout needs just the description, CheckBuilt
 * walks the finished navigation mesh from the player's start, and CheckModes compares the totals
 * from Counts with the mode rows that use the scene. CheckBuilt relies on CheckLayout having run
 * first, since it stays silent about a missing player point. Nothing here changes the map; the
 * caller decides what a problem leads to.
 */
#include "gameplay/survival/SurvivalMapValidator.h"

#include <cmath>
#include <cstdio>

#include "data/Catalogues.h"
#include "gameplay/common/MapChecks.h"
#include "gameplay/survival/DropOffShape.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {

// Where an item's centre rests above the ground (its collider is a 0.4 m ball or box).
constexpr float kItemRest = 0.4f;
// A point counts as on the mesh when the mesh lies this close beside it.
constexpr float kBeside = 0.45f;

using Problems = MapProblems;
const auto Fmt = FormatPoint;

// Gives the path used in problem lines, for example points.SpawnItemPos[4], with the index counted
// from 0 as in the file.
std::string PointField(const char* list, size_t i) {
    return "points." + std::string(list) + "[" + std::to_string(i) + "]";
}
std::string DropField(size_t i) { return "dropOffs[" + std::to_string(i) + "]"; }

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The drop-off whose grown trigger holds `p`, or -1.
int DropOffHolding(const SurvivalMapDescription& m, const Vector3& p) {
    // Stops at the first hit in file order, so an item point near two drop-off points is reported
    // for one of them only.
    for (size_t i = 0; i < m.DropOffs.size(); ++i) {
        const SurvivalDropOffDescription& d = m.DropOffs[i];
        // The trigger shape is defined in the point's own axes, so the offset is turned back by
        // the yaw. A spot 2 m in front of a rack becomes (0, 0, 2) whichever way the rack faces.
        const Vector3 local = glm::inverse(math::AngleAxis(d.Yaw, math::Up)) * (p - d.Position);
        if (DropOffShape::Of(d.Kind).InsideTrigger(local, SurvivalMapValidator::DropOffClearance))
            return static_cast<int>(i);
    }
    return -1;
}

// `what` is put right after the coordinates. It is empty for the point as written and says so when
// the resting place is meant, so the two checks can be told apart in the log.
void CheckClearOfDropOffs(const SurvivalMapDescription& m, const Vector3& p, const std::string& field,
                          const std::string& what, Problems& out) {
    const int d = DropOffHolding(m, p);
    if (d < 0) return;
    char clearance[16];
    // One decimal is enough for 2.5; a finer clearance would be shown rounded.
    std::snprintf(clearance, sizeof clearance, "%.1f", static_cast<double>(SurvivalMapValidator::DropOffClearance));
    out.Add(field, Fmt(p) + what + " lies within " + clearance + " m of the trigger of " +
                       DropField(static_cast<size_t>(d)) + " '" + m.DropOffs[static_cast<size_t>(d)].Name +
                       "': an item picked up there would never be delivered");
}

using Reach = MapReach;

// Sets the tolerances for every walking test in this code, so items, monsters and drop-off fronts
// are judged alike.
Reach Walk(NavWorld& nav, const Vector3& from, const Vector3& p) {
    return WalkTo(nav, from, p, SurvivalMapValidator::OnMeshTolerance, kBeside);
}

// Off the mesh and cut off from the player get different messages, because the first calls for
// moving the point and the second for opening a way to it.
void CheckWalk(NavWorld& nav, const Vector3& origin, const Vector3& p, const std::string& field, Problems& out) {
    switch (Walk(nav, origin, p)) {
        case Reach::OffMesh:
            out.Add(field, Fmt(p) + " is not on the navigation mesh (inside an obstacle or water, or off the ground)");
            break;
        case Reach::Unreachable:
            out.Add(field, Fmt(p) + " cannot be reached on foot from PlayerPos");
            break;
        case Reach::Reachable:
            break;
    }
}

}  // namespace

SurvivalMapCounts SurvivalMapValidator::Counts(const SurvivalMapDescription& m) {
    SurvivalMapCounts c;
    c.Collectors = static_cast<int>(m.Points(SurvivalMapDescription::CollectorList).size());
    c.Items = static_cast<int>(m.Points(SurvivalMapDescription::ItemList).size());
    c.TutorialItems = static_cast<int>(m.Points(SurvivalMapDescription::TutorialItemList).size());
    c.Monsters = static_cast<int>(m.Points(SurvivalMapDescription::MonsterList).size());
    // The conditional picks which counter to raise; anything that is not a Rack counts as a tower.
    for (const SurvivalDropOffDescription& d : m.DropOffs) (d.Kind == DropOffType::Rack ? c.Racks : c.Towers) += 1;
    // The same for both kinds, so it does not depend on which points the map has.
    c.SlotsPerPoint = DropOffShape::SlotCount;
    return c;
}

std::vector<std::string> SurvivalMapValidator::CheckLayout(const SurvivalMapDescription& m) {
    using D = SurvivalMapDescription;
    Problems out{m.Map.Source, {}};
    // Points returns an empty list both for a missing name and for an empty one. This search of
    // the names is what lets the loop below report "missing" and "empty" separately.
    auto has = [&m](const char* list) {
        for (const auto& [name, points] : m.Map.Points)
            if (name == list) return true;
        return false;
    };
    for (const char* list : {D::PlayerList, D::CollectorList, D::ItemList, D::TutorialItemList, D::MonsterList})
        if (!has(list))
            out.Add("points." + std::string(list), "missing");
        else if (m.Points(list).empty())
            out.Add("points." + std::string(list), "empty");
    // The loader takes only the first point, so extra ones would be dropped without notice. Two
    // points give "2 points: the player starts on one".
    if (has(D::PlayerList) && m.Points(D::PlayerList).size() > 1)
        out.Add("points." + std::string(D::PlayerList),
                Count(m.Points(D::PlayerList).size(), "point", "points") + ": the player starts on one");
    if (m.DropOffs.empty()) out.Add("dropOffs", "empty: a match needs somewhere to deliver");

    // Tests the positions as written in the file. CheckBuilt repeats the test at ground height,
    // which it can know only once the mesh exists.
    for (const char* list : {D::ItemList, D::TutorialItemList}) {
        const auto& points = m.Points(list);
        for (size_t i = 0; i < points.size(); ++i)
            CheckClearOfDropOffs(m, points[i].Position, PointField(list, i), "", out);
    }
    return out.lines;
}

std::vector<std::string> SurvivalMapValidator::CheckBuilt(const SurvivalMapDescription& m, NavWorld& nav) {
    using D = SurvivalMapDescription;
    Problems out{m.Map.Source, {}};
    const auto& player = m.Points(D::PlayerList);
    NavMeshHit start;
    // There is no start to walk from, and CheckLayout has already reported the empty list.
    if (player.empty()) return out.lines;
    // If the start itself is off the mesh, each further walk would fail for the same reason, so
    // one line is given and the pass ends. Otherwise start.Position, the spot found on the mesh,
    // is the origin of all walks below.
    if (!nav.SamplePosition(player.front().Position, OnMeshTolerance, NavArea::AllAreas, start)) {
        out.Add(PointField(D::PlayerList, 0), Fmt(player.front().Position) + " is not on the navigation mesh");
        return out.lines;
    }
    for (const char* list : {D::CollectorList, D::ItemList, D::TutorialItemList, D::MonsterList}) {
        const auto& points = m.Points(list);
        // Compares pointers, not text. That works because the loop takes its values from these
        // very constants; a list name from elsewhere would need a string comparison.
        const bool item = list == D::ItemList || list == D::TutorialItemList;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3& p = points[i].Position;
            CheckWalk(nav, start.Position, p, PointField(list, i), out);
            // An item falls onto the ground under its point and rests there.
            NavMeshHit ground;
            // A point floating at 0.5 over ground at height 0 is tested again at 0.4, so it can
            // pass the layout check and still fail here. When no ground is found nothing is added,
            // as CheckWalk has already reported the point.
            if (item && nav.SamplePosition(p, OnMeshTolerance, NavArea::AllAreas, ground))
                CheckClearOfDropOffs(m, ground.Position + Vector3{0.f, kItemRest, 0.f}, PointField(list, i),
                                     " (where its item comes to rest)", out);
        }
    }
    for (size_t i = 0; i < m.DropOffs.size(); ++i) {
        // In front of the point, where collectors walk up to it.
        const SurvivalDropOffDescription& d = m.DropOffs[i];
        const DropOffShape& shape = DropOffShape::Of(d.Kind);
        // Distance along local +z to the spot tested. For a box it is the trigger's front face:
        // depth 2 with its centre at z 0.5 gives 1.5. For a sphere it is 80 % of the radius, so
        // radius 2 gives 1.6.
        const float reach = shape.Box ? shape.BoxSize.z * 0.5f + shape.Center.z : shape.Radius * 0.8f;
        const Vector3 front = d.Position + math::AngleAxis(d.Yaw, math::Up) * Vector3{0.f, 0.f, reach};
        // Both ways of failing share one message here, unlike in CheckWalk.
        if (Walk(nav, start.Position, front) != Reach::Reachable)
            out.Add(DropField(i),
                    "'" + d.Name + "': the way in at " + Fmt(front) + " cannot be walked to from PlayerPos");
    }
    return out.lines;
}

// Takes plain counts instead of a map, so it can run without the description or the mesh. A scene
// that no mode row uses gives no problems.
std::vector<std::string> SurvivalMapValidator::CheckModes(const SurvivalMapCounts& c, int sceneId,
                                                          const std::string& source, const Catalogues& catalogues,
                                                          const std::function<bool(int)>& poolHasTemplate) {
    Problems out{source, {}};
    // Without mode rows there is nothing to compare with, and that is not held against the map.
    if (!catalogues.ModeData) return out.lines;
    // A missing bot table counts as zero names, so a mode that has bots is then reported.
    const int names = catalogues.BotData ? static_cast<int>(catalogues.BotData->Data.size()) : 0;
    const auto& modes = catalogues.ModeData->Data;
    for (size_t row = 0; row < modes.size(); ++row) {
        const ModeDataZuro& mode = modes[row];
        if (mode.MapId != sceneId) continue;
        const std::string who = "mode '" + mode.ModeName + "' (ModeDatabase row " + std::to_string(row) + ")";
        // Adds a line only on a shortfall; having more points than the mode needs is fine. Two
        // points against a need of three read "2 points, mode ... needs 3".
        auto needs = [&](const char* field, int have, int need, const char* one, const char* many) {
            if (have < need)
                out.Add(field,
                        Count(static_cast<size_t>(have), one, many) + ", " + who + " needs " + std::to_string(need));
        };
        needs("points.SpawnCollectorPos", c.Collectors, mode.NumCollector, "point", "points");
        needs("points.SpawnItemPos", c.Items, mode.NumItemCollect, "point", "points");
        needs("points.SpawnMonsterPos", c.Monsters, mode.NumSeeker, "point", "points");
        // One collector is the player, so 8 collectors need 7 bot names.
        if (names < mode.NumCollector - 1)
            out.Add("points.SpawnCollectorPos", who + " has " + std::to_string(mode.NumCollector - 1) +
                                                    " bots but BotDatabase only " + std::to_string(names) + " names");
        // With 5 collectors the range [2, 3) leaves one slot, with 4 the range [2, 2) is empty. A
        // mode unlocked from the start with 7 collectors is refused, as its first match would have
        // only 4.
        const int least = mode.DefaultUnlock ? MinFirstMatchCollectors : MinCollectors;
        if (mode.NumCollector < least)
            out.Add("points.SpawnCollectorPos",
                    who + " has " + std::to_string(mode.NumCollector) + " collectors; it needs at least " +
                        std::to_string(least) +
                        (mode.DefaultUnlock ? " (its first match on a fresh install has three fewer)"
                                            : " (the player's slot is drawn from [2, collectors - 2))"));
        const bool rack = mode.DropOffType == DropOffType::Rack;
        // The slot count is compared only when a point of the right kind exists, so a map without
        // one gets a single line about it. One point has to hold all items of the mode, so several
        // points do not add up.
        if ((rack ? c.Racks : c.Towers) == 0)
            out.Add("dropOffs",
                    "no " + std::string(EnumName(mode.DropOffType)) + " point, " + who + " delivers to one");
        else if (c.SlotsPerPoint < mode.NumItemCollect)
            out.Add("dropOffs", std::to_string(c.SlotsPerPoint) + " slots a point, " + who + " delivers " +
                                    std::to_string(mode.NumItemCollect) + " items (the rest would stack up)");
        // An empty function turns this check off; calling it without the first test would throw.
        if (poolHasTemplate && !poolHasTemplate(mode.ItemCollectPoolId))
            out.Add("dropOffs", who + " collects items of pool " + std::to_string(mode.ItemCollectPoolId) +
                                    ", which has no template");
    }
    return out.lines;
}

}  // namespace hideout
