/*
 * Keeps two lists for a room during a match: what stands in it, each entry with a match rate, and
 * the ids of the spots still free. Setup takes the match values before it places props, because
 * each prop is rated from those values as it is listed. Placing a prop or the arrival of a bot
 * removes an id from the free list, and SetPosAvalable puts one back. Configure has to come before
 * Setup, which builds the free list from the configured spots.
 */
#include "gameplay/hunt/RoomControllerZuro.h"

#include <algorithm>
#include <cmath>

#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace hideout {

// Stores the values and nothing more: the free list still holds the ids of the earlier spots until
// the next Setup rebuilds it.
void RoomControllerZuro::Configure(int id, int type, std::string name, std::vector<RoomSpot> spots) {
    roomId = id;
    roomType = type;
    displayName = std::move(name);
    inRoomItemPos = std::move(spots);
}

Collider* RoomControllerZuro::Volume() const { return GetComponent<Collider>(); }

void RoomControllerZuro::Setup() {
    inRoomCharacter.clear();
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    // The count matters only when the room type has no row: it sizes the table of zeros. Without a
    // catalogue the table is empty, and MatchRateOf still answers 0 for any object id.
    const size_t objects = data && data->ObjectData ? data->ObjectData->Data.size() : 0;
    TakeMatchValues(data ? data->RoomData.get() : nullptr, objects);
    PlaceProps();
}

void RoomControllerZuro::TakeMatchValues(const RoomDatabaseZuro* rooms, size_t objectCount) {
    if (rooms) {
        for (const RoomMatchDataZuro& row : rooms->Data) {
            // The first row of the type wins; a later row of the same type is not read.
            if (row.RoomType != roomType) continue;
            objectMatchData.assign(row.ObjectMatchValue.begin(), row.ObjectMatchValue.end());
            return;
        }
    }
    // The map's check at load refuses such a map; should one get through, the room still plays.
    Log::Error("RoomDatabase: no row for room type " + std::to_string(roomType) + " (room " + std::to_string(roomId) +
               " '" + displayName + "'): its match values are 0");
    objectMatchData.assign(objectCount, 0);
}

void RoomControllerZuro::PlaceProps() {
    const int n = static_cast<int>(inRoomItemPos.size());
    // Rebuilt before any of the early returns below, so a room that gets no props still offers all
    // its spots to bots.
    avalablePos.clear();
    for (int i = 0; i < n; ++i) avalablePos.push_back(i);
    Random& random = GetWorld().GetRandom();
    // floor of a draw from [n/2, 2n/3]: 6 spots give 3 props (4 only on an exact draw of 4.0).
    const int count =
        static_cast<int>(std::floor(random.Range(static_cast<float>(n) * 0.5f, static_cast<float>(2 * n) / 3.f)));
    // A room with one spot draws from 0.5 to 0.67, which floors to 0: no prop, and the spot stays
    // free.
    if (count <= 0) return;
    PoolManagerZuro* pool = PoolManagerZuro::Ins;
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (!pool || !data || !data->IsDataLoaded) {
        Log::Error("RoomControllerZuro: room " + std::to_string(roomId) +
                   " places no props: " + (pool ? "the catalogues are not loaded" : "no object pool"));
        return;
    }
    for (int k = 0; k < count && !avalablePos.empty(); ++k) {
        auto* prop = pool->GetPoolObject<BaseObjectControllerZuro>(PropPoolId);
        if (!prop) return;  // the pool said why
        // An index into the free list, not a spot id; the id is the value stored there.
        const int i = random.Range(0, static_cast<int>(avalablePos.size()));
        const RoomSpot& spot = inRoomItemPos[static_cast<size_t>(avalablePos[static_cast<size_t>(i)])];
        prop->Setup(data->GetRandomObjectId(), spot.Position, this, {});
        prop->GetTransform().SetRotation(spot.Rotation);
        prop->OnStartPlay();
        inRoomCharacter.push_back({MatchRateOf(prop->CurObjectId()), prop});
        // Taking the spot out keeps two props from sharing it. The later entries move up, so i
        // must not be used after this.
        avalablePos.erase(avalablePos.begin() + i);
    }
}

// A negative id, which means no disguise, rates 100; an id beyond the table rates 0.
int RoomControllerZuro::MatchRateOf(int objectId) const {
    if (objectId < 0) return 100;
    return static_cast<size_t>(objectId) < objectMatchData.size() ? objectMatchData[static_cast<size_t>(objectId)] : 0;
}

// The rate is fixed at the moment of entry and does not follow a later change of form. There is no
// duplicate test: an object added twice has to be removed twice.
void RoomControllerZuro::AddObject(BaseObjectControllerZuro* ob) {
    if (!ob) return;
    inRoomCharacter.push_back({MatchRateOf(ob->CurObjectId()), ob});
}

void RoomControllerZuro::RemoveObject(BaseObjectControllerZuro* ob) {
    auto it = std::find_if(inRoomCharacter.begin(), inRoomCharacter.end(),
                           [ob](const InRoomObjectData& e) { return e.ObjectController.Get() == ob; });
    if (it != inRoomCharacter.end()) inRoomCharacter.erase(it);
}

bool RoomControllerZuro::Contains(const BaseObjectControllerZuro* ob) const {
    return std::any_of(inRoomCharacter.begin(), inRoomCharacter.end(),
                       [ob](const InRoomObjectData& e) { return e.ObjectController.Get() == ob; });
}

// The role is asked at the time of the call, and entries whose object is gone are left out, so the
// result can be shorter than the room's list and its indices do not match it.
std::vector<Handle<GameObject>> RoomControllerZuro::GetObjectPos() const {
    std::vector<Handle<GameObject>> out;
    out.reserve(inRoomCharacter.size());
    for (const InRoomObjectData& e : inRoomCharacter) {
        const BaseObjectControllerZuro* ob = e.ObjectController.Get();
        if (!ob || ob->CountsAsSeeker()) continue;
        out.emplace_back(&ob->GetGameObject());
    }
    return out;
}

std::optional<BotHiderMoveData> RoomControllerZuro::GetRandomMoveToPos() {
    if (avalablePos.empty()) return std::nullopt;
    const int i = GetWorld().GetRandom().Range(0, static_cast<int>(avalablePos.size()));
    const int id = avalablePos[static_cast<size_t>(i)];
    // SetPosAvalable takes any id unchecked, so the range is tested here before the id is used as
    // an index.
    if (id < 0 || static_cast<size_t>(id) >= inRoomItemPos.size()) {
        Log::Error("RoomControllerZuro: room " + std::to_string(roomId) + " has no spot " + std::to_string(id));
        return std::nullopt;
    }
    return BotHiderMoveData{roomId, id, inRoomItemPos[static_cast<size_t>(id)].Position};
}

bool RoomControllerZuro::IsPosStillAvalable(int id) const {
    return std::find(avalablePos.begin(), avalablePos.end(), id) != avalablePos.end();
}

void RoomControllerZuro::SetPosAvalable(int id) { avalablePos.push_back(id); }

// Since a drawn spot stays free, two bots can be walking to the same one. The first arrival takes
// it; for the second this does nothing and reports nothing, so a caller that needs to know asks
// IsPosStillAvalable beforehand.
void RoomControllerZuro::OnCharacterGetToRandomPos(int posId) {
    auto it = std::find(avalablePos.begin(), avalablePos.end(), posId);
    if (it != avalablePos.end()) avalablePos.erase(it);
}

void RoomControllerZuro::UpdateMatchList(BaseObjectControllerZuro*) {}

}  // namespace hideout
