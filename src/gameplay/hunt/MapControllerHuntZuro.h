#pragma once
// The Hunt map (scene 6): its rooms, the point lists the match reads, the overview camera, and
// the services the bots ask of the house (free spots for hider bots, the next room for a seeker).
// Built by HuntMapLoader from assets/maps/6.json; when it first becomes active (and the catalogues
// are loaded) it checks that every room type has a row in "RoomDatabase" and then announces itself
// through Registered(world), which the match controller listens to.
//
//   map->SetupGame();                         // every room places its props; overview on
//   auto spot = map->GetRandomHiderBotPos();  // none when no room has a free spot (ask again later)
//   map->OnHiderBotReachPos(*spot);           // taken ...
//   map->SetPosAvalable(*spot);               // ... and given back
//   RoomControllerZuro* next = map->GetRandomTargetRoom(team, previousRoomId);
//   map->StartGame();                         // overview off
#include <optional>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/hunt/BotHiderMoveData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class BaseObjectControllerZuro;
class GameObject;
class RoomControllerZuro;
class World;

class MapControllerHuntZuro : public Component {
public:
    // The map of the running world: the latest to wake, cleared when it is destroyed.
    static inline MapControllerHuntZuro* Ins = nullptr;
    // A hider bot that got no spot stands where it is and asks again after this many seconds.
    static constexpr float SpotRetrySeconds = 1.f;
    // Draws of a random room before GetRandomHiderBotPos looks at every room in turn.
    static constexpr int SpotDrawsPerRoom = 4;
    // Redraws of GetRandomTargetRoom before it takes the room it has.
    static constexpr int MaxRoomRedraws = 32;

    MapControllerHuntZuro() = default;
    MapControllerHuntZuro(const MapControllerHuntZuro& other) = default;

    // Seekers wait here during the start countdown (in the sealed booth).
    std::vector<Vector3> SpawnSeekerPos;
    // Hiders appear here (bot i at index i, the hider player at a shuffled index 10).
    std::vector<Vector3> SpawnHiderPos;
    // Seekers are put here when the hunt starts.
    std::vector<Vector3> StartSeekerPos;
    // Pick-up items drop onto these (raised by 4 by the spawner).
    std::vector<Vector3> ItemSpawnPos;

    // What the map sets: every room, the two start rooms, the overview camera (inactive until
    // SetupGame) and the map file for messages.
    void Configure(std::vector<RoomControllerZuro*> allRooms, RoomControllerZuro* start,
                   RoomControllerZuro* playerStart, GameObject* overviewCamera, std::string source);

    // New match: Setup on every room in list order, then the overview camera on.
    void SetupGame();
    // The hunt begins: the overview camera off.
    void StartGame();
    bool IsOverviewShown() const;
    GameObject* MapViewCam() const;

    RoomControllerZuro* GetStartRoom() const;
    RoomControllerZuro* GetPlayerStartRoom() const;
    // The first room with that id, or none.
    RoomControllerZuro* GetRoom(int roomId) const;
    std::vector<RoomControllerZuro*> Rooms() const;

    // A free spot in a random room. Tries random rooms a bounded number of times, then every room
    // in turn; none (with one error line until a spot is found again) when no room has one.
    std::optional<BotHiderMoveData> GetRandomHiderBotPos();
    bool CheckPosStillAvalable(const BotHiderMoveData& data) const;
    void SetPosAvalable(const BotHiderMoveData& data);
    void OnHiderBotReachPos(const BotHiderMoveData& data);

    // The next room for a seeker bot that has just searched room `preRoomId` (-1 for none). With
    // a seeker player: any room. With a hider player: half the time the player's room (unless the
    // seeker has just left it), else a random room, redrawn (a bounded number of times) while it
    // is the room just searched and holds nothing to strike. None only when the map has no rooms.
    RoomControllerZuro* GetRandomTargetRoom(TeamZuro curPlayerTeam, int preRoomId);
    // The same with the player's current room id given (-1 when in none).
    RoomControllerZuro* GetRandomTargetRoom(TeamZuro curPlayerTeam, int preRoomId, int playerRoomId);
    // Whose room the two-argument GetRandomTargetRoom follows (the match's player).
    void SetPlayer(BaseObjectControllerZuro* player);

    // Whether the map has announced itself (its room rows checked).
    bool IsRegistered() const { return registered; }
    // Raised once per map when it is ready to play, with the map.
    static Event<MapControllerHuntZuro*>& Registered(World& world);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine Register();
    RoomControllerZuro* DrawRoom();

    std::vector<Handle<RoomControllerZuro>> rooms;
    Handle<RoomControllerZuro> startRoom;
    Handle<RoomControllerZuro> playerStartRoom;
    Handle<GameObject> mapViewCam;
    Handle<BaseObjectControllerZuro> player;
    std::string source;
    bool registered = false;
    bool noSpotLogged = false;
};

}  // namespace hideout
