/*
 * Gives eight of the layer numbers in GameLayers their readable names in LayerMask, so that masks
 * and lookups by name can find them.
 */
#include "platform/physics/GameLayers.h"

#include "platform/core/LayerMask.h"

namespace hideout {

void GameLayers::Name() {
    LayerMask::SetName(Collector, "Collector");
    LayerMask::SetName(Item, "Item");
    LayerMask::SetName(DropOff, "DropOff");
    LayerMask::SetName(Seeker, "Seeker");
    LayerMask::SetName(MapCollider, "MapCollider");
    LayerMask::SetName(Bullet, "Bullet");
    LayerMask::SetName(PlayerSensor, "PlayerSensor");
    LayerMask::SetName(Room, "Room");
}

}  // namespace hideout
