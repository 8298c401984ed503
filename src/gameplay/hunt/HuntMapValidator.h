#pragma once
// What the Hunt house must offer before a match can be played on it, checked when the map loads.
// Each problem is one line naming the map file and the field or point:
//
//   maps/6.json: points.SpawnHiderPos: 9 points, a match needs at least 11
//   maps/6.json: rooms[3].spots[2]: (4.10, 0.00, -9.00) is not on the navigation mesh
//   maps/6.json: rooms[5].roomType: type 5 has no row in RoomDatabase
//
// The rules:
//   - the point lists SpawnHiderPos (>= 11: ten hider bots and the player), SpawnSeekerPos and
//     StartSeekerPos (>= 2: the seeker bot and the player) and ItemSpawnPos (>= 1) are there;
//   - every hider spawn point lies in the player's start room (an object is registered in its
//     start room when it is set up and leaves it only through an exit);
//   - every spot lies inside its own room's volume and in no other volume whose room is nearer,
//     so a hider on it counts in that room;
//   - the free spots suffice: with every room holding its largest number of props, the spots
//     left are at least one more than the ten hider bots can hold;
//   - every spot, hider spawn point, seeker start point and item point is on the navigation mesh
//     and reachable on foot from the start room; the seekers' spawn points are on the mesh but
//     cannot reach the house (the booth is sealed);
//   - a prop's capsule (radius 0.8, height 3.2) on any spot touches no wall or furniture;
//   - every room type has a row in "RoomDatabase" (checked once the catalogues are loaded).
#include <string>
#include <vector>

#include "gameplay/hunt/HuntMapDescription.h"

namespace hideout {

class NavWorld;
class Physics;
class RoomControllerZuro;
struct RoomDatabaseZuro;

class HuntMapValidator {
public:
    static constexpr int MinHiderSpawns = 11;
    static constexpr int MinSeekerSpawns = 2;
    static constexpr int MinSeekerStarts = 2;
    static constexpr int MinItemPoints = 1;
    // The prop template's capsule (pool 7).
    static constexpr float PropRadius = 0.8f;
    static constexpr float PropHeight = 3.2f;
    // How far from the navigation mesh a point may be, metres (a bot holds a spot within 0.7).
    static constexpr float OnMeshTolerance = 0.25f;

    // The lists, volumes and spot counts (no built map needed).
    static std::vector<std::string> CheckLayout(const HuntMapDescription& map);
    // Reachability on the built navigation mesh.
    static std::vector<std::string> CheckNavigation(const HuntMapDescription& map, NavWorld& nav);
    // Room for a prop on every spot, against the built colliders.
    static std::vector<std::string> CheckClearance(const HuntMapDescription& map, Physics& physics);
    // Every room type has a row in the room catalogue (a null catalogue counts as empty).
    static std::vector<std::string> CheckRoomRows(const std::vector<RoomControllerZuro*>& rooms,
                                                  const RoomDatabaseZuro* catalogue, const std::string& source);
    static std::vector<std::string> CheckRoomRows(const HuntMapDescription& map, const RoomDatabaseZuro* catalogue);
    // Every row of the room catalogue is for a room type of the house: a row of another type (a
    // typo such as 99) is never used, and the room it was meant for has none.
    static std::vector<std::string> CheckRowsUsed(const HuntMapDescription& map, const RoomDatabaseZuro& catalogue);
};

}  // namespace hideout
