#pragma once
// The world's collision layer: one Bullet world holding every enabled collider, the trigger
// pairs and their events, the simulated bodies and the ray, sweep and overlap queries.
//
//     auto& physics = Physics::Of(world);
//     RaycastHit hit;
//     if (physics.Raycast(eye, forward, 100.f, LayerMask::GetMask({"MapCollider"}), hit)) ...
//
// Once per frame, in the Physics phase (after Update, routines and tweens moved things):
//  1. every collider's pose is read from its transform;
//  2. simulated bodies advance in fixed steps of FrameClock::FixedDeltaTime (game time, so time
//     scale 0 stops them) and their poses are written back to their transforms;
//  3. trigger pairs are found and the enter / exit events delivered.
//
// Trigger rules:
//  - A pair is a trigger and any other collider (trigger or solid) whose shapes interpenetrate
//    (by more than 0.1 mm: shapes merely resting on each other are not a pair), on
//    layers the collision matrix lets meet, not on the same object or under the same Rigidbody.
//    Two triggers report to each other.
//  - OnTriggerEnter when a pair starts overlapping, including a collider enabled or an object
//    activated or moved inside a volume; OnTriggerExit when it stops, including a collider
//    disabled, an object deactivated or destroyed. No event while a pair stays overlapping; a
//    collider that leaves the world and comes back between two passes exits and enters again.
//  - Both sides are told, each on the components of its collider's own object (never parents),
//    enabled or not, as long as that object is active: a deactivated or destroyed side gets
//    nothing, the other side still gets its exit.
//  - Events are collected, then delivered (exits first); handlers may destroy, deactivate,
//    enable or create anything. A destroyed collider's pairs end within the frame it goes.
//  - A continuous collider is swept from its previous pose: what it passes through between two
//    passes enters and exits in the same pass (bullets).
//
// Queries see the poses of the last pass (or of SyncTransforms). They hit solid colliders only,
// unless asked to include triggers; a ray or sweep starting inside a collider ignores it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/MathTypes.h"
#include "platform/core/World.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerEvent.h"

namespace hideout {

class BulletWorld;
class CharacterController;
class Collider;
class PhysicsBody;
class Rigidbody;
class SceneQuery;
class TriggerTracker;

// Counts for the state dump.
struct PhysicsStats {
    int Colliders = 0;        // in the world, controllers included
    int Triggers = 0;         // of which triggers
    int Controllers = 0;      // of which character controllers
    int SimulatedBodies = 0;  // simulated by a Rigidbody
    int SleepingBodies = 0;   // of which at rest
    int TriggerPairs = 0;     // overlapping trigger pairs at the last pass
    int BroadphasePairs = 0;  // candidate pairs kept by the broadphase
    int64_t Steps = 0;        // fixed simulation steps so far
};

class Physics : public WorldService {
public:
    // Every layer but 2 ("Ignore Raycast").
    static constexpr int DefaultRaycastLayers = ~LayerMask::Bit(2);
    // Rays and sweeps asked to go further stop here (units).
    static constexpr float MaxQueryDistance = 1e5f;
    // Fixed steps one frame may simulate; time beyond is dropped (a long frame is slow motion).
    static constexpr int MaxStepsPerFrame = 8;

    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    static Physics& Of(World& world) { return world.Service<Physics>(); }

    // --- layers -------------------------------------------------------------------------------
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !matrix.Collides(a, b); }
    // Makes `layer` collide with exactly the layers in `mask`, both ways.
    void SetLayerCollisionMask(int layer, int mask);
    int GetLayerCollisionMask(int layer) const { return static_cast<int>(matrix.Mask(layer)); }
    const CollisionMatrix& Matrix() const { return matrix; }

    // Metres per second squared; (0, -9.81, 0) by default.
    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& g);

    // --- queries --------------------------------------------------------------------------------
    // The nearest hit along the ray within maxDistance. A zero direction is refused.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = InfiniteDistance,
                 int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every hit along the ray, nearest first, into `hits` (cleared first); returns the count.
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                   std::vector<RaycastHit>& hits, QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = InfiniteDistance, int layerMask = DefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    // A sphere of `radius` moved along the ray: the first collider it touches. Distance is how
    // far the sphere's centre travelled; Point and Normal are at the contact.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                    RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The same from one point to another: what a fast sphere (a bullet) meets on its way.
    bool SweepSphere(const Vector3& from, const Vector3& to, float radius, int layerMask, RaycastHit& hit,
                     QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Colliders reaching into the sphere, each once, into `out` (cleared first); returns the count.
    // The pointers are good for this frame; keep a Handle to hold on to one.
    int OverlapSphere(const Vector3& centre, float radius, int layerMask, std::vector<Collider*>& out,
                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = LayerMask::Everything,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;

    // Reads every collider's transform now, so queries see objects moved since the last pass.
    void SyncTransforms();

    PhysicsStats Stats() const;

private:
    friend class CharacterController;
    friend class Collider;
    friend class Rigidbody;

    // Called by the components.
    void Add(Collider& c);
    void Remove(Collider& c);
    void ColliderDestroyed() { destroyedSincePass = true; }
    void Rebuild(Collider& c);       // trigger flag changed: leave and join again
    void ShapeChanged(Collider& c);  // geometry changed: new shape, same pairs
    void ContinuousChanged(Collider& c);
    void RigidbodyChanged(Rigidbody& rb);
    void RigidbodySettingsChanged(Rigidbody& rb);
    SceneQuery& Queries() { return *queries; }
    void SyncBody(PhysicsBody& body);  // one body, now (controllers after a move)

    void Pass();
    void EndOfFrame();
    void Simulate();
    void Deliver();
    void Insert(PhysicsBody& body);
    void Extract(PhysicsBody& body);
    void Reinsert(PhysicsBody& body, bool rebuild);
    Rigidbody* SimulatorFor(const Collider& c) const;
    void WakeBodiesNear(const PhysicsBody& body);

    World& world;
    CollisionMatrix matrix;
    Vector3 gravity{0, -9.81f, 0};
    std::unique_ptr<BulletWorld> bullet;
    std::unique_ptr<SceneQuery> queries;
    std::unique_ptr<TriggerTracker> triggers;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PhysicsBody*> simulated;
    std::vector<TriggerEvent> events;
    std::vector<TriggerEvent> delivering;
    double accumulator = 0;
    int64_t steps = 0;
    uint64_t nextSerial = 1;
    int passHook = 0;
    int endHook = 0;
    bool destroyedSincePass = false;
};

}  // namespace hideout
