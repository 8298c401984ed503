#pragma once
// Internal: the one Bullet world of a Physics service (broadphase, dispatcher, solver and the
// dynamics world), with our pair filter. Only this module includes Bullet.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace hideout {

class CollisionMatrix;
class PhysicsBody;

class BulletWorld {
public:
    explicit BulletWorld(const CollisionMatrix& matrix);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& World() { return *world; }
    const btDiscreteDynamicsWorld& World() const { return *world; }
    btBroadphaseInterface& Broadphase() { return *broadphase; }
    btCollisionDispatcher& Dispatcher() { return *dispatcher; }

    // The body behind a Bullet object (null for query-only objects).
    static PhysicsBody* BodyOf(const btCollisionObject* object) {
        return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
    }
    // Whether two bodies may form a pair at all: different groups, the matrix lets their layers
    // meet, and one of them is a trigger or simulated (static-on-static pairs are never kept).
    static bool MayPair(const PhysicsBody& a, const PhysicsBody& b, const CollisionMatrix& matrix);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
};

}  // namespace hideout
