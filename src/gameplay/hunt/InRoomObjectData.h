#pragma once
// One entry of a room's list of what stands in it: a prop, a bot or the player, and how well it
// fits the room (100 for a character in its own shape, else the room type's match value for its
// disguise object). Nothing reads MatchRate in play; it is kept for a weighted placement.
#include <cstdint>

#include "platform/core/Object.h"

namespace hideout {

class BaseObjectControllerZuro;

struct InRoomObjectData {
    int32_t MatchRate = 0;
    Handle<BaseObjectControllerZuro> ObjectController;
};

}  // namespace hideout
