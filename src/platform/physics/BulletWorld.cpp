#include "platform/physics/BulletWorld.h"

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsBody.h"

namespace hideout {

namespace {

// Keeps the broadphase pair cache down to the pairs someone cares about.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const CollisionMatrix& m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsBody* a = BulletWorld::BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = BulletWorld::BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        return BulletWorld::MayPair(*a, *b, matrix);
    }

private:
    const CollisionMatrix& matrix;
};

// Trigger pairs are tested by the trigger pass, not by the simulation step.
class TriggerAwareDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Bullet's pools of contact manifolds and pair algorithms start at 4,096 each (about 4 MiB, made
// up front). A scene here touches a few dozen pairs at once; past the pool Bullet allocates from
// the heap, so smaller pools change no result, only where a rare extra one lives.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

BulletWorld::BulletWorld(const CollisionMatrix& matrix)
    : config(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher(std::make_unique<TriggerAwareDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get())),
      filter(std::make_unique<PairFilter>(matrix)) {
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    // A moving body's box in the tree is stretched ahead of it by half its size, so a body walking
    // a few centimetres a frame reinserts its box (and looks for new pairs) every few frames, not
    // every frame. The pairs are only candidates: triggers test the exact boxes and then the
    // shapes, contacts come from the shapes, so no answer changes.
    broadphase->setVelocityPrediction(0.5f);
    // Bodies that are not simulated are kept asleep and their bounds are updated by us when
    // their transforms move, so a step only refreshes the bounds of awake simulated bodies.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() {
    // The world must go before the parts it points to.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

bool BulletWorld::MayPair(const PhysicsBody& a, const PhysicsBody& b, const CollisionMatrix& matrix) {
    if (a.Group() == b.Group()) return false;
    if (!a.IsTrigger() && !b.IsTrigger() && !a.IsSimulated() && !b.IsSimulated()) return false;
    return matrix.Collides(a.Layer(), b.Layer());
}

}  // namespace hideout
