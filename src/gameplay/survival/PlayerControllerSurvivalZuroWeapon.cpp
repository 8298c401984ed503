// The Survival player's gun: equipping, shots, bullets, taking the weapon off.
#include <cmath>

#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/BulletControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/SoundManager.h"

namespace hideout {

void PlayerControllerSurvivalZuro::SetGun(const GunDataZuro& gunData) {
    CharacterModelControllerZuro* body = modelController.Get();
    if (body) body->ExtraSetup(0, {gunData});
    curGun = gunData;
    bulletPoolId = gunData.BulletPoolId;
    bulletSpeed = static_cast<float>(gunData.BulletSpeed);
    bulletNum = totalBulletNum = gunData.NumBullet;
    gunShotSFXId = gunData.SoundId;
    if (WeaponZoneControllerZuro* zone = weaponZone.Get()) {
        zone->GetGameObject().SetActive(true);
        zone->Setup();
    }
    // EquipType 0 is held in one hand, any other value in two; the muzzle point is chosen to
    // match.
    const int muzzle = gunData.EquipType != 0 ? CharacterModelControllerZuro::MuzzleTwoHanded
                                              : CharacterModelControllerZuro::MuzzleOneHanded;
    // A body without that point gives an empty handle, and ShotBullet then sends nothing.
    bulletStartPos = body && muzzle < static_cast<int>(body->ExtraPos.size())
                         ? body->ExtraPos[static_cast<size_t>(muzzle)]
                         : Handle<GameObject>();
    // Drops a shot of the former gun still under way: its late "Attack" finds the flag down and
    // sends no bullet, unless a new shot has begun by then.
    isShooting = false;
    OnBulletNumChange.Raise(bulletNum, totalBulletNum);
}

void PlayerControllerSurvivalZuro::Shot() {
    if (bulletNum <= 0 || isShooting || IsDead() || !isPlaying) return;
    StopFootsteps();
    // Raised before the attack clip is asked for, because OnBodyEvent ignores an "Attack" that
    // arrives while it is down.
    isShooting = true;
    if (CharacterModelControllerZuro* body = modelController.Get()) body->ExtraSetup(3, {});
    // Counted when the shot starts, not when the bullet leaves. A gun with 3 bullets reports (2,
    // 3), (1, 3) and (0, 3), and is still in hand at the last until its clip ends.
    --bulletNum;
    OnBulletNumChange.Raise(bulletNum, totalBulletNum);
}

const hideout::Transform* PlayerControllerSurvivalZuro::Muzzle() const {
    if (const GameObject* m = bulletStartPos.Get()) return &m->transform;
    return nullptr;
}

void PlayerControllerSurvivalZuro::OnBodyEvent(const std::string& eventName) {
    if (eventName == "Attack") {
        if (isShooting) ShotBullet();
    } else if (eventName == "EndAttack") {
        isShooting = false;
        // The gun comes off here and not in Shot, because TurnOffWeapon clears the muzzle and the
        // flag that the last bullet's "Attack" still needs.
        if (curGun && bulletNum <= 0) TurnOffWeapon();
    }
}

void PlayerControllerSurvivalZuro::ShotBullet() {
    const hideout::Transform* muzzle = Muzzle();
    if (!muzzle) return;
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(gunShotSFXId, true, &GetTransform(), false);
    PoolManagerZuro* pool = PoolManagerZuro::Ins;
    auto* bullet = pool ? pool->GetPoolObject<BulletControllerZuro>(bulletPoolId) : nullptr;
    // The bullet was already counted in Shot and is not given back; "EndAttack" still ends the
    // shot as usual.
    if (!bullet) {
        Log::Error("Survival: gun '" + (curGun ? curGun->GunName : std::string("?")) + "': no bullet in pool " +
                   std::to_string(bulletPoolId));
        return;
    }
    bullet->GetTransform().SetPosition(muzzle->Position());
    const WeaponZoneControllerZuro* zone = weaponZone.Get();
    bullet->Setup(bulletSpeed,
                  GetBulletMoveVector(zone ? zone->GetSeekerCanAttack() : WeaponZoneControllerZuro::SeekerMap{}));
}

Vector3 PlayerControllerSurvivalZuro::GetBulletMoveVector(const WeaponZoneControllerZuro::SeekerMap& seekers) const {
    const hideout::Transform* muzzle = Muzzle();
    const Vector3 from = muzzle ? muzzle->Position() : GetTransform().Position();
    const Vector3 forward = muzzle ? muzzle->Forward() : GetTransform().Forward();
    const BotSeekerControllerZuro* nearest = nullptr;
    float best = 0.f;
    for (const auto& [id, handle] : seekers) {
        const BotSeekerControllerZuro* m = handle.Get();
        // A monster may be gone while the map still holds its handle.
        if (!m) continue;
        const Vector3 p = m->GetTransform().Position();
        // Height is left out, so a monster on a ledge is judged by its distance on the ground
        // alone.
        const float d = std::hypot(p.x - from.x, p.z - from.z);
        if (!nearest || d < best) {
            nearest = m;
            best = d;
        }
    }
    if (!nearest) return forward;
    // From a muzzle at (0, 1, 0) to a monster at (3, 0, 4) the distance is 5 and the result (0.6,
    // 0, 0.8): the bullet flies level at muzzle height. The forward used as a fallback is not
    // flattened.
    Vector3 to = nearest->GetTransform().Position() - from;
    to.y = 0.f;
    const float length = glm::length(to);
    return length > 0.00001f ? to / length : forward;
}

void PlayerControllerSurvivalZuro::TurnOffWeapon() {
    if (WeaponZoneControllerZuro* zone = weaponZone.Get()) zone->GetGameObject().SetActive(false);
    if (CharacterModelControllerZuro* body = modelController.Get()) body->ExtraSetup(1, {});
    // The counts stay as they are and no event is raised: OnBodyEvent and ContinueGame call this
    // with no bullets left, which the last shot has already reported.
    curGun.reset();
    bulletStartPos = nullptr;
    isShooting = false;
}

}  // namespace hideout
