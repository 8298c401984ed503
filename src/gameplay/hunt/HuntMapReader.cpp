/*
 * Reads the Hunt's JSON into a HuntMapDescription, adding the sections rooms and hunt to what the
 * shared map reader handles. Parse gives MapReader a callback that fills the Hunt's fields from
 * the same root, then takes over the shared map and works out the floor bounds from it. Rooms are
 * read before hunt, whose start rooms are looked up among them. A bad value is reported with Fail
 * and reading goes on where it can, so one pass can name several problems.
 */
#include "gameplay/hunt/HuntMapReader.h"

#include <algorithm>
#include <limits>

#include "gameplay/common/MapChecks.h"
#include "gameplay/common/MapLoader.h"
#include "gameplay/common/MapReader.h"
#include "platform/core/World.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

namespace {

// A missing key gives 0 as a filler, so that the rest of the entry can still be read.
int RequiredInt(const JsonReader& r, std::string_view key) { return r.Require(key) ? r.GetInt(key) : 0; }

void ReadVolumes(const JsonReader& room, HuntRoomDescription& out) {
    if (!room.Require("volumes")) return;
    const std::vector<JsonReader> volumes = room.Array("volumes");
    // Ok() keeps this message back when something has already failed, as an empty list may then be
    // only a consequence.
    if (volumes.empty() && room.Ok()) room.Fail("a room needs at least one volume", "volumes");
    for (const JsonReader& v : volumes) {
        if (!MapReader::CheckFields(v, {"center", "size", "yaw"})) continue;
        HuntRoomVolume volume;
        if (v.Require("center")) volume.Center = v.GetVector3("center");
        if (v.Require("size")) volume.Size = v.GetVector3("size", Vector3{1.f});
        // Written as "not all above zero" so that NaN fails too. A missing size keeps its 1 x 1 x
        // 1 default and passes, which spares a second message.
        if (!(volume.Size.x > 0.f && volume.Size.y > 0.f && volume.Size.z > 0.f))
            v.Fail("every side must be above zero", "size");
        volume.Yaw = v.GetFloat("yaw", 0.f);
        out.Volumes.push_back(volume);
    }
}

void ReadSpots(const JsonReader& room, HuntRoomDescription& out) {
    if (!room.Require("spots")) return;
    // The raw node tells a wrong type from an empty array, so each gets its own message.
    const OrderedJson& node = room.Node()["spots"];
    if (!node.is_array()) {
        room.Fail("expected an array of points", "spots");
        return;
    }
    if (node.empty()) room.Fail("empty: a room needs at least one spot", "spots");
    for (const JsonReader& e : room.Array("spots")) out.Spots.push_back(MapReader::ReadPoint(e));
}

void ReadRooms(const JsonReader& root, HuntMapDescription& m) {
    if (!root.Require("rooms")) return;
    const std::vector<JsonReader> rooms = root.Array("rooms");
    if (rooms.empty() && root.Ok()) root.Fail("empty: the house needs at least one room", "rooms");
    for (const JsonReader& r : rooms) {
        if (!MapReader::CheckFields(r, {"roomId", "roomType", "name", "position", "volumes", "spots"})) continue;
        HuntRoomDescription room;
        room.RoomId = RequiredInt(r, "roomId");
        room.RoomType = RequiredInt(r, "roomType");
        if (room.RoomType < 0) r.Fail("must not be below zero", "roomType");
        room.Name = r.GetString("name", "Room " + std::to_string(room.RoomId));
        if (r.Require("position")) room.Position = r.GetVector3("position");
        ReadVolumes(r, room);
        ReadSpots(r, room);
        // Runs before the room is added, or it would match itself.
        const bool duplicate = std::any_of(m.Rooms.begin(), m.Rooms.end(),
                                           [&](const HuntRoomDescription& o) { return o.RoomId == room.RoomId; });
        if (duplicate) r.Fail("room id " + std::to_string(room.RoomId) + " is used twice", "roomId");
        m.Rooms.push_back(std::move(room));
    }
}

void ReadHunt(const JsonReader& root, HuntMapDescription& m) {
    if (!root.Require("hunt")) return;
    const JsonReader h = root.Child("hunt");
    if (!MapReader::CheckFields(h, {"startRoom", "playerStartRoom", "overview"})) return;
    m.StartRoom = RequiredInt(h, "startRoom");
    m.PlayerStartRoom = RequiredInt(h, "playerStartRoom");
    for (const char* key : {"startRoom", "playerStartRoom"}) {
        const int id = h.GetInt(key, -1);
        // Earlier errors may have kept a room out of the list, so a failed lookup is reported only
        // while the root has none.
        if (h.Has(key) && root.Ok() && !m.Room(id)) h.Fail("no room with id " + std::to_string(id), key);
    }
    if (!h.Require("overview")) return;
    const JsonReader o = h.Child("overview");
    if (!MapReader::CheckFields(o, {"position", "lookAt", "fieldOfView"})) return;
    if (o.Require("position")) m.Overview.Position = o.GetVector3("position");
    if (o.Require("lookAt")) m.Overview.LookAt = o.GetVector3("lookAt");
    m.Overview.FieldOfView = o.GetFloat("fieldOfView", m.Overview.FieldOfView);
    if (m.Overview.FieldOfView < 10.f || m.Overview.FieldOfView > 120.f) o.Fail("must be 10 to 120", "fieldOfView");
    // The loader normalizes the line between these two points, which has no direction at length
    // zero.
    if (math::Distance(m.Overview.Position, m.Overview.LookAt) < 1.f)
        o.Fail("the camera must stand away from what it looks at", "lookAt");
}

// The overview keeps the floors in view (the house and the seekers' booth).
void FloorBounds(HuntMapDescription& m) {
    // The corners start inverted, so the first floor replaces both wherever it lies.
    Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const MapFloor& f : m.Map.Floors) {
        // A turned floor is bounded by a square that covers any angle: half the diagonal of a
        // square on its longer side, 0.7072 being half of root two rounded up. A 10 x 6 floor
        // reaches 5 and 3 from its centre unturned, and 7.072 both ways with a yaw.
        const float r = std::max(f.Size.x, f.Size.y) * (f.Yaw == 0.f ? 0.5f : 0.7072f);
        const Vector2 half = f.Yaw == 0.f ? f.Size * 0.5f : Vector2{r};
        lo = glm::min(lo, Vector2{f.Center.x, f.Center.z} - half);
        hi = glm::max(hi, Vector2{f.Center.x, f.Center.z} + half);
    }
    // Without floors the corners would stay inverted; a single point at the origin replaces them.
    if (m.Map.Floors.empty()) lo = hi = Vector2{0.f};
    m.Overview.BoundsMin = lo;
    m.Overview.BoundsMax = hi;
}

}  // namespace

std::optional<HuntMapDescription> HuntMapReader::Parse(std::string_view text, const std::string& source,
                                                       std::vector<std::string>* errors) {
    HuntMapDescription hunt;
    MapSections sections;
    sections.Keys = {"rooms", "hunt"};
    sections.Read = [&hunt](const JsonReader& root) {
        ReadRooms(root, hunt);
        ReadHunt(root, hunt);
    };
    auto map = MapReader::Parse(text, source, errors, &sections);
    if (!map) return std::nullopt;
    hunt.Map = std::move(*map);
    // Reads the floors from hunt.Map, so it has to follow the move.
    FloorBounds(hunt);
    return hunt;
}

std::optional<HuntMapDescription> HuntMapReader::Read(World& world, const std::string& mapName,
                                                      std::vector<std::string>* errors) {
    const auto text = LoadMapText(world, mapName, errors);
    if (!text) return std::nullopt;
    return Parse(*text, MapLoader::ResourceName(mapName) + ".json", errors);
}

}  // namespace hideout
