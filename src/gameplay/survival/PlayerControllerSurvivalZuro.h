#pragma once
// The player's collector in a Survival match: a scene object of the main scene (not pooled), set up
// again for every match. It walks on the navigation mesh with the on-screen stick (or keys, a pad,
// a script's stick) relative to the camera, turns smoothly towards where it walks, picks items up by
// touch into the stack on its back and delivers them at the drop-off points, and leads the player
// with the guide arrow once the match runs. After a revival it is protected for 3 s (its own
// routine, so a speech bubble cannot cut it short).
//
// The gun (PlayerControllerSurvivalZuroWeapon.cpp): SetGun equips a gun of the weapon catalogue
// (its bullets replace any left, they never add up) and shows the firing zone; each Shot uses a
// bullet and plays the attack clip, whose "Attack" moment sends the bullet from the muzzle towards
// the nearest monster in the zone on the ground plane (the muzzle's forward when none); after the
// shot that leaves none, its "EndAttack" takes the weapon off and hides the zone. A shot while the
// last one is still being fired is ignored, so no bullet is used without leaving the muzzle.
// OnBulletNumChange tells the HUD the bullets left and given.
//
// Its object (SurvivalPrefabs::BuildPlayer): the root with this class, the NavMeshAgent, the
// pick-up trigger and a kinematic Rigidbody; `rotateObject` turns to face the walk and holds the
// model parent; the solid capsule on layer 6; the magnet trigger (hidden); the guide arrow; the win
// camera (hidden).
#include <optional>

#include "gameplay/survival/CollectorControllerZuro.h"
#include "gameplay/survival/WeaponZoneControllerZuro.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace hideout {

class ArrowControllerZuro;
class MagnetControllerZuro;
class NavMeshAgent;
class WeaponZoneControllerZuro;

class PlayerControllerSurvivalZuro : public CollectorControllerZuro {
public:
    // The player walks at 1.2 times a collector's speed (9.6 in normal form, 4.8 as a box).
    static constexpr float SpeedFactor = 1.2f;
    static constexpr float SpeedBoost = 1.5f;
    static constexpr float ProtectionSeconds = 3.f;
    // Sound effects: the player's own pick-up (flat), the looping footsteps (3D, one of three).
    static constexpr int PlayerCollectSound = 22;
    static constexpr int FootstepSounds[3] = {19, 20, 21};
    // Where the tutorial's hint floats over a point.
    static constexpr float HintHeight = 3.583f;

    PlayerControllerSurvivalZuro() = default;
    PlayerControllerSurvivalZuro(const PlayerControllerSurvivalZuro& other) = default;

    float rotateSpeed = 720.f;  // degrees per second
    Handle<hideout::NavMeshAgent> navMeshAgent;
    // The camera rig's pivot: its forward is the stick's straight up.
    Handle<GameObject> camFollowTarget;
    Handle<GameObject> rotateObject;
    Handle<MagnetControllerZuro> extraCollectItemCollider;
    Handle<ArrowControllerZuro> arrow;
    Handle<GameObject> winCam;
    Handle<WeaponZoneControllerZuro> weaponZone;

    // (bullets left, bullets the gun came with): a gun taken, a shot fired.
    Event<int, int> OnBulletNumChange;

    void Setup(int id, const std::string& name, const Pose& spawnPos, const SkinDataZuro& usedSkin,
               const BoxDataZuro& usedBox) override;
    void StartGame() override;
    void EndGame(bool isWin) override;
    void ContinueGame() override;
    void ChangeSpeed(bool normal) override;
    void CollectItem(PickUpItemControllerZuro& item) override;
    void DropOffItem(DropOffPosControllerZuro& dropOff) override;
    void OnDie() override;
    bool CanBeAttack() const override { return !IsDead() && !isInvincible; }

    // Boosters bought on the HUD; each lasts until the next match's Setup.
    void OnUseMagnetBooster();
    void OnUseSpeedBooster();
    // False for the item the guide arrow points at: bots leave that one alone.
    bool CheckBotTargetableItem(const PickUpItemControllerZuro& item) const;
    void ShowComment(const std::string& comment) { ShowText(comment); }

    // --- the gun (PlayerControllerSurvivalZuroWeapon.cpp) -----------------------------------------
    void SetGun(const GunDataZuro& gunData);
    // One bullet (nothing without bullets, while dead, out of play or while a shot is being fired).
    void Shot();
    // The bullet leaves the muzzle (the attack clip's "Attack").
    void ShotBullet();
    // Where a bullet goes from the muzzle: towards the nearest of `seekers` on the ground plane
    // (the first of equal ones), the muzzle's forward when there is none or it stands right above
    // or below.
    Vector3 GetBulletMoveVector(const WeaponZoneControllerZuro::SeekerMap& seekers) const;
    void TurnOffWeapon();
    bool HasGun() const { return curGun.has_value(); }
    const std::optional<GunDataZuro>& CurGun() const { return curGun; }
    int BulletNum() const { return bulletNum; }
    int TotalBulletNum() const { return totalBulletNum; }
    bool IsShooting() const { return isShooting; }

    bool IsPlaying() const { return isPlaying; }
    bool IsInvincible() const { return isInvincible; }
    float MoveSpeed() const { return moveSpeed * moveSpeedBoost; }
    const Vector2& MoveVector() const { return moveVect; }
    const Vector3& CurMoveVector() const { return curMoveVect; }
    float TargetPlayerAngle() const { return targetPlayerAngle; }

    void OnEnable() override;
    void Update() override;

private:
    void UpdateMoveVector(const Vector2& v) { moveVect = v; }
    void Move(float dt);
    void Rotate(float dt);
    void CreateShadow(float dt);
    void StopFootsteps();
    Routine Protect();
    // The body's clip events: the gun's "Attack" and "EndAttack".
    void OnBodyEvent(const std::string& eventName);
    const hideout::Transform* Muzzle() const;

    float moveSpeed = 0.f;
    float moveSpeedBoost = 1.f;
    Vector2 moveVect{0.f};
    Vector3 curMoveVect{0.f};
    float targetPlayerAngle = 0.f;
    Handle<AudioSource> moveSource;
    bool isInvincible = false;
    bool isPlaying = false;
    float timeWaitCreateShadow = 0.f;
    Vector3 lastPosCreateShadow{0.f};
    RoutineHandle protection;

    // The gun.
    std::optional<GunDataZuro> curGun;
    Handle<GameObject> bulletStartPos;
    int bulletPoolId = -1;
    int gunShotSFXId = -1;
    float bulletSpeed = 0.f;
    int bulletNum = 0;
    int totalBulletNum = 0;
    bool isShooting = false;
};

}  // namespace hideout
