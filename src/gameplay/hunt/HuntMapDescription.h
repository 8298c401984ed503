#pragma once
// The Hunt house as read from its map file: the shared map (floors, walls, furniture, point
// lists, lights) plus what the Hunt adds, the rooms with their volumes and spots, the two start
// rooms and the overview camera. The format is in docs/hunt.md.
#include <string>
#include <vector>

#include "gameplay/common/MapDescription.h"

namespace hideout {

// A box volume of a room (trigger on layer 14), Center is its middle.
struct HuntRoomVolume {
    Vector3 Center{0.f};
    Vector3 Size{1.f};
    float Yaw = 0.f;
};

struct HuntRoomDescription {
    int RoomId = 0;
    int RoomType = 0;
    std::string Name;
    Vector3 Position{0.f};  // the room's centre: the room check measures against it
    std::vector<HuntRoomVolume> Volumes;
    std::vector<MapPoint> Spots;  // spot id = index; a prop placed there takes the point's rotation
};

// The overview camera (the match's set-up view, the tour's first view). It looks from Position at
// LookAt; when the window's shape would cut off the house (Bounds, on the ground plan), it backs
// off along its line of sight until the house fits.
struct HuntOverview {
    Vector3 Position{0.f, 60.f, -30.f};
    Vector3 LookAt{0.f};
    float FieldOfView = 48.f;
    Vector2 BoundsMin{0.f};
    Vector2 BoundsMax{0.f};
};

struct HuntMapDescription {
    // The names of the point lists the match reads.
    static constexpr const char* SpawnHiderList = "SpawnHiderPos";
    static constexpr const char* SpawnSeekerList = "SpawnSeekerPos";
    static constexpr const char* StartSeekerList = "StartSeekerPos";
    static constexpr const char* ItemSpawnList = "ItemSpawnPos";

    MapDescription Map;
    std::vector<HuntRoomDescription> Rooms;
    int StartRoom = 0;        // room id: bots and a seeker player start in it
    int PlayerStartRoom = 0;  // room id: a hider player starts in it
    HuntOverview Overview;

    const HuntRoomDescription* Room(int roomId) const {
        for (const HuntRoomDescription& r : Rooms)
            if (r.RoomId == roomId) return &r;
        return nullptr;
    }
};

}  // namespace hideout
