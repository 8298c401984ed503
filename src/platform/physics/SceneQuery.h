#pragma once
// Internal: ray, sweep and overlap queries against the Bullet world, with our filters: layer
// masks, the trigger choice, and "a query starting inside a collider ignores that collider".
// Also the solid sweeps and penetration checks the character controller moves with.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/MathTypes.h"
#include "platform/physics/RaycastHit.h"

namespace hideout {

class Collider;
class CollisionMatrix;
class PhysicsBody;

class SceneQuery {
public:
    // Shapes overlap when they interpenetrate by more than this (units): resting contact and
    // exact touching do not count, so they cannot flicker in and out.
    static constexpr float OverlapDepth = 1e-4f;

    SceneQuery(btCollisionWorld& world, const CollisionMatrix& matrix);

    // `direction` is a unit vector and `distance` finite. Fills `closest` (the nearest hit) or
    // appends to `all` (every hit, unsorted); returns whether anything was hit.
    bool Ray(const Vector3& origin, const Vector3& direction, float distance, int mask, QueryTriggers triggers,
             RaycastHit* closest, std::vector<RaycastHit>* all) const;
    bool SphereSweep(const Vector3& origin, float radius, const Vector3& direction, float distance, int mask,
                     QueryTriggers triggers, RaycastHit& hit) const;
    void OverlapSphere(const Vector3& centre, float radius, int mask, QueryTriggers triggers,
                       std::vector<Collider*>& out) const;

    // --- character controller support -----------------------------------------------------------
    struct SolidHit {
        PhysicsBody* Body = nullptr;
        float Distance = 0;  // how far the shape travels before it touches
        Vector3 Point{0};
        Vector3 Normal{0};  // facing the moving shape
    };
    // Sweeps `self`'s shape (upright) from `centre` along `direction` against the solid colliders
    // it may meet. Surfaces the shape moves away from or along are ignored.
    bool SweepSolid(const PhysicsBody& self, const Vector3& centre, const Vector3& direction, float distance,
                    SolidHit& hit) const;
    // A ray against the same colliders; Distance is along the ray.
    bool RaySolid(const PhysicsBody& self, const Vector3& origin, const Vector3& direction, float distance,
                  SolidHit& hit) const;
    // The way out of the deepest solid collider `self`'s shape overlaps at `centre`: a push whose
    // length is the depth. False when it overlaps nothing.
    bool DeepestPenetration(const PhysicsBody& self, const Vector3& centre, Vector3& push) const;
    // Whether a moving controller collides with `other`.
    bool Blocks(const PhysicsBody& self, const PhysicsBody& other) const;

private:
    btCollisionWorld& world;
    const CollisionMatrix& matrix;
};

}  // namespace hideout
