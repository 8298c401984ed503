#pragma once
// A hider bot's target spot: which room, which of its spots (an index into the room's spot list)
// and where that spot is. Handed out by the rooms and the map; a spot counts as taken only once
// a bot has reached it (OnCharacterGetToRandomPos), not when it is handed out.
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace hideout {

struct BotHiderMoveData {
    int32_t RoomId = -1;
    int32_t PosId = -1;
    Vector3 Pos{0.f};

    bool operator==(const BotHiderMoveData& o) const { return RoomId == o.RoomId && PosId == o.PosId; }
};

}  // namespace hideout
