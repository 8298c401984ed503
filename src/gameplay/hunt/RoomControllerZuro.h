#pragma once
// A room of the Hunt house. Its object carries the room's trigger volume (layer 14; further
// volumes may be child objects) and sits at the room's centre, which the room check measures
// against. At every match set-up the room scatters random props over some of its spots; the
// other spots are free, handed out to hider bots one at a time:
//
//   room->Setup();                                  // props placed, free spots rebuilt
//   if (auto spot = room->GetRandomMoveToPos()) {   // a free spot (it stays free...)
//       ... walk there ...
//       room->OnCharacterGetToRandomPos(spot->PosId);  // ... until it is taken
//       room->SetPosAvalable(spot->PosId);             // given back when the bot leaves
//   }
//
// A spot id is an index into the room's spot list. Two rooms are the same when they are the same
// component.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/hunt/BotHiderMoveData.h"
#include "gameplay/hunt/InRoomObjectData.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class BaseObjectControllerZuro;
class Collider;
class GameObject;
struct RoomDatabaseZuro;

// A spot: where a prop or a standing hider goes, and which way a prop placed there faces.
struct RoomSpot {
    Vector3 Position{0.f};
    Quaternion Rotation = math::Identity;
};

class RoomControllerZuro : public Component {
public:
    // Pool of the props that dress the rooms.
    static constexpr int PropPoolId = 7;

    RoomControllerZuro() = default;
    RoomControllerZuro(const RoomControllerZuro& other) = default;

    // What the map sets (the editor's fields): identity, kind (the row of "RoomDatabase") and spots.
    void Configure(int id, int type, std::string displayName, std::vector<RoomSpot> spots);
    int RoomId() const { return roomId; }
    int RoomType() const { return roomType; }
    const std::string& DisplayName() const { return displayName; }
    const std::vector<RoomSpot>& Spots() const { return inRoomItemPos; }
    // The room's own trigger volume (on its object), or null.
    Collider* Volume() const;

    // New match: the list emptied, the room type's match values taken, props placed on random
    // spots. A room type without a row gives match values of 0 (with an error line).
    void Setup();

    // Membership of the list of what stands in the room.
    void AddObject(BaseObjectControllerZuro* ob);
    void RemoveObject(BaseObjectControllerZuro* ob);
    const std::vector<InRoomObjectData>& InRoomCharacter() const { return inRoomCharacter; }
    bool Contains(const BaseObjectControllerZuro* ob) const;

    // What a seeker may strike here, in list order: props, hider bots and a hider player; never
    // a seeker.
    std::vector<Handle<GameObject>> GetObjectPos() const;

    // A free spot drawn uniformly, or none when every spot is taken. It stays free until taken.
    std::optional<BotHiderMoveData> GetRandomMoveToPos();
    bool IsPosStillAvalable(int id) const;
    // Gives a spot back (no duplicate test: a spot freed twice is listed twice).
    void SetPosAvalable(int id);
    // Takes a spot (its first occurrence in the free list).
    void OnCharacterGetToRandomPos(int posId);
    const std::vector<int>& AvalablePos() const { return avalablePos; }
    // A hider bot changed its form here; nothing depends on it.
    void UpdateMatchList(BaseObjectControllerZuro* ob);

    // The match values of the room type per disguise-object id (empty before Setup).
    const std::vector<int>& ObjectMatchData() const { return objectMatchData; }
    bool operator==(const RoomControllerZuro& other) const { return this == &other; }

private:
    void TakeMatchValues(const RoomDatabaseZuro* rooms, size_t objectCount);
    void PlaceProps();
    int MatchRateOf(int objectId) const;

    int roomId = 0;
    int roomType = 0;
    std::string displayName;
    std::vector<InRoomObjectData> inRoomCharacter;
    std::vector<RoomSpot> inRoomItemPos;
    std::vector<int> avalablePos;
    std::vector<int> objectMatchData;
};

}  // namespace hideout
