#pragma once
// The character the user plays in a Hunt match, as hider or seeker (a scene object of the main
// scene; the match controller sets it up for every match). It walks on the navigation mesh,
// steered by the stick relative to the camera; it jumps; as a hider it turns into a random prop
// and back; as a seeker it strikes a fan of rays in front of it (HuntStrikeFan) and everything on
// the "Collector" layer they reach is hit. It reports its own capture to the match controller,
// tracks its room, leaves afterimages while speed-boosted and shows chat bubbles.
//
// Input: while its object is enabled, its stick handler is UserInputZuro::UpdateMove (the
// joystick, WASD, a pad, a script's stick). The HUD's buttons reach it through the match
// controller (OnUserAttack, OnUserTransform, OnUserJump, OnUserComment).
//
// Walking: while the stick is pushed the agent is moved by displacement (NavMeshAgent::Move) at
// moveSpeed x moveSpeedBoost in the direction the stick points seen from the camera; standing,
// the agent gives way to a carving obstacle (bots walk round the player). The model turns
// towards the walking direction at rotateSpeed unless it is within 2 degrees of it.
//
// Jumping: the agent is switched off and the character controller moves the body up at
// jumpForce, pulled down by gravityScale, keeping the horizontal speed it jumped with. It lands
// when it touches something below while coming down and there is walkable mesh under it
// (within LandingReach): the agent is put on the nearest mesh point. Coming down on a prop or a
// ledge with no mesh (a table top), it keeps falling and slides towards the nearest walkable
// point until it is down on the mesh.
//
// A caught player (OnHit while it can be attacked) dies: back in its own shape, out of its room,
// footsteps stopped, and the match counts it out and ends in a loss. A revival brings it back
// with ProtectionSeconds of protection and a see-through look.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/hunt/HuntStrikeFan.h"

namespace hideout {

class AudioSource;
class CharacterController;
class HuntChatBubble;
class NavMeshAgent;
class NavMeshObstacle;
class ParticleSystem;
class PlayerModelControllerZuro;
class WorldText;
struct ControllerColliderHit;

class PlayerControllerHuntZuro : public BaseObjectControllerZuro {
public:
    static constexpr float HitReachFactor = 1.3f;
    static constexpr float ProtectionSeconds = 3.f;
    static constexpr float SpeedBoost = 1.5f;
    static constexpr float TurnThreshold = 2.f;      // degrees
    static constexpr float ShadowEvery = 0.01f;      // seconds between afterimages
    static constexpr float ShadowMinMove = 0.02f;    // metres
    static constexpr float LandingReach = 1.f;       // metres from the feet to the mesh
    static constexpr float FallSearchRadius = 3.f;   // metres
    static constexpr float FallGiveUpRadius = 10.f;  // metres
    static constexpr float FallDriftSpeed = 4.f;     // m/s towards walkable mesh
    static constexpr float MaxAirSeconds = 4.f;      // then put on the nearest mesh point
    static constexpr int HiderLayer = 6, SeekerLayer = 10;
    static constexpr int HiderPriority = 1, SeekerPriority = 50;
    static constexpr int DisguiseSound = 2, FootstepFirst = 19, FootstepLast = 21;
    static constexpr int StrikeSoundA = 25, StrikeSoundB = 26, CaughtSound = 27;
    static constexpr int TutorialStep = 7;
    static constexpr const char* ProtectionCall = "EndProtection";

    PlayerControllerHuntZuro() = default;
    PlayerControllerHuntZuro(const PlayerControllerHuntZuro& other) = default;

    // --- editor values ---------------------------------------------------------------------------
    float attackRange = 2.5f;                    // metres: the strike rays reach 1.3 x this (as the seeker bot)
    float rotateSpeed = 720.f;                   // degrees per second
    float jumpForce = 10.f;                      // m/s up at the start of a jump
    float gravityScale = 30.f;                   // m/s^2 down during a jump
    Handle<GameObject> camFollowTarget;          // its forward is where the stick's up points
    Handle<GameObject> winCam;                   // a close-up shown when the player wins
    std::vector<Handle<ParticleSystem>> effect;  // [0] a change of form, [1] a strike
    Handle<WorldText> playerName;
    Handle<HuntChatBubble> textBox;
    Handle<hideout::NavMeshAgent> navMeshAgent;
    Handle<hideout::NavMeshObstacle> navObstacle;
    Handle<hideout::CharacterController> charController;

    // --- the match controller's calls --------------------------------------------------------
    // extraParm[0] = the display name. The skin row is one of the player skin catalogue.
    void Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
               const ObjectSetupParams& extraParm) override;
    void SetupRole(TeamZuro team);
    void EndGame(bool isWin);
    void ContinueGame();
    // A seeker's strike (nothing for a hider, and nothing while one runs).
    void Attack();
    // The hider's disguise button: a random prop, or back to its own shape.
    void Transform();
    void Jump();
    void ShowCommentText(const std::string& text);
    void OnUseSpeedBooster();
    // Puts the player there (the agent is warped; standing, the obstacle is moved).
    void TeleportToStartPos(const Vector3& position);
    // A strike reached the player.
    void OnHit() override;
    // A hider takes the item (and tells the match); a seeker leaves it.
    bool CollectItem() override;
    bool CountsAsSeeker() const override { return curTeam == TeamZuro::Seeker; }

    // --- what the HUD, the bots and the automation read ------------------------------------
    // -1 for a seeker or in its own shape, else the disguise object.
    int CurObjectId() const override;
    bool CanBoosterShow() const { return false; }
    bool CanBeTarget() const { return canBeAttack && !isDead; }
    CollectorFormZuro Form() const { return form; }
    bool IsMoving() const { return isMoving; }
    bool IsDead() const { return isDead; }
    bool IsJumping() const { return isJumping; }
    bool IsAttacking() const { return isAttack; }
    bool IsProtected() const { return !canBeAttack; }
    TeamZuro CurTeam() const { return curTeam; }
    float MoveSpeed() const { return moveSpeed * moveSpeedBoost; }
    float SpeedMultiplier() const { return moveSpeedBoost; }
    AnimationState CurState() const { return curState; }
    const Vector2& Stick() const { return moveVect; }
    const std::string& DisplayName() const { return displayName; }
    // The dressed model while the player still owns it (none between matches).
    PlayerModelControllerZuro* Model() const;
    // The way the model faces (the strike fan's forward).
    Vector3 Facing() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

private:
    void Move();
    void MoveCommand(const Vector3& v);
    void Rotate();
    void Afterimages();
    void TutorialCheck();
    void JumpStep();
    bool TryLand();
    void EndJump(const Vector3& meshPoint);
    void Die();
    void OnModelEvent(const std::string& eventName);
    void LandBlow();
    void StopFootsteps();
    void SetState(AnimationState state);
    void ShowWinCam(bool on);

    float moveSpeed = 9.f;
    Vector3 curMoveVect{0.f};
    float gravity = 0.f;
    Handle<AudioSource> moveSource;
    float moveSpeedBoost = 1.f;
    CollectorFormZuro form = CollectorFormZuro::Normal;
    bool isMoving = false;
    Handle<PlayerModelControllerZuro> animModelController;
    AnimationState curState = AnimationState::Idle;
    bool isDead = false;
    HuntStrikeFan::Found attackObject;
    bool isAttack = false;
    TeamZuro curTeam = TeamZuro::Seeker;
    float targetPlayerAngle = 0.f;
    Vector2 moveVect{0.f};
    float timeWaitCreateShadow = 0.f;
    Vector3 lastPosCreateShadow{0.f};
    bool isJumping = false;
    bool isOnGroud = true;
    bool canBeAttack = true;
    // The agent comes back one frame after a standing player starts to walk.
    int64_t agentBackFrame = -1;
    double jumpStart = 0;
    std::string displayName;
    HuntStrikeFan fan;
};

}  // namespace hideout
