#pragma once
// The player's firing zone in a Survival match: a trigger volume (layer 13) carried by the player
// and shown while a gun is held. It keeps the monsters inside it, in the order they came in, checks
// whether a wall ("MapCollider") stands between it and each of them, tints its ground disc
// (shootable or not) and tells the match controller whether a monster can be shot
// (OnWeaponCanShot, raised on every change of who is inside and every frame while someone is).
//
// Line of sight: one ray from 1 m above the zone's centre to 1 m above the monster's feet, at
// most 100 m long, against the walls; a wall nearer than the monster hides it.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace hideout {

class BotSeekerControllerZuro;
class Collider;
class MeshRenderer;

class WeaponZoneControllerZuro : public Component {
public:
    static constexpr float SightHeight = 1.f;
    static constexpr float SightMaxDistance = 100.f;

    // Monsters inside, by identity number, in the order they came in (a tie of distances goes to
    // the earlier one).
    using SeekerMap = std::vector<std::pair<int64_t, Handle<BotSeekerControllerZuro>>>;

    WeaponZoneControllerZuro() = default;
    WeaponZoneControllerZuro(const WeaponZoneControllerZuro& other) = default;

    // --- editor-set ---------------------------------------------------------------------------
    Handle<MeshRenderer> render;  // the ground disc
    Color shootableColor{0.2f, 0.9f, 0.3f, 0.35f};
    Color notShootableColor{0.9f, 0.2f, 0.2f, 0.25f};

    // Not shootable, nobody inside.
    void Setup();
    // The monsters inside now (a line says how many).
    const SeekerMap& GetSeekerCanAttack() const;
    // Whether a wall hides `monster` from the zone.
    bool CheckSeeker(const BotSeekerControllerZuro& monster) const;
    // The last evaluation: a monster inside can be seen.
    bool CanShoot() const { return canShoot; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Evaluate();
    void Report(bool isCanShot);
    void Tint(const Color& c);
    // Forgets monsters that went back to the pool or were destroyed.
    void Prune();
    static BotSeekerControllerZuro* MonsterOf(const Collider& other);

    SeekerMap seekerCanAttack;
    int checkLayer = 0;
    bool canShoot = false;
};

}  // namespace hideout
