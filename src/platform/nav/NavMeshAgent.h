#pragma once
// A character that walks on the navigation mesh: a member of the mesh's crowd (NavCrowd), moved
// by NavWorld once per frame in the Update phase, after the components' Update.
//
// Rules the game relies on:
//  - Enabling the agent places it at the mesh point nearest to its transform (minus BaseOffset);
//    disabling it takes it out of the crowd and forgets its path. While it is enabled, an obstacle
//    on the same object does not carve (the two never exist at once, whichever is switched first).
//  - Each frame it writes its object's position (mesh point + BaseOffset) and turns the object
//    about Y towards its velocity at AngularSpeed, unless UpdatePosition / UpdateRotation are off.
//    Moving the transform from outside puts the agent there (path kept).
//  - Arrival: at the end (remaining distance <= max(StoppingDistance, ArrivalTolerance)), on
//    touching the goal's volume (SetDestination with a goal radius: the agent's disc reaches the
//    circle round the goal), on touching a neighbour that has arrived at the same goal or being
//    held off by one (a crowd sent to one point settles round it instead of pushing for ever), or held within two radii
//    of the end for half a second (someone stands there). HasArrived() says so until the next destination;
//    RemainingDistance() is then the straight distance to the path's end, so an agent stopped short does not read 0.
//  - Velocity() is exactly zero whenever the agent rests (no destination, arrived, stopped and
//    slowed below RestSpeed, on an off-mesh link) and nobody pushes it. Speed thresholds such as
//    0.05 therefore cross once per stop. A resting agent that the crowd pushes aside reports the
//    push as its velocity for that frame, so its model walks instead of sliding.
//  - Move(offset) displaces the agent along the surface at once and writes the position: no
//    acceleration, walls stop it, and it stays in the crowd so others avoid it (it is not pushed
//    by them in that frame).
//  - Off-mesh links (AutoTraverseOffMeshLink off, the default): the route is planned with links
//    but the crowd only ever walks the leg up to the next link's start. There the agent stops
//    with IsOnOffMeshLink() true and leaves the crowd; the game animates the crossing and calls
//    CompleteOffMeshLink(), which puts the agent at the link's end and plans the next leg. With
//    AutoTraverseOffMeshLink on, the crowd plans over links and slides the agent across.
//  - AvoidancePriority: 0 (most important) .. 99; see NavCrowd for how it is approximated. An
//    agent that has not come 0.25 m closer along its path for 2 s is treated as priority 0 until
//    it does, which breaks jams in doors and narrow lanes.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavFreshOnCopy.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class NavWorld;

class NavMeshAgent : public Component {
public:
    // Closest an agent gets before it counts as arrived when StoppingDistance is 0 (metres).
    static constexpr float ArrivalTolerance = 0.05f;
    // A stopped agent slower than this comes to rest at exactly zero (m/s).
    static constexpr float RestSpeed = 0.1f;
    // How close to a link's start the agent must come to stand on the link (metres).
    static constexpr float LinkReach = 0.1f;
    // Two agents touch when their discs are at most this far apart (metres); within BlockMargin of
    // a neighbour arrived at the same goal, an agent that gets no nearer to it for BlockSeconds is
    // blocked by it (the crowd's separation keeps agents apart before they touch).
    static constexpr float ContactMargin = 0.15f;
    static constexpr float BlockMargin = 2.f;
    static constexpr float BlockSeconds = 0.5f;
    // Destinations at most this far apart are one goal (metres).
    static constexpr float SameGoalDistance = 0.5f;
    // A push shorter than this in a frame is not shown (metres).
    static constexpr float ShoveEpsilon = 0.002f;
    // The crowd gives a request up when its search ran over tiles carved meanwhile (a gate
    // swinging open, a crowd re-planning through it): the agent asks again at once, then at most
    // this often while the destination stands (seconds).
    static constexpr float RetrySeconds = 0.25f;

    float Speed = 3.5f;          // m/s
    float Acceleration = 8.f;    // m/s^2
    float AngularSpeed = 120.f;  // degrees/s
    float Radius = 0.5f;         // metres; the mesh is built for NavBuildSettings::AgentRadius
    float Height = 3.f;          // metres
    float BaseOffset = 0.f;      // metres between the mesh point and the object's position
    float StoppingDistance = 0.f;
    int AvoidancePriority = 50;
    bool AutoBraking = true;  // slow down over the last two radii of the path
    bool AutoTraverseOffMeshLink = false;
    int AreaMask = NavArea::AllAreas;
    bool UpdatePosition = true;
    bool UpdateRotation = true;

    // --- commands ----------------------------------------------------------------------------
    // Snaps `target` to the mesh and heads there; false when no mesh point is near it or the
    // agent is not on a mesh (error line). On a link, the destination waits for the link's end.
    bool SetDestination(const Vector3& target) { return SetDestination(target, 0.f); }
    // The same with the goal's volume: the agent has arrived once its disc touches the circle of
    // `goalRadius` metres round the goal (a trigger it must enter, a spot it need only reach).
    bool SetDestination(const Vector3& target, float goalRadius);
    void ResetPath();
    // Teleports to the mesh point nearest to `position`; forgets the path. False when no mesh is near.
    bool Warp(const Vector3& position);
    void Move(const Vector3& offset);
    void SetStopped(bool stopped);
    bool IsStopped() const { return state.V.Stopped; }
    // Overrides the crowd's velocity (zero after a warp stops any drift).
    void SetVelocity(const Vector3& velocity);
    void CompleteOffMeshLink();

    // --- state -------------------------------------------------------------------------------
    bool IsOnNavMesh() const { return state.V.Mode != AgentMode::Unplaced; }
    Vector3 Velocity() const { return state.V.Velocity; }
    Vector3 DesiredVelocity() const;
    // The snapped destination (the agent's position when it has none).
    Vector3 Destination() const;
    // The simulated position, BaseOffset included (what the transform gets when UpdatePosition is on).
    Vector3 NextPosition() const;
    // Metres along the path; +infinity while the path is pending, 0 without a destination. Past an
    // off-mesh link the rest is measured straight to the destination.
    float RemainingDistance();
    // Arrived at the current destination (see the top of this file); false with none.
    bool HasArrived() const { return state.V.HasDestination && state.V.Arrived; }
    bool HasPath() const;
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    bool IsOnOffMeshLink() const;
    OffMeshLinkData CurrentOffMeshLinkData() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    enum class AgentMode { Unplaced, Walking, OnLink };
    struct State {
        AgentMode Mode = AgentMode::Unplaced;
        int Index = -1;       // crowd slot
        Vector3 Position{0};  // on the mesh
        Vector3 Velocity{0};  // reported
        bool HasDestination = false;
        Vector3 DestinationPos{0};
        float GoalRadius = 0.f;
        bool Arrived = false;
        Vector3 PathEnd{0};  // where the path ended when it arrived (partial paths end early)
        bool Partial = false;
        bool Stopped = false;
        bool Resting = true;
        // The last stretch, steered by the agent itself (see BeforeStep).
        bool FinalApproach = false;
        Vector3 FinalPoint{0};
        float FinalBest = 0.f;         // closest it came to FinalPoint (metres)
        float FinalStall = 0.f;        // seconds without getting closer
        float RetryIn = 0.f;           // seconds until a request the crowd gave up is made again
        float BlockBest = 0.f;         // closest it came to the goal while near an arrived neighbour
        float BlockStall = 0.f;        // seconds of that without getting closer
        bool ApproachingLink = false;  // the crowd's target is Link.StartPos
        OffMeshLinkData Link;
        Vector3 SavedCorner{0};  // the last off-mesh corner seen before a crowd step
        bool HasSavedCorner = false;
        float ProgressBest = 0.f;  // shortest remaining distance seen on this path
        float StallTime = 0.f, ProgressClock = 0.f;
        bool Impatient = false;
        bool Moved = false;  // Move() ran this frame
        Vector3 MoveVelocity{0};
        unsigned int MovedRef = 0;
        bool Written = false;
        Vector3 WrittenPos{0};
        Vector3 Shove{0};  // how far the crowd pushed it this frame while it rested
        NavAgentParams Pushed;
        bool PlaceErrorLogged = false;
    };

    NavAgentParams Params() const;
    bool Place(const Vector3& meshPoint, bool keepPath);
    void Unplace();
    void RequestDestination();
    void Arrive(const Vector3& pathEnd);
    // Touching the goal's volume, or an agent that has arrived at the same goal, or held off by one.
    bool ArrivesByContact(const Vector3& pathEnd, float dt);
    void TakeLink();
    void RouteToFirstLink(unsigned int& ref, Vector3& target);
    void SetResting(bool resting);
    void PushParams();
    void CheckProgress(float dt);
    float CornerDistance(bool& reachesEnd) const;
    void WriteTransform();
    // Driven by NavWorld.
    void PreFrame();
    void BeforeStep(float dt);
    void AfterStep(float dt);
    void PostFrame(float dt);
    NavWorld* Nav() const;

    NavFreshOnCopy<State> state;
};

}  // namespace hideout
