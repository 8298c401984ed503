/*
 * Works out which collider pairs involving a trigger overlap in a pass and turns the difference
 * from the previous pass into enter and exit events. CollectOverlaps fills the current pairs and
 * Sweep notes what continuous bodies passed through; Resolve must follow both, as it compares the
 * lists and then empties them for the next pass. Pairs are ordered by serial, so the same two
 * bodies match whichever comes first. EndDestroyed takes out pairs that lost a collider.
 */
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
        // One body can be reported more than once in a sweep, so it is listed the first time and
        // skipped after that.
        if (other && std::find(hits.begin(), hits.end(), other) == hits.end()) hits.push_back(other);
        return m_closestHitFraction;  // keep going: every hit counts
    }
    PhysicsBody& self;
    const CollisionMatrix& matrix;
    std::vector<PhysicsBody*>& hits;
};

// Boxes that just touch still pass; Test makes the finer decision.
bool AabbsOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}

// The least signed distance from `other`'s surface to the points of a capsule's segment. The
// signed distance to a convex shape is a convex function of the point, so along the segment it
// has one minimum, found by a golden-section search.
float SegmentDistance(const PhysicsBody& capsule, const PhysicsBody& other) {
    btVector3 a, b;
    capsule.Segment(a, b);
    constexpr float kInvPhi = 0.6180339887f;
    constexpr int kSteps = 28;  // the bracket shrinks to 0.618^28 = 1.4e-6 of the segment
    float lo = 0.f, hi = 1.f;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = other.SignedDistance(a.lerp(b, x1)), f2 = other.SignedDistance(a.lerp(b, x2));
    for (int i = 0; i < kSteps; ++i) {
        // A smaller f1 puts the minimum left of x2, so the right end is cut off and the old x1
        // serves as the new x2. From 0..1 with points 0.382 and 0.618, the bracket becomes
        // 0..0.618 with points 0.236 and 0.382, so each step needs one new measurement.
        if (f1 < f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = other.SignedDistance(a.lerp(b, x1));
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = other.SignedDistance(a.lerp(b, x2));
        }
    }
    // The search measures inner points, so both ends are added for a minimum that lies at a cap
    // centre.
    return std::min({f1, f2, other.SignedDistance(a), other.SignedDistance(b)});
}

// Spheres (most triggers) and capsules (characters, props) are tested exactly against the other
// shape's distance; boxes against boxes go through the narrow phase.
bool Overlaps(btCollisionWorld& world, PhysicsBody& a, PhysicsBody& b) {
    // A sphere is a point grown by its radius and a capsule a segment grown likewise, so they
    // overlap a shape when that point or segment is nearer than the radius. With radius 0.5, a
    // centre 0.4 from the surface overlaps.
    const float depth = SceneQuery::OverlapDepth;
    if (a.IsSphere()) return b.SignedDistance(a.Object().getWorldTransform().getOrigin()) < a.Radius() - depth;
    if (b.IsSphere()) return a.SignedDistance(b.Object().getWorldTransform().getOrigin()) < b.Radius() - depth;
    if (a.IsCapsule()) return SegmentDistance(a, b) < a.Radius() - depth;
    if (b.IsCapsule()) return SegmentDistance(b, a) < b.Radius() - depth;
    OverlapTest test;
    world.contactPairTest(&a.Object(), &b.Object(), test);
    return test.Touching;
}

}  // namespace

TriggerTracker::TriggerTracker(btCollisionWorld& w, const CollisionMatrix& m) : world(w), matrix(m) {}

// Serials 7 and 3 give (3, 7) in either argument order, and the colliders swap along with them.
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
        if (Test(*a, *b)) current.push_back(Make(*a, *b));
    }
    // Test searches `tested` by bisection, so this pass's results must be sorted before they take
    // its place. Pairs not tested in this pass drop out with the old list.
    std::sort(testedNow.begin(), testedNow.end());
    tested.swap(testedNow);
    testedNow.clear();
}

bool TriggerTracker::Test(PhysicsBody& a, PhysicsBody& b) {
    PhysicsBody& first = a.Serial() < b.Serial() ? a : b;
    PhysicsBody& second = a.Serial() < b.Serial() ? b : a;
    Tested t{first.Serial(), second.Serial(), first.Version(), second.Version(), false};
    // The search returns the next record when the pair is absent, so the serials are compared
    // again before the old answer is reused.
    auto it = std::lower_bound(tested.begin(), tested.end(), t);
    // Simulated bodies move inside Bullet between passes: always measured.
    if (it != tested.end() && it->A == t.A && it->B == t.B && it->VersionA == t.VersionA &&
        it->VersionB == t.VersionB && !first.IsSimulated() && !second.IsSimulated()) {
        t.Overlapping = it->Overlapping;
    } else {
        t.Overlapping = Overlaps(world, first, second);
    }
    testedNow.push_back(t);
    return t.Overlapping;
}

// The body must already have a sweep start. Hits are stored apart from the current pairs because
// passing through is not the same as overlapping at the end.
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

// Exits are queued before enters, and pass-through pairs come last.
void TriggerTracker::Resolve(std::vector<TriggerEvent>& events) {
    // Contains and unique both rely on sorted pairs.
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
        // Two continuous bodies can each sweep across the other, which lists their pair twice.
        if (i > 0 && p.SameAs(swept[i - 1])) continue;
        // Pairs in either list were handled by the loops above. A body that goes from x = 0 to 10
        // past a small trigger at 5 is in neither, so it gets its enter and exit here.
        if (Contains(current, p) || Contains(previous, p)) continue;
        Both(events, p, true);
        Both(events, p, false);
    }
    swept.clear();
    // The swap waits until the comparisons are done, and it hands the next pass a list that is
    // already sorted.
    previous.swap(current);
    current.clear();
}

bool TriggerTracker::EndDestroyed(std::vector<TriggerEvent>& events) {
    bool any = false;
    // The surviving side alone is told, and removing the pair keeps Resolve from sending a second
    // exit. Both colliders are read through their pointers, so this must run before their memory
    // is released.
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

// Forgets everything without sending exits.
void TriggerTracker::Clear() {
    tested.clear();
    testedNow.clear();
    previous.clear();
    current.clear();
    swept.clear();
}

}  // namespace hideout
