/*
 * Keeps the rooms of the house as handles and answers the match and the bots from them. Start
 * launches Register, which waits for the catalogues, checks the room rows and then either raises
 * Registered or asks the application to quit. Calls about a spot find their room by id and pass
 * the spot id on. The random choices go through DrawRoom and the world's own generator, backed by
 * a bounded search where chance alone could miss.
 */
#include "gameplay/hunt/MapControllerHuntZuro.h"

#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/hunt/HuntMapValidator.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"

namespace hideout {

namespace {
// The event belongs to the world and not to a map, so a listener can subscribe before any map
// exists.
struct HuntMapEvents : WorldService {
    explicit HuntMapEvents(World&) {}
    Event<MapControllerHuntZuro*> Registered;
};
}  // namespace

Event<MapControllerHuntZuro*>& MapControllerHuntZuro::Registered(World& world) {
    return world.Service<HuntMapEvents>().Registered;
}

// The raw pointers become handles, so a room destroyed later reads as null. Its entry stays in the
// list and still counts in rooms.size(), which is why the loops and draws below test each room.
void MapControllerHuntZuro::Configure(std::vector<RoomControllerZuro*> allRooms, RoomControllerZuro* start,
                                      RoomControllerZuro* playerStart, GameObject* overviewCamera,
                                      std::string mapSource) {
    rooms.clear();
    for (RoomControllerZuro* r : allRooms) rooms.emplace_back(r);
    startRoom = start;
    playerStartRoom = playerStart;
    mapViewCam = overviewCamera;
    source = std::move(mapSource);
}

// The latest map wins: a map loaded again while the previous one is still being unloaded must
// not be destroyed as a duplicate.
void MapControllerHuntZuro::Awake() { Ins = this; }

void MapControllerHuntZuro::OnDestroy() { ReleaseInstance(Ins, this); }

void MapControllerHuntZuro::Start() { StartCoroutine(Register()); }

Routine MapControllerHuntZuro::Register() {
    // The room rows can only be checked against loaded catalogues; a world without a data
    // manager (a test of the rooms alone) has none to check against.
    if (StaticDataManagerZuro::Ins) {
        // The wait also ends if the data manager goes away, so the coroutine cannot hang on it;
        // hence the pointer is fetched again afterwards.
        co_await WaitUntil([] { return !StaticDataManagerZuro::Ins || StaticDataManagerZuro::Ins->IsDataLoaded; });
        if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins) {
            const std::vector<std::string> problems =
                HuntMapValidator::CheckRoomRows(Rooms(), data->RoomData.get(), source);
            if (!problems.empty()) {
                for (const std::string& p : problems) Log::Error(p);
                GetWorld().Service<Application>().RequestQuit(StaticDataManagerZuro::BadDataExitCode,
                                                              "the Hunt map " + source +
                                                                  " has rooms without a row in "
                                                                  "RoomDatabase (the log names each)");
                // Leaving here keeps `registered` false and the event unraised, so no match starts
                // on this map while the application is closing.
                co_return;
            }
        }
    }
    // Set before the event is raised, so a listener that asks IsRegistered() gets true.
    registered = true;
    Log::Info("Hunt map ready: " + std::to_string(rooms.size()) + " rooms");
    Registered(GetWorld()).Raise(this);
}

void MapControllerHuntZuro::SetupGame() {
    for (const Handle<RoomControllerZuro>& room : rooms)
        if (room) room->Setup();
    if (GameObject* cam = mapViewCam.Get()) cam->SetActive(true);
}

void MapControllerHuntZuro::StartGame() {
    if (GameObject* cam = mapViewCam.Get()) cam->SetActive(false);
}

bool MapControllerHuntZuro::IsOverviewShown() const {
    const GameObject* cam = mapViewCam.Get();
    return cam && cam->ActiveSelf();
}

GameObject* MapControllerHuntZuro::MapViewCam() const { return mapViewCam.Get(); }

RoomControllerZuro* MapControllerHuntZuro::GetStartRoom() const { return startRoom.Get(); }

RoomControllerZuro* MapControllerHuntZuro::GetPlayerStartRoom() const { return playerStartRoom.Get(); }

RoomControllerZuro* MapControllerHuntZuro::GetRoom(int roomId) const {
    for (const Handle<RoomControllerZuro>& room : rooms)
        if (room && room->RoomId() == roomId) return room.Get();
    return nullptr;
}

// Destroyed rooms are left out, so an index in this list need not match one in `rooms`.
std::vector<RoomControllerZuro*> MapControllerHuntZuro::Rooms() const {
    std::vector<RoomControllerZuro*> out;
    for (const Handle<RoomControllerZuro>& room : rooms)
        if (room) out.push_back(room.Get());
    return out;
}

// The upper bound of the integer Range is exclusive, so the index fits the list. The result can be
// null for a destroyed room even when the list is not empty.
RoomControllerZuro* MapControllerHuntZuro::DrawRoom() {
    if (rooms.empty()) return nullptr;
    return rooms[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(rooms.size())))].Get();
}

std::optional<BotHiderMoveData> MapControllerHuntZuro::GetRandomHiderBotPos() {
    // Random rooms first, as many draws as make a miss unlikely while spots are left ...
    const int draws = SpotDrawsPerRoom * static_cast<int>(rooms.size());
    // With 5 rooms this makes 20 draws; if just one of them has a free spot, all draws miss it
    // with a chance of 0.8^20, about 1 %.
    for (int i = 0; i < draws; ++i)
        if (RoomControllerZuro* room = DrawRoom())
            if (auto spot = room->GetRandomMoveToPos()) {
                noSpotLogged = false;
                return spot;
            }
    // ... then every room once, from a random one on, so a last free spot is always found.
    const int n = static_cast<int>(rooms.size());
    // The test of n avoids drawing from an empty range. With n = 5 and first = 3 the loop visits
    // 3, 4, 0, 1, 2.
    const int first = n > 0 ? GetWorld().GetRandom().Range(0, n) : 0;
    for (int k = 0; k < n; ++k)
        if (RoomControllerZuro* room = rooms[static_cast<size_t>((first + k) % n)].Get())
            if (auto spot = room->GetRandomMoveToPos()) {
                noSpotLogged = false;
                return spot;
            }
    // Waiting bots ask again and again, so the error is logged once per shortage; a found spot
    // clears the flag and lets the next shortage be reported.
    if (!noSpotLogged)
        Log::Error("MapControllerHuntZuro: no room has a free spot; hider bots wait where they are and ask again");
    noSpotLogged = true;
    return std::nullopt;
}

// An unknown room id counts as not available, while the two calls below ignore it silently.
bool MapControllerHuntZuro::CheckPosStillAvalable(const BotHiderMoveData& data) const {
    const RoomControllerZuro* room = GetRoom(data.RoomId);
    return room && room->IsPosStillAvalable(data.PosId);
}

void MapControllerHuntZuro::SetPosAvalable(const BotHiderMoveData& data) {
    if (RoomControllerZuro* room = GetRoom(data.RoomId)) room->SetPosAvalable(data.PosId);
}

void MapControllerHuntZuro::OnHiderBotReachPos(const BotHiderMoveData& data) {
    if (RoomControllerZuro* room = GetRoom(data.RoomId)) room->OnCharacterGetToRandomPos(data.PosId);
}

void MapControllerHuntZuro::SetPlayer(BaseObjectControllerZuro* p) { player = p; }

RoomControllerZuro* MapControllerHuntZuro::GetRandomTargetRoom(TeamZuro curPlayerTeam, int preRoomId) {
    const BaseObjectControllerZuro* p = player.Get();
    return GetRandomTargetRoom(curPlayerTeam, preRoomId, p ? p->CurRoomId() : -1);
}

RoomControllerZuro* MapControllerHuntZuro::GetRandomTargetRoom(TeamZuro curPlayerTeam, int preRoomId,
                                                               int playerRoomId) {
    if (rooms.empty()) return nullptr;
    if (curPlayerTeam == TeamZuro::Seeker) return DrawRoom();
    // When the seeker has just left the player's room, no random number is used up and the plain
    // draw follows. Otherwise, with 5 rooms, the player's room comes up with a chance of 0.5 + 0.5
    // × 0.2 = 0.6 before redraws, since the plain draw can hit it too.
    if (preRoomId != playerRoomId && GetWorld().GetRandom().Range(0.f, 1.f) < 0.5f)
        if (RoomControllerZuro* room = GetRoom(playerRoomId)) return room;
    // The redraw. Bounded: with one room, or only the room just searched holding nothing, it
    // would never end; after the last redraw the room drawn is taken.
    RoomControllerZuro* room = DrawRoom();
    // Both conditions must hold for a redraw: an empty room other than the last one is accepted,
    // and so is the last one while it still holds something.
    for (int i = 0; i < MaxRoomRedraws && room && room->GetObjectPos().empty() && room->RoomId() == preRoomId; ++i)
        room = DrawRoom();
    return room;
}

}  // namespace hideout
