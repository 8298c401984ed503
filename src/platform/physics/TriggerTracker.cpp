#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SceneQuery.h"

namespace hideout {

namespace {

struct OverlapTest final : btCollisionWorld::ContactResultCallback {
    bool Touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < -SceneQuery::OverlapDepth) Touching = true;
        return 0;
    }
};

// Every body a continuous shape passes on its way.
struct SweepAll final : btCollisionWorld::ConvexResultCallback {
    SweepAll(PhysicsBody& s, const CollisionMatrix& m, std::vector<PhysicsBody*>& out)
        : self(s), matrix(m), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* other = BulletWorld::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!other || other == &self) return false;
        return (self.IsTrigger() || other->IsTrigger()) && BulletWorld::MayPair(self, *other, matrix);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        PhysicsBody* other = BulletWorld::BodyOf(r.m_hitCollisionObject);
        if (other && std::find(hits.begin(), hits.end(), other) == hits.end()) hits.push_back(other);
        return m_closestHitFraction;  // keep going: every hit counts
    }
    PhysicsBody& self;
    const CollisionMatrix& matrix;
    std::vector<PhysicsBody*>& hits;
};

bool AabbsOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}

// Spheres (most triggers) are tested exactly against the other shape's distance; other pairs go
// through the narrow phase.
bool Overlaps(btCollisionWorld& world, PhysicsBody& a, PhysicsBody& b) {
    const float depth = SceneQuery::OverlapDepth;
    if (a.IsSphere()) return b.SignedDistance(a.Object().getWorldTransform().getOrigin()) < a.Radius() - depth;
    if (b.IsSphere()) return a.SignedDistance(b.Object().getWorldTransform().getOrigin()) < b.Radius() - depth;
    OverlapTest test;
    world.contactPairTest(&a.Object(), &b.Object(), test);
    return test.Touching;
}

}  // namespace

TriggerTracker::TriggerTracker(btCollisionWorld& w, const CollisionMatrix& m) : world(w), matrix(m) {}

TriggerTracker::Pair TriggerTracker::Make(const PhysicsBody& a, const PhysicsBody& b) {
    if (a.Serial() < b.Serial()) return {a.Serial(), b.Serial(), &a.Owner(), &b.Owner()};
    return {b.Serial(), a.Serial(), &b.Owner(), &a.Owner()};
}

void TriggerTracker::CollectOverlaps() {
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& bp = pairs[i];
        PhysicsBody* a = BulletWorld::BodyOf(static_cast<btCollisionObject*>(bp.m_pProxy0->m_clientObject));
        PhysicsBody* b = BulletWorld::BodyOf(static_cast<btCollisionObject*>(bp.m_pProxy1->m_clientObject));
        if (!a || !b || (!a->IsTrigger() && !b->IsTrigger())) continue;
        // The cache drops pairs whose bounds parted only a few at a time.
        if (!AabbsOverlap(*bp.m_pProxy0, *bp.m_pProxy1)) continue;
        if (Overlaps(world, *a, *b)) current.push_back(Make(*a, *b));
    }
}

void TriggerTracker::Sweep(PhysicsBody& body, const btTransform& to) {
    sweepHits.clear();
    SweepAll sweep(body, matrix, sweepHits);
    world.convexSweepTest(&body.Shape(), body.SweepStart(), to, sweep);
    for (PhysicsBody* other : sweepHits) swept.push_back(Make(body, *other));
}

bool TriggerTracker::Contains(const std::vector<Pair>& sorted, const Pair& p) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), p);
    return it != sorted.end() && it->SameAs(p);
}

void TriggerTracker::Both(std::vector<TriggerEvent>& events, const Pair& p, bool enter) {
    events.push_back({enter, p.ColA, p.ColB});
    events.push_back({enter, p.ColB, p.ColA});
}

void TriggerTracker::Resolve(std::vector<TriggerEvent>& events) {
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& a, const Pair& b) { return a.SameAs(b); }),
                  current.end());
    for (const Pair& p : previous)
        if (!Contains(current, p)) Both(events, p, false);
    for (const Pair& p : current)
        if (!Contains(previous, p)) Both(events, p, true);
    // Passed through between two passes: in and out at once.
    std::sort(swept.begin(), swept.end());
    for (size_t i = 0; i < swept.size(); ++i) {
        const Pair& p = swept[i];
        if (i > 0 && p.SameAs(swept[i - 1])) continue;
        if (Contains(current, p) || Contains(previous, p)) continue;
        Both(events, p, true);
        Both(events, p, false);
    }
    swept.clear();
    previous.swap(current);
    current.clear();
}

bool TriggerTracker::EndDestroyed(std::vector<TriggerEvent>& events) {
    bool any = false;
    std::erase_if(previous, [&](const Pair& p) {
        const bool deadA = p.ColA->IsDestroyed(), deadB = p.ColB->IsDestroyed();
        if (!deadA && !deadB) return false;
        any = true;
        if (!deadA) events.push_back({false, p.ColA, p.ColB});
        if (!deadB) events.push_back({false, p.ColB, p.ColA});
        return true;
    });
    return any;
}

void TriggerTracker::Clear() {
    previous.clear();
    current.clear();
    swept.clear();
}

}  // namespace hideout
