/*
 * Chooses a target in each LateUpdate, asks the navigation mesh for a path from the player to it,
 * and lays the arrow along the first leg of that path. Nothing moves until Setup has given it a
 * player and while no match exists. Disabling the object also ends the guiding, so Setup is needed
 * after every hide, not only after TurnOff.
 */
#include "gameplay/survival/ArrowControllerZuro.h"

#include <cmath>

#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

void ArrowControllerZuro::Setup(Transform& player) {
    playerTrans = &player.GetGameObject();
    GetGameObject().SetActive(true);
    isSetup = true;
}

void ArrowControllerZuro::TurnOff() {
    isSetup = false;
    targetItem = nullptr;
    hasTarget = false;
    GetGameObject().SetActive(false);
}

int64_t ArrowControllerZuro::GetTargetItemId() const {
    const PickUpItemControllerZuro* item = targetItem.Get();
    return item ? item->GetInstanceID() : -1;
}

void ArrowControllerZuro::OnEnable() { path.Clear(); }

// Hiding clears the set-up: showing the arrow again needs Setup.
void ArrowControllerZuro::OnDisable() { isSetup = false; }

void ArrowControllerZuro::LateUpdate() {
    GameObject* player = playerTrans.Get();
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    if (!isSetup || !player || !match) return;
    const Vector3 from = player->transform.Position();
    hasTarget = false;
    if (!overrideToDropOff) {
        targetItem = match->GetItemClosestToCollect(from);
        if (PickUpItemControllerZuro* item = targetItem.Get()) {
            targetPosition = item->GetTransform().Position();
            hasTarget = true;
        }
    }
    if (!hasTarget)
        if (DropOffPosControllerZuro* drop = match->GetClosestDropOffPos(from)) {
            targetPosition = drop->WayIn();
            hasTarget = true;
        }
    if (!hasTarget) return;
    NavWorld& nav = NavWorld::Of(GetWorld());
    // A direction needs two corners. Without them the arrow keeps its last position and rotation,
    // while hasTarget stays true because a target was found.
    if (!nav.CalculatePath(from, targetPosition, NavArea::AllAreas, path) || path.Corners.size() < 2) return;
    const Vector3 c0 = path.Corners[0], c1 = path.Corners[1];
    Vector3 dir = c1 - c0;
    const float length = glm::length(dir);
    // Two corners in the same place would mean dividing by zero; a zero direction puts the arrow
    // over the player instead.
    dir = length > 0.00001f ? dir / length : Vector3{0.f};
    // Flat on the ground, pointing along the path (the mesh points along its local +z).
    const float yaw = std::atan2(c1.x - from.x, c1.z - from.z) * math::Rad2Deg;
    // Leaving out dir.y shortens the offset on slopes: a level direction (0, 0, 1) gives 6 metres,
    // (0, 0.6, 0.8) gives 4.8. Height is added to the player's own y. The yaw is 0 for a corner
    // towards +z and 90 for one towards +x.
    GetTransform().SetPositionAndRotation(from + Vector3{dir.x * Ahead, Height, dir.z * Ahead},
                                          math::Euler(0.f, yaw, 0.f));
}

PickUpItemControllerZuro* ArrowControllerZuro::TargetItem() const { return targetItem.Get(); }

}  // namespace hideout
