#pragma once
// Moves a bot on the navigation mesh: wraps its NavMeshAgent, reports when it starts and stops
// moving, picks random reachable destinations, and carries it over off-mesh links in a parabolic
// jump. The owning bot decides where to go; the mover only gets it there and reports motion.
//
//  - Reports: every frame, moving = the agent's speed > MoveThreshold. Each change raises
//    OnStartMove or OnStopMove exactly once (the agent's velocity is exactly zero at rest, so the
//    reports never flap). A bot standing on a link has zero velocity: it reports a stop before
//    its jump and a start when it walks on from the link's end.
//  - Jumps: the agent does not cross links by itself. Standing on one, the bot jumps from where
//    it stands to the link's end (plus the agent's base offset) along a straight line raised by
//    JumpHeight * 4 * (t - t^2), t going from 0 to 1 in JumpDuration seconds of game time; then
//    the agent completes the link and walks on. The bot faces the jump's direction.
//  - Landing where there is no mesh (an obstacle has cut the link's end out meanwhile, a jump that
//    comes down on a prop): with no walkable point within LandingReach of the link's end, the bot
//    falls (FallAcceleration, drifting at FallDriftSpeed towards the nearest walkable point within
//    FallSearchRadius) until it is down at that point's height, and is put there; it then heads
//    for its destination again. Fallen FallGiveUpDepth below the landing with nothing in reach,
//    it is put on the point nearest to the landing within max(WalkRadius, 10 m), and if there is
//    none it waits in the air and looks again every frame. It never ends up off the mesh for good.
//  - Random destinations: a random point within WalkRadius of the bot, sampled onto the walkable
//    area within WalkRadius. When that finds nothing (the bot floats above the mesh, stands in a
//    hole), it retries from its own mesh point with half the radius; when that finds nothing too,
//    it stays put and tries again every frame until it has a destination, so a bot never freezes.
//  - Switched off (TurnOnOffMover(false), OnDie): the agent is disabled and the obstacle, if any,
//    takes its place; an agent and its own obstacle never exist at once.
// Main thread only. The speed change waits for the agent in a routine; the jump is a routine too.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class NavMeshAgent;
class NavMeshObstacle;

class BotMoveControllerZuro : public Component {
public:
    static constexpr float MoveThreshold = 0.05f;  // m/s
    static constexpr float JumpHeight = 5.f;       // metres above the straight line, at half way
    static constexpr float JumpDuration = 1.f;     // seconds
    static constexpr int WalkableMask = NavArea::Mask(NavArea::Walkable);
    static constexpr float LandingReach = 1.f;      // metres
    static constexpr float FallSearchRadius = 3.f;  // metres
    // The jump's own gravity (8 h / T^2), so a fall continues the arc's feel (m/s^2).
    static constexpr float FallAcceleration = 8.f * JumpHeight / (JumpDuration * JumpDuration);
    static constexpr float FallDriftSpeed = 4.f;    // m/s
    static constexpr float FallGiveUpDepth = 20.f;  // metres

    // Radius of random destinations and of the search for a reachable point (metres).
    float WalkRadius = 10.f;
    // The bot's agent, and the obstacle that stands in for it while switched off (optional).
    // Found on the bot's own object when left unset.
    Handle<hideout::NavMeshAgent> NavMeshAgent;
    Handle<hideout::NavMeshObstacle> NavMeshObstacle;
    // Set by the owner right after Setup().
    Callback<> OnStopMove;
    Callback<> OnStartMove;

    // Agent on, at the bot's current place, at rest; obstacle off; links crossed by the mover.
    void Setup();
    void SetDestination(const Vector3& position);
    void MoveToRandomPosition();
    // The walkable mesh point nearest to `position` within WalkRadius, or none.
    std::optional<Vector3> GetReachablePosition(const Vector3& position);
    // Sets the agent's speed as soon as the agent exists (at once when it does).
    void UpdateSpeed(float speed);
    // Stops and turns the bot into an obstacle.
    void OnDie();
    void OverrideIsMoving(bool moving) { isMoving = moving; }
    bool IsMoving() const { return isMoving; }
    // In the air: jumping over a link, or falling after a landing with no mesh.
    bool IsJumping() const { return isJumping; }
    bool IsFalling() const { return falling; }
    // A random destination is still wanted (tried again every frame).
    bool IsRetryingRandom() const { return retryRandom; }
    // Warps the agent there (ending a jump under way).
    void Teleport(const Vector3& position);
    // On: obstacle off, then agent on. Off: agent off, then obstacle on.
    void TurnOnOffMover(bool isOn);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    hideout::NavMeshAgent* Agent();
    bool TryRandomDestination();
    void StopJump();
    Routine WaitForAgentThenSetSpeed(float speed);
    Routine Jump(float height, float duration);
    Routine Fall(Vector3 landing, Vector3 destination, bool hadDestination);
    void Land(const Vector3& meshPoint, const Vector3& destination, bool hadDestination);

    bool isMoving = false;
    bool isJumping = false;
    bool falling = false;
    bool retryRandom = false;
    std::optional<float> pendingSpeed;  // asked for while the object was inactive
    RoutineHandle jumpRoutine;
    RoutineHandle speedRoutine;
};

}  // namespace hideout
