#pragma once
// The player's collector in a Survival match: a scene object of the main scene (not pooled), set up
// again for every match. It walks on the navigation mesh with the on-screen stick (or keys, a pad,
// a script's stick) relative to the camera, turns smoothly towards where it walks, picks items up by
// touch into the stack on its back and delivers them at the drop-off points, and leads the player
// with the guide arrow once the match runs. After a revival it is protected for 3 s (its own
// routine, so a speech bubble cannot cut it short).
//
// Its object (SurvivalPrefabs::BuildPlayer): the root with this class, the NavMeshAgent, the
// pick-up trigger and a kinematic Rigidbody; `rotateObject` turns to face the walk and holds the
// model parent; the solid capsule on layer 6; the magnet trigger (hidden); the guide arrow; the win
// camera (hidden).
#include "gameplay/survival/CollectorControllerZuro.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"

namespace hideout {

class ArrowControllerZuro;
class MagnetControllerZuro;
class NavMeshAgent;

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
};

}  // namespace hideout
