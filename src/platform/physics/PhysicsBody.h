#pragma once
// Internal: the Bullet side of one collider in the world. Created when the collider joins the
// world, destroyed when it leaves; never shared between colliders (a clone builds its own).
//
// The Bullet object sits at the collider's centre: the transform's position plus the rotated,
// scaled centre offset, with the transform's rotation (character controllers stay upright).
// Bodies that are not simulated are kinematic Bullet objects kept asleep; simulated ones are
// btRigidBody instances driven by a Rigidbody.
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/MathTypes.h"
#include "platform/physics/Collider.h"

namespace hideout {

class Rigidbody;

class PhysicsBody {
public:
    enum Change : unsigned { Unchanged = 0, PoseChanged = 1, ScaleChanged = 2, LayerChanged = 4 };

    PhysicsBody(Collider& owner, uint64_t serial);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Collider& Owner() const { return *owner; }
    // Unique for each time a collider joins the world: pairs are keyed by it.
    uint64_t Serial() const { return serial; }
    int Layer() const { return layer; }
    // Colliders of one group never pair: the attached Rigidbody's identity, else the object's.
    int64_t Group() const { return group; }
    bool IsTrigger() const { return trigger; }
    bool IsSimulated() const { return simulatedBy != nullptr; }
    bool IsContinuous() const { return continuous; }
    Rigidbody* SimulatedBy() const { return simulatedBy; }

    btCollisionObject& Object() const { return *object; }
    btRigidBody* RigidBody() const { return simulatedBy ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    btConvexShape& Shape() const { return *shape; }
    // Capsules: from the centre to the tip, after scale.
    float HalfHeight() const { return halfSegment + radius; }
    bool IsSphere() const { return desc.Type == ColliderShape::Kind::Sphere; }
    bool IsCapsule() const { return desc.Type == ColliderShape::Kind::Capsule; }
    // Capsules: the segment between the cap centres, in the world.
    void Segment(btVector3& a, btVector3& b) const;
    // Changes whenever the shape's pose or geometry does (a pair of unchanged bodies overlaps
    // exactly as it did).
    uint64_t Version() const { return version; }
    // Spheres and capsules, after scale.
    float Radius() const { return radius; }

    // (Re)creates the shape and the Bullet object from the collider, its transform and the
    // Rigidbody that simulates it (null: kinematic). The body must be out of the Bullet world.
    void Build(Rigidbody* simulated);
    // Rebuilds the shape only (size or scale changed); the body must be out of the Bullet world.
    void RebuildShape();
    // Reads the transform and moves the Bullet object if it moved; returns what changed.
    unsigned ReadTransform();
    // Simulated bodies: writes the Bullet pose back to the transform.
    void WriteTransform();
    // Copies the Rigidbody's settings into the Bullet body (mass, friction, gravity, damping).
    void ApplyRigidbodySettings(const btVector3& worldGravity);

    // Pose of the shape for an object standing at `position` with `rotation`.
    btTransform ShapePose(const Vector3& position, const Quaternion& rotation) const;
    // Distance from a world point to the shape's surface; negative inside.
    float SignedDistance(const btVector3& point) const;

    // Continuous colliders: the shape pose at the previous trigger pass.
    bool HasSweepStart() const { return hasSweepStart; }
    const btTransform& SweepStart() const { return sweepStart; }
    void SetSweepStart(const btTransform& pose) { sweepStart = pose, hasSweepStart = true; }
    void ClearSweepStart() { hasSweepStart = false; }
    void SetContinuous(bool on) { continuous = on, hasSweepStart = false; }

    size_t Slot = 0;  // index in the service's body list

private:
    void ReadState();
    void MakeShape();
    int64_t FindGroup() const;

    Collider* owner;
    uint64_t serial;
    ColliderShape desc;
    Vector3 position{0};
    Quaternion rotation = math::Identity;
    Vector3 scale{1};
    Vector3 scaledCenter{0};
    // Local geometry after scale, for SignedDistance.
    Vector3 halfExtents{0.5f};
    float radius = 0.5f;
    float halfSegment = 0.f;  // capsule: half the length of the axis between the cap centres
    int axis = 1;
    int layer = 0;
    int64_t group = 0;
    bool trigger = false;
    bool continuous = false;
    bool upright = false;  // ignores the transform's rotation (character controllers)
    Rigidbody* simulatedBy = nullptr;
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btTransform sweepStart;
    bool hasSweepStart = false;
    uint64_t version = 0;
};

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace hideout
