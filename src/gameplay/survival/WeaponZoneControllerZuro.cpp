/*
 * Tracks which monsters stand in the player's firing zone and whether at least one of them is in
 * plain view. Trigger callbacks add and remove entries in seekerCanAttack, Update drops stale ones
 * and looks again while the list is not empty, and both paths end in Report, which stores the
 * answer, colours the disc and informs the match. The list holds handles, so an entry may outlive
 * its monster until Prune removes it.
 */
#include "gameplay/survival/WeaponZoneControllerZuro.h"

#include <algorithm>
#include <string>

#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

void WeaponZoneControllerZuro::Awake() { checkLayer = LayerMask::GetMask({"MapCollider"}); }

// Resets the colour and state without telling the match; only Report and OnDisable do that.
void WeaponZoneControllerZuro::Setup() {
    Tint(notShootableColor);
    canShoot = false;
    seekerCanAttack.clear();
}

void WeaponZoneControllerZuro::OnDisable() {
    // Emptied before the match is told, so a handler that asks for the monsters in range finds
    // none.
    seekerCanAttack.clear();
    // Put away with a monster in sight: nothing can be shot any more.
    if (canShoot)
        if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) match->OnWeaponCanShot(false);
    canShoot = false;
}

const WeaponZoneControllerZuro::SeekerMap& WeaponZoneControllerZuro::GetSeekerCanAttack() const {
    Log::Info("Weapon zone: " + std::to_string(seekerCanAttack.size()) + " monster(s) in range");
    return seekerCanAttack;
}

BotSeekerControllerZuro* WeaponZoneControllerZuro::MonsterOf(const Collider& other) {
    // The solid capsule sits on a child of the monster's root.
    return other.GetGameObject().GetComponentInParent<BotSeekerControllerZuro>();
}

// Returns true when the way is clear. Both ends are raised by the same height, so the length
// compared is the plain distance between the two positions.
bool WeaponZoneControllerZuro::CheckSeeker(const BotSeekerControllerZuro& monster) const {
    const Vector3 up{0.f, SightHeight, 0.f};
    const Vector3 origin = GetTransform().Position() + up;
    const Vector3 to = monster.GetTransform().Position() + up - origin;
    const float length = glm::length(to);
    // A zero vector gives the ray no direction, so this case is settled before casting.
    if (length <= 0.00001f) return true;  // standing on it
    RaycastHit hit;
    if (!Physics::Of(GetWorld()).Raycast(origin, to, SightMaxDistance, checkLayer, hit)) return true;
    // With a monster 10 m away, a wall hit at 6 m hides it (10 > 6) and a wall at 12 m stands
    // behind it and does not.
    return length <= hit.Distance;
}

void WeaponZoneControllerZuro::Prune() {
    std::erase_if(seekerCanAttack, [](const auto& entry) {
        const BotSeekerControllerZuro* m = entry.second.Get();
        return !m || !m->GetGameObject().ActiveInHierarchy();
    });
}

void WeaponZoneControllerZuro::Evaluate() {
    bool visible = false;
    // One visible monster settles the answer, so the search stops there and saves the remaining
    // rays.
    for (const auto& [id, handle] : seekerCanAttack)
        if (const BotSeekerControllerZuro* m = handle.Get(); m && CheckSeeker(*m)) {
            visible = true;
            break;
        }
    Report(visible);
}

void WeaponZoneControllerZuro::Report(bool isCanShot) {
    canShoot = isCanShot;
    Tint(isCanShot ? shootableColor : notShootableColor);
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) match->OnWeaponCanShot(isCanShot);
}

void WeaponZoneControllerZuro::Tint(const Color& c) {
    if (MeshRenderer* r = render.Get()) r->GetMaterial().BaseColor = c;
}

void WeaponZoneControllerZuro::Update() {
    // An empty zone is silent: the last Report(false) was already sent when the final monster was
    // removed.
    if (seekerCanAttack.empty()) return;
    Prune();
    if (seekerCanAttack.empty())
        Report(false);
    else
        Evaluate();
}

void WeaponZoneControllerZuro::OnTriggerEnter(Collider& other) {
    BotSeekerControllerZuro* monster = MonsterOf(other);
    if (!monster) return;
    const int64_t id = monster->GetInstanceID();
    // Entries are one per monster, not per collider, so a second collider of the same monster adds
    // nothing.
    if (std::any_of(seekerCanAttack.begin(), seekerCanAttack.end(), [id](const auto& e) { return e.first == id; }))
        return;
    seekerCanAttack.emplace_back(id, monster);
    Evaluate();
}

void WeaponZoneControllerZuro::OnTriggerExit(Collider& other) {
    BotSeekerControllerZuro* monster = MonsterOf(other);
    // Taken before both removals, so a monster dropped by Prune also counts as a change, even when
    // the collider leaving belongs to no monster.
    const size_t before = seekerCanAttack.size();
    if (monster) {
        const int64_t id = monster->GetInstanceID();
        std::erase_if(seekerCanAttack, [id](const auto& e) { return e.first == id; });
    }
    Prune();
    if (seekerCanAttack.size() == before) return;  // not one of ours
    if (seekerCanAttack.empty())
        Report(false);
    else
        Evaluate();
}

}  // namespace hideout
