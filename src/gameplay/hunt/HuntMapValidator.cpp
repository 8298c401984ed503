/*
 * Checks a parsed Hunt map against what a match needs and hands back the problems as text lines;
 * an empty result means the check found none. The layout check works from the description alone,
 * the navigation and clearance checks query the built mesh and colliders, and the row checks
 * compare room types with the catalogue in both directions. The checks keep no state between calls
 * and go on after a bad point, so one run can report many mistakes. The navigation check alone
 * gives up early, when it has no start point to walk from.
 */
#include "gameplay/hunt/HuntMapValidator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/CatalogueRecords.h"
#include "data/GameplayConstantZuro.h"
#include "gameplay/common/MapChecks.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "platform/core/LayerMask.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"

namespace hideout {

namespace {

using Problems = MapProblems;
const auto Fmt = FormatPoint;

std::string RoomField(size_t i) { return "rooms[" + std::to_string(i) + "]"; }
std::string SpotField(size_t room, size_t spot) { return RoomField(room) + ".spots[" + std::to_string(spot) + "]"; }
std::string PointField(const std::string& list, size_t i) { return "points." + list + "[" + std::to_string(i) + "]"; }

// The offset from the centre is turned back by the volume's yaw, so a turned box can be compared
// with its half sizes along its own axes. Points on a face count as inside: with Size.x 4, a local
// x of exactly 2 passes and 2.01 fails.
bool Inside(const HuntRoomVolume& v, const Vector3& p) {
    const Vector3 local = glm::inverse(math::AngleAxis(v.Yaw, math::Up)) * (p - v.Center);
    const Vector3 h = v.Size * 0.5f;
    return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z;
}

// The volumes are joined, so one that holds the point is enough. A room with no volumes holds no
// point.
bool InsideRoom(const HuntRoomDescription& room, const Vector3& p) {
    for (const HuntRoomVolume& v : room.Volumes)
        if (Inside(v, p)) return true;
    return false;
}

// The points of a list, or none with a problem when the list is missing or too short.
const std::vector<MapPoint>* List(const HuntMapDescription& m, const char* name, int least, Problems& out) {
    // An empty or short list is reported and still returned, so the caller can go on to check the
    // points it does have. Null comes back only when no list bears the name.
    for (const auto& [listName, points] : m.Map.Points) {
        if (listName != name) continue;
        if (points.empty())
            out.Add("points." + listName, "empty, a match needs at least " + std::to_string(least) + " points");
        else if (static_cast<int>(points.size()) < least)
            out.Add("points." + listName,
                    std::to_string(points.size()) + " points, a match needs at least " + std::to_string(least));
        return &points;
    }
    out.Add("points." + std::string(name), "missing: give at least " + std::to_string(least) + " points");
    return nullptr;
}

// Where walking is measured from: the start room's centre on the mesh.
bool HouseOrigin(const HuntMapDescription& m, NavWorld& nav, Vector3& origin) {
    // The centre may lie up to 2 m off the mesh, far more than OnMeshTolerance allows a spot,
    // because it only serves as a starting place. The snapped position is handed out, and origin
    // keeps its old value on failure.
    const HuntRoomDescription* start = m.Room(m.StartRoom);
    if (!start) return false;
    NavMeshHit hit;
    if (!nav.SamplePosition(start->Position, 2.f, NavArea::AllAreas, hit)) return false;
    origin = hit.Position;
    return true;
}

using Reach = MapReach;

// Ties the shared walk test to the Hunt's tolerance, so spots and listed points are measured
// alike.
Reach Walk(NavWorld& nav, const Vector3& from, const Vector3& p) {
    return WalkTo(nav, from, p, HuntMapValidator::OnMeshTolerance);
}

// For points that must be reachable. Being off the mesh and being cut off get different messages,
// since the first means moving the point and the second opening a way to it.
void CheckWalk(NavWorld& nav, const Vector3& origin, const Vector3& p, const std::string& field, Problems& out) {
    switch (Walk(nav, origin, p)) {
        case Reach::OffMesh:
            out.Add(field, Fmt(p) + " is not on the navigation mesh (inside a wall or furniture, or off the floor)");
            break;
        case Reach::Unreachable:
            out.Add(field, Fmt(p) + " cannot be reached on foot from the start room");
            break;
        case Reach::Reachable:
            break;
    }
}

// Rooms (type and name, in the file's order) whose type has no row.
std::vector<std::string> MissingRows(const std::vector<std::pair<int, std::string>>& rooms,
                                     const RoomDatabaseZuro* catalogue, const std::string& source) {
    Problems out{source, {}};
    for (size_t i = 0; i < rooms.size(); ++i) {
        const int type = rooms[i].first;
        const std::string& name = rooms[i].second;
        // With a null catalogue this is false for each room, so all of them are reported, as with
        // an empty one.
        const bool found =
            catalogue && std::any_of(catalogue->Data.begin(), catalogue->Data.end(),
                                     [type](const RoomMatchDataZuro& row) { return row.RoomType == type; });
        if (!found)
            out.Add(RoomField(i) + ".roomType",
                    "type " + std::to_string(type) + " (room '" + name + "') has no row in RoomDatabase");
    }
    return out.lines;
}

}  // namespace

std::vector<std::string> HuntMapValidator::CheckLayout(const HuntMapDescription& m) {
    Problems out{m.Map.Source, {}};
    // The hider list is kept because its points are tested below; the other three calls matter
    // just for the problems they add.
    const auto* hiders = List(m, HuntMapDescription::SpawnHiderList, MinHiderSpawns, out);
    List(m, HuntMapDescription::SpawnSeekerList, MinSeekerSpawns, out);
    List(m, HuntMapDescription::StartSeekerList, MinSeekerStarts, out);
    List(m, HuntMapDescription::ItemSpawnList, MinItemPoints, out);

    // Skipped when the room or the list is absent: there is nothing to compare, and List has
    // already reported an absent list.
    if (const HuntRoomDescription* start = m.Room(m.PlayerStartRoom); start && hiders)
        for (size_t i = 0; i < hiders->size(); ++i)
            if (!InsideRoom(*start, (*hiders)[i].Position))
                out.Add(PointField(HuntMapDescription::SpawnHiderList, i),
                        Fmt((*hiders)[i].Position) + " is outside the player's start room '" + start->Name + "'");

    // Spots inside their own room, and not counted in a nearer one.
    int freeAtWorst = 0;
    for (size_t r = 0; r < m.Rooms.size(); ++r) {
        const HuntRoomDescription& room = m.Rooms[r];
        const int n = static_cast<int>(room.Spots.size());
        // Props can take two thirds of a room's spots, rounded down by the integer division. Five
        // spots give 10 / 3 = 3 props and 2 free; a single spot gives 0 props and stays free.
        freeAtWorst += n - (2 * n) / 3;
        for (size_t s = 0; s < room.Spots.size(); ++s) {
            const Vector3& p = room.Spots[s].Position;
            if (!InsideRoom(room, p)) {
                out.Add(SpotField(r, s), Fmt(p) + " is outside the volumes of its room '" + room.Name + "'");
                continue;
            }
            // Volumes may overlap, and then the nearer room centre decides where a hider counts.
            // With its own centre 3 m away and the other's 2.5 m, the spot is reported; an exact
            // tie is not. A spot gets one line for each nearer room that also holds it.
            const float own = math::Distance(p, room.Position);
            for (const HuntRoomDescription& other : m.Rooms)
                if (&other != &room && InsideRoom(other, p) && math::Distance(p, other.Position) < own)
                    out.Add(SpotField(r, s), Fmt(p) + " counts in room '" + other.Name + "', whose centre is nearer");
        }
    }
    // One more than the number of hider bots, so a free spot remains even when each bot holds one.
    const int needed = GameplayConstantZuro::BonusMapHiderNum + 1;
    // A map with no rooms is left out here, as its total of 0 would say nothing about props.
    if (!m.Rooms.empty() && freeAtWorst < needed)
        out.Add("rooms", "with the most props every room can get, " + std::to_string(freeAtWorst) +
                             " spots stay free; the hider bots need " + std::to_string(needed));
    return out.lines;
}

std::vector<std::string> HuntMapValidator::CheckNavigation(const HuntMapDescription& m, NavWorld& nav) {
    Problems out{m.Map.Source, {}};
    Vector3 origin{0.f};
    // Every walk below starts from this point, so without it the check ends with one line instead
    // of blaming each spot.
    if (!HouseOrigin(m, nav, origin)) {
        out.Add("hunt.startRoom", "the start room's centre is not on the navigation mesh");
        return out.lines;
    }
    for (size_t r = 0; r < m.Rooms.size(); ++r)
        for (size_t s = 0; s < m.Rooms[r].Spots.size(); ++s)
            CheckWalk(nav, origin, m.Rooms[r].Spots[s].Position, SpotField(r, s), out);
    for (const auto& [name, points] : m.Map.Points) {
        // These lists must be reachable from the start room. The seekers' spawn list has the
        // opposite rule and is handled below; lists with other names are not checked here.
        const bool inHouse = name == HuntMapDescription::SpawnHiderList ||
                             name == HuntMapDescription::StartSeekerList || name == HuntMapDescription::ItemSpawnList;
        if (inHouse)
            for (size_t i = 0; i < points.size(); ++i)
                CheckWalk(nav, origin, points[i].Position, PointField(name, i), out);
        if (name != HuntMapDescription::SpawnSeekerList) continue;
        for (size_t i = 0; i < points.size(); ++i) {
            // Unreachable is the wanted answer here, so it adds no line: the point must lie on the
            // mesh but be cut off from the house.
            const Reach reach = Walk(nav, origin, points[i].Position);
            if (reach == Reach::OffMesh)
                out.Add(PointField(name, i), Fmt(points[i].Position) + " is not on the navigation mesh");
            else if (reach == Reach::Reachable)
                out.Add(PointField(name, i),
                        Fmt(points[i].Position) + " can walk into the house: the seekers' booth must be sealed");
        }
    }
    return out.lines;
}

std::vector<std::string> HuntMapValidator::CheckClearance(const HuntMapDescription& m, Physics& physics) {
    Problems out{m.Map.Source, {}};
    // Brings the colliders in line with their objects' transforms before the overlap queries,
    // which could otherwise test old positions.
    physics.SyncTransforms();
    // Just these two layers count as solid; a collider on another layer, such as a prop on
    // Collector, does not block a spot.
    const int solids = LayerMask::Bit(GameLayers::Default) | LayerMask::Bit(GameLayers::MapCollider);
    std::vector<Collider*> hits;
    // Three spheres fill the capsule from just above the floor to its top.
    const float heights[] = {PropRadius + 0.05f, PropHeight * 0.5f, PropHeight - PropRadius};
    for (size_t r = 0; r < m.Rooms.size(); ++r)
        for (size_t s = 0; s < m.Rooms[r].Spots.size(); ++s) {
            const Vector3& p = m.Rooms[r].Spots[s].Position;
            // With radius 0.8 and height 3.2 the centres are at 0.85, 1.6 and 2.4, so the spheres
            // cover 0.05 to 1.65, 0.8 to 2.4 and 1.6 to 3.2. The 0.05 gap keeps the floor under
            // the spot from counting as an obstacle.
            for (float h : heights) {
                hits.clear();
                if (physics.OverlapSphere(p + Vector3{0.f, h, 0.f}, PropRadius, solids, hits) == 0) continue;
                out.Add(SpotField(r, s),
                        "a prop on " + Fmt(p) + " would stand in '" + hits.front()->GetGameObject().Name() + "'");
                // One line per spot is enough, so the higher spheres are not tried after a hit.
                break;
            }
        }
    return out.lines;
}

// For the built rooms. The pointers must not be null, and the index in a message is the room's
// place in this vector.
std::vector<std::string> HuntMapValidator::CheckRoomRows(const std::vector<RoomControllerZuro*>& rooms,
                                                         const RoomDatabaseZuro* catalogue, const std::string& source) {
    std::vector<std::pair<int, std::string>> types;
    for (const RoomControllerZuro* room : rooms) types.emplace_back(room->RoomType(), room->DisplayName());
    return MissingRows(types, catalogue, source);
}

std::vector<std::string> HuntMapValidator::CheckRoomRows(const HuntMapDescription& m,
                                                         const RoomDatabaseZuro* catalogue) {
    // Reduced to the same type and name pairs as the built rooms, so both forms share one search
    // and one wording.
    std::vector<std::pair<int, std::string>> types;
    for (const HuntRoomDescription& room : m.Rooms) types.emplace_back(room.RoomType, room.Name);
    return MissingRows(types, catalogue, m.Map.Source);
}

// The reverse of CheckRoomRows: here the catalogue is at fault, so the lines name its file and row
// first and the map last. Several rows of one used type all pass.
std::vector<std::string> HuntMapValidator::CheckRowsUsed(const HuntMapDescription& m,
                                                         const RoomDatabaseZuro& catalogue) {
    std::vector<std::string> out;
    for (size_t i = 0; i < catalogue.Data.size(); ++i) {
        const int type = catalogue.Data[i].RoomType;
        const bool used = std::any_of(m.Rooms.begin(), m.Rooms.end(),
                                      [type](const HuntRoomDescription& room) { return room.RoomType == type; });
        if (!used)
            out.push_back("RoomDatabase.json: Data[" + std::to_string(i) + "].RoomType: type " + std::to_string(type) +
                          " is the type of no room of the Hunt house (" + m.Map.Source + ")");
    }
    return out;
}

}  // namespace hideout
