/*
 * Runs rays, sweeps and overlap tests against the Bullet world through small callback structs:
 * needsCollision turns candidates away before the costly test, and the result method gathers what
 * is left. Plain queries choose by layer mask and trigger setting, while the character
 * controller's sweeps, rays and penetration test share Blocks. Bullet reports sweep and ray hits
 * as fractions of the path, which are multiplied by the distance to get lengths.
 */
#include "platform/physics/SceneQuery.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsBody.h"

namespace hideout {

namespace {

const PhysicsBody* BodyOfProxy(const btBroadphaseProxy* proxy) {
    return BulletWorld::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool Selected(const PhysicsBody& body, int mask, QueryTriggers triggers) {
    if (!LayerMask::Contains(mask, body.Layer())) return false;
    return !body.IsTrigger() || triggers == QueryTriggers::Collide;
}

// Bullet may hand over the normal in the object's own space. It is then turned by the rotation
// alone, since a direction must not pick up the object's position.
Vector3 WorldNormal(const btVector3& n, bool inWorld, const btCollisionObject* object) {
    const btVector3 w = inWorld ? n : object->getWorldTransform().getBasis() * n;
    return math::Normalized(FromBt(w));
}

struct RayFilter final : btCollisionWorld::RayResultCallback {
    RayFilter(const btVector3& from, float length, int m, QueryTriggers t, std::vector<RaycastHit>* a)
        : origin(from), distance(length), mask(m), triggers(t), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* body = BodyOfProxy(proxy);
        if (!body || !Selected(*body, mask, triggers)) return false;
        // The signed distance is zero on the surface and negative inside, so an origin exactly on
        // the surface also skips the collider.
        return body->SignedDistance(origin) > 0;  // a ray from inside ignores that collider
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        RaycastHit hit;
        hit.Distance = r.m_hitFraction * distance;
        hit.Normal = WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject);
        hit.Collider = &BulletWorld::BodyOf(r.m_collisionObject)->Owner();
        // hasHit() looks at this member, so Ray would report a miss if it were not set.
        m_collisionObject = r.m_collisionObject;
        if (all) {
            all->push_back(std::move(hit));
            // Handing back the unchanged fraction keeps the ray at full length, so colliders
            // behind this one are still reported.
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        best = std::move(hit);
        return r.m_hitFraction;
    }

    btVector3 origin;
    float distance;
    int mask;
    QueryTriggers triggers;
    std::vector<RaycastHit>* all;
    RaycastHit best;
};

struct SphereFilter final : btCollisionWorld::ConvexResultCallback {
    SphereFilter(const btVector3& from, float r, float length, int m, QueryTriggers t)
        : origin(from), radius(r), distance(length), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* body = BodyOfProxy(proxy);
        if (!body || !Selected(*body, mask, triggers)) return false;
        // The centre must be more than a radius away: with radius 0.5, a collider whose surface is
        // 0.4 from the start is ignored and one at 0.6 can be hit.
        return body->SignedDistance(origin) > radius;  // a sweep from inside ignores that collider
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The fraction starts at 1 and must drop for a hit to count, so a touch exactly at the end
        // of the path is not kept.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.Distance = r.m_hitFraction * distance;
        // Despite the member's name, Bullet gives the contact point of a convex sweep in world
        // space, so it needs no transform.
        hit.Point = FromBt(r.m_hitPointLocal);
        hit.Normal = WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject);
        hit.Collider = &BulletWorld::BodyOf(r.m_hitCollisionObject)->Owner();
        return r.m_hitFraction;
    }

    btVector3 origin;
    float radius, distance;
    int mask;
    QueryTriggers triggers;
    RaycastHit hit;
};

// Every selected collider whose shape comes within the sphere.
struct SphereOverlap final : btBroadphaseAabbCallback {
    SphereOverlap(const btVector3& c, float r, int m, QueryTriggers t, std::vector<Collider*>& o)
        : centre(c), radius(r), mask(m), triggers(t), out(o) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsBody* body = BodyOfProxy(proxy);
        // The margin leaves out bare touching: with radius 1 the limit is 0.9999, so a surface
        // 0.99995 away is not reported and one 0.9998 away is.
        if (body && Selected(*body, mask, triggers) && body->SignedDistance(centre) < radius - SceneQuery::OverlapDepth)
            out.push_back(&body->Owner());
        return true;
    }

    btVector3 centre;
    float radius;
    int mask;
    QueryTriggers triggers;
    std::vector<Collider*>& out;
};

// Keeps the nearest blocking hit of a controller's move. The direction is in world space, like the
// normals it is compared with.
struct SolidSweep final : btCollisionWorld::ConvexResultCallback {
    SolidSweep(const SceneQuery& q, const PhysicsBody& s, const btVector3& dir) : query(q), self(s), direction(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* other = BodyOfProxy(proxy);
        return other && query.Blocks(self, *other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The facing test comes before the fraction is lowered, or an ignored floor would shorten
        // the sweep and hide the wall behind it. Moving along (1,0,0), a floor normal of (0,1,0)
        // gives 0 and is skipped; a wall normal of (-1,0,0) gives -1 and counts.
        const Vector3 n = WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject);
        // Touching a surface while moving along it or away from it is no obstacle.
        if (glm::dot(n, FromBt(direction)) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.Body = BulletWorld::BodyOf(r.m_hitCollisionObject);
        hit.Point = FromBt(r.m_hitPointLocal);
        hit.Normal = n;
        return r.m_hitFraction;
    }

    const SceneQuery& query;
    const PhysicsBody& self;
    btVector3 direction;
    SceneQuery::SolidHit hit;
};

// Bullet's base class tracks the nearest hit, its point and its normal; the filter is all that is
// replaced here.
struct SolidRay final : btCollisionWorld::ClosestRayResultCallback {
    SolidRay(const SceneQuery& q, const PhysicsBody& s, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), query(q), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* other = BodyOfProxy(proxy);
        return other && query.Blocks(self, *other);
    }
    const SceneQuery& query;
    const PhysicsBody& self;
};

struct PenetrationProbe final : btCollisionWorld::ContactResultCallback {
    PenetrationProbe(const SceneQuery& q, const PhysicsBody& s) : query(q), self(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* other = BodyOfProxy(proxy);
        return other && query.Blocks(self, *other);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet's contact distance is negative when shapes overlap, so the sign is turned to get
        // a depth.
        const float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from the other object (B) to A; push the controller out along it.
        const bool selfIsA = a->getCollisionObject() == &self.Object();
        // With a normal of (0,1,0) and a depth of 0.02, the push is (0,0.02,0) when the controller
        // is A and (0,-0.02,0) when it is B.
        push = FromBt(cp.m_normalWorldOnB) * (selfIsA ? depth : -depth);
        return 0;
    }

    const SceneQuery& query;
    const PhysicsBody& self;
    float deepest = 1e-4f;  // shallower contacts are the skin's business
    Vector3 push{0};
};

}  // namespace

// Both are kept as references, so the world and the matrix must outlive this object.
SceneQuery::SceneQuery(btCollisionWorld& w, const CollisionMatrix& m) : world(w), matrix(m) {}

bool SceneQuery::Ray(const Vector3& origin, const Vector3& direction, float distance, int mask, QueryTriggers triggers,
                     RaycastHit* closest, std::vector<RaycastHit>* all) const {
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * distance);
    // The list may already hold results from earlier calls. With three in it and two new hits,
    // entries 3 and 4 get their points filled in, and the return value counts these new ones
    // alone.
    const size_t before = all ? all->size() : 0;
    RayFilter filter(from, distance, mask, triggers, all);
    world.rayTest(from, to, filter);
    if (all) {
        for (size_t i = before; i < all->size(); ++i) (*all)[i].Point = origin + direction * (*all)[i].Distance;
        return all->size() > before;
    }
    // This path needs a non-null `closest`, which is left untouched on a miss.
    if (!filter.hasHit()) return false;
    filter.best.Point = origin + direction * filter.best.Distance;
    *closest = std::move(filter.best);
    return true;
}

bool SceneQuery::SphereSweep(const Vector3& origin, float radius, const Vector3& direction, float distance, int mask,
                             QueryTriggers triggers, RaycastHit& hit) const {
    btSphereShape shape(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * distance));
    SphereFilter filter(from.getOrigin(), radius, distance, mask, triggers);
    world.convexSweepTest(&shape, from, to, filter);
    if (!filter.hasHit()) return false;
    hit = std::move(filter.hit);
    return true;
}

void SceneQuery::OverlapSphere(const Vector3& centre, float radius, int mask, QueryTriggers triggers,
                               std::vector<Collider*>& out) const {
    SphereOverlap overlap(ToBt(centre), radius, mask, triggers, out);
    const btVector3 reach(radius, radius, radius);
    // The broadphase is asked about the box around the sphere, whose corners reach about 1.73
    // radii out, so process measures each candidate's real distance before accepting it.
    world.getBroadphase()->aabbTest(ToBt(centre) - reach, ToBt(centre) + reach, overlap);
}

// The test is one-sided, so the argument order matters: `self` is the mover and `other` the
// possible obstacle.
bool SceneQuery::Blocks(const PhysicsBody& self, const PhysicsBody& other) const {
    if (&other == &self || other.IsTrigger() || other.Group() == self.Group()) return false;
    if (!matrix.Collides(self.Layer(), other.Layer())) return false;
    // Objects parented under the mover are let through, or something it carries could stop it.
    return !other.Owner().GetTransform().IsChildOf(self.Owner().GetTransform());
}

bool SceneQuery::SweepSolid(const PhysicsBody& self, const Vector3& centre, const Vector3& direction, float distance,
                            SolidHit& hit) const {
    // Both ends use the identity rotation, so the shape is swept upright whatever the object's
    // rotation is.
    const btTransform from(btQuaternion::getIdentity(), ToBt(centre));
    const btTransform to(btQuaternion::getIdentity(), ToBt(centre + direction * distance));
    SolidSweep sweep(*this, self, ToBt(direction));
    world.convexSweepTest(&self.Shape(), from, to, sweep);
    if (!sweep.hit.Body) return false;
    hit = sweep.hit;
    // A fraction of 0.25 over a distance of 2 means 0.5 of free travel.
    hit.Distance = sweep.m_closestHitFraction * distance;
    return true;
}

bool SceneQuery::RaySolid(const PhysicsBody& self, const Vector3& origin, const Vector3& direction, float distance,
                          SolidHit& hit) const {
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * distance);
    SolidRay ray(*this, self, from, to);
    world.rayTest(from, to, ray);
    // A miss returns before any field of `hit` is written.
    if (!ray.hasHit()) return false;
    hit.Body = BulletWorld::BodyOf(ray.m_collisionObject);
    hit.Distance = ray.m_closestHitFraction * distance;
    hit.Point = FromBt(ray.m_hitPointWorld);
    hit.Normal = math::Normalized(FromBt(ray.m_hitNormalWorld));
    return true;
}

bool SceneQuery::DeepestPenetration(const PhysicsBody& self, const Vector3& centre, Vector3& push) const {
    btCollisionObject& object = self.Object();
    // contactTest takes the pose from the object itself, so the object is moved to `centre` for
    // the test and put back afterwards. Although `self` is const, its Bullet pose is wrong in
    // between, so nothing else may read it during the call.
    const btTransform saved = object.getWorldTransform();
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    PenetrationProbe probeResult(*this, self);
    world.contactTest(&object, probeResult);
    object.setWorldTransform(saved);
    // The probe starts at this same value and raises it for deeper contacts alone, so an unchanged
    // depth means no overlap worth resolving.
    if (probeResult.deepest <= 1e-4f) return false;
    push = probeResult.push;
    return true;
}

}  // namespace hideout
