/*
 * Drives a bot through its NavMeshAgent and moves the transform itself while the bot is in the
 * air. Update retries a wanted random destination, reports changes of motion, and starts Jump when
 * the agent stands on an off-mesh link. Jump ends by completing the link, with Land if a warp is
 * still needed, or goes on into Fall when no mesh is near the link's end. isJumping stays set
 * through both and holds back retries and a second jump.
 */
#include "gameplay/common/BotMoveControllerZuro.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {
// A falling bot is down once its feet are this close above the mesh point it falls to (metres).
constexpr float kFallLandTolerance = 0.05f;
// The last search after a fall of FallGiveUpDepth looks at least this far (metres).
constexpr float kGiveUpSearchRadius = 10.f;
}  // namespace

// The lookup repeats on later calls while it finds nothing, so an agent added late is still picked
// up.
NavMeshAgent* BotMoveControllerZuro::Agent() {
    if (!NavMeshAgent) NavMeshAgent = GetComponent<hideout::NavMeshAgent>();
    return NavMeshAgent.Get();
}

void BotMoveControllerZuro::Awake() {
    Agent();
    if (!NavMeshObstacle) NavMeshObstacle = GetComponent<hideout::NavMeshObstacle>();
}

void BotMoveControllerZuro::OnEnable() {
    // Deactivating the object stopped a jump under way; the bot is not in the air any more.
    if (isJumping && !IsRoutineRunning(jumpRoutine)) isJumping = falling = false;
    if (pendingSpeed) {
        const float speed = *pendingSpeed;
        pendingSpeed.reset();
        UpdateSpeed(speed);
    }
}

void BotMoveControllerZuro::Setup() {
    hideout::NavMeshAgent* agent = Agent();
    if (!agent) {
        Log::Error("BotMoveControllerZuro '" + GetGameObject().Name() + "': Setup needs a NavMeshAgent");
        return;
    }
    // A jump left running would write its own position over the warped one in the next frame.
    StopJump();
    agent->AutoTraverseOffMeshLink = false;
    agent->SetEnabled(true);
    if (hideout::NavMeshObstacle* obstacle = NavMeshObstacle.Get()) obstacle->SetEnabled(false);
    isMoving = false;
    agent->Warp(GetTransform().Position());
    agent->SetVelocity(Vector3(0));
}

void BotMoveControllerZuro::SetDestination(const Vector3& position) {
    // Drops a pending random wish, which the next Update could otherwise put in place of this
    // destination.
    retryRandom = false;
    if (hideout::NavMeshAgent* agent = Agent()) agent->SetDestination(position);
}

void BotMoveControllerZuro::MoveToRandomPosition() { retryRandom = !TryRandomDestination(); }

// Samples around the transform first, then around the agent's mesh point; a refused SetDestination
// counts as a miss too. With WalkRadius 10 the first try can pick a point up to 20 m away (10 m
// offset plus 10 m search), the second up to 10 m.
bool BotMoveControllerZuro::TryRandomDestination() {
    hideout::NavMeshAgent* agent = Agent();
    // Not on a mesh (none built yet, switched off): nothing to sample from; try again later.
    if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return false;
    NavWorld& nav = NavWorld::Of(GetWorld());
    Random& random = GetWorld().GetRandom();
    NavMeshHit hit;
    const Vector3 p = GetTransform().Position() + random.InsideUnitSphere() * WalkRadius;
    if (nav.SamplePosition(p, WalkRadius, WalkableMask, hit) && agent->SetDestination(hit.Position)) return true;
    const Vector3 own = agent->NextPosition() - Vector3{0, agent->BaseOffset, 0};
    const float radius = WalkRadius * 0.5f;
    const Vector3 q = own + random.InsideUnitSphere() * radius;
    return nav.SamplePosition(q, radius, WalkableMask, hit) && agent->SetDestination(hit.Position);
}

std::optional<Vector3> BotMoveControllerZuro::GetReachablePosition(const Vector3& position) {
    NavMeshHit hit;
    if (!NavWorld::Of(GetWorld()).SamplePosition(position, WalkRadius, WalkableMask, hit)) return std::nullopt;
    return hit.Position;
}

void BotMoveControllerZuro::UpdateSpeed(float speed) {
    if (speedRoutine) StopCoroutine(speedRoutine);
    if (!GetGameObject().ActiveInHierarchy()) {
        pendingSpeed = speed;  // a routine cannot start on an inactive object; OnEnable starts it
        return;
    }
    // A speed stored earlier would otherwise be applied by a later OnEnable over this newer one.
    pendingSpeed.reset();
    speedRoutine = StartCoroutine(WaitForAgentThenSetSpeed(speed));
}

Routine BotMoveControllerZuro::WaitForAgentThenSetSpeed(float speed) {
    co_await WaitUntil([this] { return Agent() != nullptr; });
    Agent()->Speed = speed;
}

void BotMoveControllerZuro::OnDie() {
    StopJump();
    retryRandom = false;
    hideout::NavMeshAgent* agent = Agent();
    if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) agent->SetDestination(GetTransform().Position());
    if (agent) agent->SetEnabled(false);
    if (hideout::NavMeshObstacle* obstacle = NavMeshObstacle.Get()) obstacle->SetEnabled(true);
}

void BotMoveControllerZuro::Teleport(const Vector3& position) {
    StopJump();
    if (hideout::NavMeshAgent* agent = Agent()) agent->Warp(position);
}

void BotMoveControllerZuro::TurnOnOffMover(bool isOn) {
    hideout::NavMeshAgent* agent = Agent();
    hideout::NavMeshObstacle* obstacle = NavMeshObstacle.Get();
    if (isOn) {
        if (obstacle) obstacle->SetEnabled(false);
        if (agent) agent->SetEnabled(true);
    } else {
        StopJump();
        retryRandom = false;
        if (agent) agent->SetEnabled(false);
        if (obstacle) obstacle->SetEnabled(true);
    }
}

// Leaves the transform where the jump had brought it; Setup and Teleport warp the agent
// afterwards.
void BotMoveControllerZuro::StopJump() {
    if (jumpRoutine) StopCoroutine(jumpRoutine);
    jumpRoutine = {};
    isJumping = falling = false;
}

void BotMoveControllerZuro::Update() {
    hideout::NavMeshAgent* agent = Agent();
    if (!agent) return;
    if (retryRandom && !isJumping) MoveToRandomPosition();
    const bool moving = glm::length(agent->Velocity()) > MoveThreshold;
    // isMoving is stored after the callbacks: a listener that reads IsMoving() still gets the old
    // value, and an OverrideIsMoving() made there is overwritten.
    if (moving != isMoving) {
        if (moving)
            OnStartMove.Invoke();
        else
            OnStopMove.Invoke();
    }
    isMoving = moving;
    // Reads the agent's state after the callbacks, since a listener may have switched the mover
    // off.
    if (!isJumping && agent->IsActiveAndEnabled() && agent->IsOnOffMeshLink()) {
        isJumping = true;
        jumpRoutine = StartCoroutine(Jump(JumpHeight, JumpDuration));
    }
}

Routine BotMoveControllerZuro::Jump(float height, float duration) {
    hideout::NavMeshAgent* agent = Agent();
    const OffMeshLinkData link = agent->CurrentOffMeshLinkData();
    const Vector3 up = math::Up;
    const Vector3 start = GetTransform().Position();
    const Vector3 end = link.EndPos + up * agent->BaseOffset;
    const Vector3 flat{end.x - start.x, 0.f, end.z - start.z};
    // With start and end within about 1 mm of each other on the flat there is no direction to
    // face, so the rotation is kept.
    if (glm::dot(flat, flat) > 1e-6f) GetTransform().SetRotation(math::LookRotation(flat));
    float t = 0.f;
    // The loop leaves without a write at t = 1. With height 5 the bot is 5 m above the line at t =
    // 0.5 and still 0.39 m above it at t = 0.98; the code after the loop settles the end.
    while (t < 1.f) {
        const float s = std::clamp(t, 0.f, 1.f);
        GetTransform().SetPosition(math::Lerp(start, end, s) + up * (height * 4.f * (t - t * t)));
        t += GetWorld().GetTime().DeltaTime() / duration;
        co_await NextFrame{};
    }
    agent = Agent();
    if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnOffMeshLink()) {
        isJumping = false;  // warped or switched off meanwhile
        co_return;
    }
    // Read before completing the link or warping can change them; Land hands the destination back
    // to the agent.
    const Vector3 destination = agent->Destination();
    const bool hadDestination = agent->HasPath();
    NavMeshHit hit;
    if (NavWorld::Of(GetWorld()).SamplePosition(link.EndPos, LandingReach, agent->AreaMask, hit)) {
        isJumping = false;
        agent->CompleteOffMeshLink();
        if (agent->IsOnNavMesh()) co_return;
        Land(hit.Position, destination, hadDestination);
        co_return;
    }
    GetTransform().SetPosition(end);
    co_await Fall(link.EndPos, destination, hadDestination);
}

Routine BotMoveControllerZuro::Fall(Vector3 landing, Vector3 destination, bool hadDestination) {
    falling = true;
    NavWorld& nav = NavWorld::Of(GetWorld());
    Vector3 p = GetTransform().Position();
    float speed = 0.f;
    for (;;) {
        hideout::NavMeshAgent* agent = Agent();
        if (!agent || !agent->IsActiveAndEnabled()) {
            isJumping = falling = false;
            co_return;
        }
        const Vector3 up = math::Up;
        const Vector3 offset = up * agent->BaseOffset;
        const Vector3 feet = p - offset;
        NavMeshHit hit;
        const bool found = nav.SamplePosition(feet, FallSearchRadius, agent->AreaMask, hit);
        // Mesh heights are compared with the feet, BaseOffset below p. With the mesh point at y =
        // 2 the bot lands once its feet are at 2.05 or lower, also when that point lies above
        // them.
        if (found && feet.y <= hit.Position.y + kFallLandTolerance) {
            Land(hit.Position, destination, hadDestination);
            co_return;
        }
        if (!found && feet.y < landing.y - FallGiveUpDepth) {
            if (nav.SamplePosition(landing, std::max(WalkRadius, kGiveUpSearchRadius), agent->AreaMask, hit)) {
                Land(hit.Position, destination, hadDestination);
                co_return;
            }
            co_await NextFrame{};  // no mesh anywhere near: hold here and look again
            continue;
        }
        const float dt = GetWorld().GetTime().DeltaTime();
        // FallAcceleration is 8 * 5 / 1 = 40 m/s^2: the first 0.02 s frame gives 0.8 m/s and a
        // drop of 0.016 m.
        speed += FallAcceleration * dt;
        p.y -= speed * dt;
        if (found) {
            // The target shares p's height, so the drift is purely horizontal: at most 0.08 m in a
            // 0.02 s frame.
            const Vector3 below{hit.Position.x, p.y, hit.Position.z};
            p = math::MoveTowards(p, below, FallDriftSpeed * dt);
            // Keeps a long frame from carrying the bot below the mesh point and perhaps out of the
            // search radius.
            p.y = std::max(p.y, hit.Position.y + agent->BaseOffset);
        }
        GetTransform().SetPosition(p);
        co_await NextFrame{};
    }
}

void BotMoveControllerZuro::Land(const Vector3& meshPoint, const Vector3& destination, bool hadDestination) {
    // Cleared first, so the bot counts as out of the air even when the warp fails; in that case no
    // destination is set.
    isJumping = falling = false;
    hideout::NavMeshAgent* agent = Agent();
    if (!agent || !agent->Warp(meshPoint)) return;
    if (hadDestination) agent->SetDestination(destination);
}

}  // namespace hideout
