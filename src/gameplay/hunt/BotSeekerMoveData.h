#pragma once
// A seeker bot's current room: which room, whether the player was in it when the record was made
// or last refreshed, and the room's strike targets (props, hider bots, a hider player) as handles
// to their objects. Made by GameManagerHuntZuro::GetRandomRoomObjectAttack and refreshed by
// UpdateMoveData every frame the bot searches it.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace hideout {

class GameObject;

struct BotSeekerMoveData {
    int32_t RoomId = -1;
    bool HavePlayer = false;
    std::vector<Handle<GameObject>> RoomTargetObject;
};

}  // namespace hideout
