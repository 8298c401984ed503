#pragma once
// Internal: the trigger pairs of one world and the enter / exit events they raise.
//
// A pair is two bodies, at least one a trigger, whose shapes interpenetrate at a pass (by more than
// SceneQuery::OverlapDepth; resting contact does not count).
// Pairs are keyed by the bodies' serials, which are new each time a collider joins the world, so
// a collider that leaves and comes back (disabled and enabled, deactivated and activated) ends
// its old pairs and starts new ones even within one frame. Events are collected first and
// delivered afterwards, exits before enters, in serial order, so callbacks may change anything.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/TriggerEvent.h"

namespace hideout {

class Collider;
class CollisionMatrix;
class PhysicsBody;

class TriggerTracker {
public:
    TriggerTracker(btCollisionWorld& world, const CollisionMatrix& matrix);

    // Narrow-phase test of every broadphase pair that has a trigger side.
    void CollectOverlaps();
    // A continuous body swept from its previous pose to `to`: what it passed through and does
    // not overlap now enters and exits in this pass.
    void Sweep(PhysicsBody& body, const btTransform& to);
    // Compares this pass with the previous one and appends the events.
    void Resolve(std::vector<TriggerEvent>& events);
    // Ends the pairs of destroyed colliders now (their memory goes at the end of the frame);
    // appends the exits of the sides that remain. Returns whether there was any.
    bool EndDestroyed(std::vector<TriggerEvent>& events);
    void Clear();

    // Overlapping pairs as of the last pass.
    size_t PairCount() const { return previous.size(); }

private:
    // A pair tested at a pass and what came out.
    struct Tested {
        uint64_t A, B;
        uint64_t VersionA, VersionB;
        bool Overlapping;
        bool operator<(const Tested& o) const { return A != o.A ? A < o.A : B < o.B; }
    };
    bool Test(PhysicsBody& a, PhysicsBody& b);

    struct Pair {
        uint64_t A, B;  // serials, A < B
        Collider* ColA;
        Collider* ColB;
        bool operator<(const Pair& o) const { return A != o.A ? A < o.A : B < o.B; }
        bool SameAs(const Pair& o) const { return A == o.A && B == o.B; }
    };
    static Pair Make(const PhysicsBody& a, const PhysicsBody& b);
    static bool Contains(const std::vector<Pair>& sorted, const Pair& p);
    static void Both(std::vector<TriggerEvent>& events, const Pair& p, bool enter);

    btCollisionWorld& world;
    const CollisionMatrix& matrix;
    std::vector<Pair> previous;  // sorted
    std::vector<Pair> current;
    std::vector<Pair> swept;
    std::vector<PhysicsBody*> sweepHits;
    std::vector<Tested> tested;     // the last pass, sorted
    std::vector<Tested> testedNow;  // this pass
};

}  // namespace hideout
