/*
 * Holds the Bullet shape and object of one collider and keeps them in step with its transform.
 * Build reads the owner's state and makes both; afterwards ReadTransform carries moves into Bullet
 * and WriteTransform carries simulated motion back. Both keep the cached position and rotation
 * current, which is how a later read tells a real move from none. The Bullet object sits at the
 * shape's centre, not at the transform's origin, so ShapePose adds the centre offset and
 * WriteTransform takes it off. Segment and SignedDistance use the measures MakeShape stored.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace hideout {

namespace {
constexpr float kMin = ColliderShape::MinimumSize;
// Bullet keeps a box's collision margin inside its extents; thin boxes need a thinner margin.
constexpr float kBoxMargin = 0.04f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

PhysicsBody::PhysicsBody(Collider& o, uint64_t s) : owner(&o), serial(s) {}

PhysicsBody::~PhysicsBody() = default;

// Colliders under one Rigidbody share its ID; without one, those on the same object share the
// object's. The result is stored by ReadState, so a changed Rigidbody needs a new Build.
int64_t PhysicsBody::FindGroup() const {
    if (Rigidbody* rb = owner->AttachedRigidbody()) return rb->GetInstanceID();
    return owner->GetGameObject().GetInstanceID();
}

void PhysicsBody::ReadState() {
    const Transform& t = owner->GetTransform();
    position = t.Position();
    rotation = t.Rotation();
    scale = t.LossyScale();
    layer = owner->GetGameObject().Layer();
    desc = owner->Shape();
    trigger = owner->IsTrigger();
    continuous = owner->IsContinuous();
    upright = dynamic_cast<const CharacterController*>(owner) != nullptr;
    group = FindGroup();
}

void PhysicsBody::MakeShape() {
    const Vector3 s = glm::abs(scale);
    // The centre uses the signed scale and the sizes its absolute value: at scale x -2, a centre
    // at x 1 moves to -2 while the width just doubles.
    scaledCenter = desc.Center * scale;
    switch (desc.Type) {
        case ColliderShape::Kind::Box: {
            halfExtents = glm::max(desc.Size * s, Vector3(kMin)) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
            const float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
            // A thinnest half extent of 0.06 gives a margin of 0.03; at 0.5 the usual 0.04 holds.
            box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 3, 2) becomes 1.5.
            radius = std::max(desc.Radius * std::max({s.x, s.y, s.z}), kMin);
            shape = std::make_unique<btSphereShape>(radius);
            break;
        case ColliderShape::Kind::Capsule: {
            axis = std::clamp(desc.Direction, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule. Radius 0.5
            // and height 2 along y at scale (1, 3, 2) give radius 1 and height 6.
            const float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            radius = std::max(desc.Radius * across, kMin);
            // Height includes both round ends, so it cannot be less than the diameter; at that
            // limit the capsule is a sphere. Bullet wants only the straight part: height 6 and
            // radius 1 leave a segment of 4.
            const float height = std::max(desc.Height * s[axis], 2.f * radius);
            halfSegment = height * 0.5f - radius;
            const float segment = 2.f * halfSegment;
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(radius, segment);
            else if (axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(radius, segment);
            else
                shape = std::make_unique<btCapsuleShape>(radius, segment);
            break;
        }
    }
}

// The body must be out of the Bullet world by now, because the old shape and then the old object
// are destroyed here.
void PhysicsBody::Build(Rigidbody* simulated) {
    ++version;
    ReadState();
    MakeShape();
    simulatedBy = simulated;
    const btTransform pose = ShapePose(position, rotation);
    if (simulated) {
        btVector3 inertia(0, 0, 0);
        const float mass = simulated->Mass();
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = pose;
        auto rb = std::make_unique<btRigidBody>(info);
        // These are the velocities Extract saved on the component, so a rebuilt body keeps moving.
        rb->setLinearVelocity(ToBt(simulated->velocity));
        rb->setAngularVelocity(ToBt(simulated->angularVelocity));
        if (trigger) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object = std::move(rb);
    } else {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        // Bullet does no contact work between two sleeping objects, so unsimulated colliders cost
        // little against each other.
        object->forceActivationState(ISLAND_SLEEPING);
    }
    object->setUserPointer(this);
    // The first pass after a build must not sweep from a pose the former object had.
    hasSweepStart = false;
}

void PhysicsBody::RebuildShape() {
    ++version;
    desc = owner->Shape();
    // Keeps the old shape alive until the object points to the new one.
    auto old = std::move(shape);
    MakeShape();
    object->setCollisionShape(shape.get());
    // A new centre or scale shifts the object even if the transform has not moved.
    object->setWorldTransform(ShapePose(position, rotation));
    if (btRigidBody* rb = RigidBody()) {
        btVector3 inertia(0, 0, 0);
        const float mass = simulatedBy->Mass();
        shape->calculateLocalInertia(mass, inertia);
        rb->setMassProps(mass, inertia);
        rb->updateInertiaTensor();
    }
}

void PhysicsBody::ApplyRigidbodySettings(const btVector3& worldGravity) {
    btRigidBody* rb = RigidBody();
    if (!rb) return;
    const Rigidbody& s = *simulatedBy;
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(s.Mass(), inertia);
    rb->setMassProps(s.Mass(), inertia);
    rb->updateInertiaTensor();
    rb->setFriction(s.Friction());
    // A little rolling friction lets round items come to rest instead of rolling for ever.
    rb->setRollingFriction(0.02f);
    rb->setDamping(std::clamp(s.Drag(), 0.f, 1.f), std::clamp(s.AngularDrag(), 0.f, 1.f));
    if (s.UseGravity()) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(worldGravity);
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops Bullet from handing out world gravity again; what the body already
        // has must be zeroed too.
        rb->setGravity(btVector3(0, 0, 0));
    }
    rb->activate(true);
}

btTransform PhysicsBody::ShapePose(const Vector3& p, const Quaternion& q) const {
    // A character controller ignores rotation, for its offset as well: with a centre at (0, 1, 0)
    // and a quarter turn about z, another collider's offset becomes (-1, 0, 0) and a controller's
    // stays (0, 1, 0).
    if (upright) return btTransform(btQuaternion::getIdentity(), ToBt(p + scaledCenter));
    return btTransform(ToBt(q), ToBt(p + q * scaledCenter));
}

// Compares exactly with the cached values and reports what differs. The caller must act on
// ScaleChanged, since shape and scaledCenter are renewed only by RebuildShape.
unsigned PhysicsBody::ReadTransform() {
    const Transform& t = owner->GetTransform();
    unsigned changes = Unchanged;
    const int l = owner->GetGameObject().Layer();
    if (l != layer) {
        layer = l;
        changes |= LayerChanged;
    }
    const Vector3 s = t.LossyScale();
    if (s != scale) {
        scale = s;
        changes |= ScaleChanged;
    }
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    if (p != position || q != rotation || (changes & ScaleChanged)) {
        position = p;
        rotation = q;
        changes |= PoseChanged;
        ++version;
        const btTransform pose = ShapePose(p, q);
        object->setWorldTransform(pose);
        if (btRigidBody* rb = RigidBody()) {
            // Bullet keeps a separate transform for interpolation, which has to jump along with
            // the pose. The velocity is left as it was.
            rb->setInterpolationWorldTransform(pose);
            rb->activate(true);
        }
    }
    return changes;
}

void PhysicsBody::WriteTransform() {
    ++version;
    const btTransform& w = object->getWorldTransform();
    // Normalised so that rounding in Bullet's rotation does not build up in the transform.
    const Quaternion q = upright ? rotation : glm::normalize(FromBt(w.getRotation()));
    const Vector3 centre = FromBt(w.getOrigin());
    Transform& t = owner->GetTransform();
    t.SetPositionAndRotation(centre - (upright ? scaledCenter : q * scaledCenter), q);
    // Keep what the transform reads back, so rounding through a parent is not taken for a move.
    position = t.Position();
    rotation = t.Rotation();
}

// Gives the centres of a capsule's two round ends, without the radius. Only the capsule case of
// MakeShape sets axis and halfSegment.
void PhysicsBody::Segment(btVector3& a, btVector3& b) const {
    const btTransform& w = object->getWorldTransform();
    const btVector3 along = w.getBasis().getColumn(axis) * halfSegment;
    a = w.getOrigin() - along;
    b = w.getOrigin() + along;
}

// Works in the shape's own space; the result is negative inside, zero on the surface and positive
// outside.
float PhysicsBody::SignedDistance(const btVector3& point) const {
    const Vector3 p = FromBt(object->getWorldTransform().invXform(point));
    switch (desc.Type) {
        case ColliderShape::Kind::Box: {
            // With half extents of 1, the point (2, 0, 0) gives q (1, -1, -1) and distance 1;
            // (0.5, 0, 0) gives (-0.5, -1, -1) and -0.5, the way to the nearest face.
            const Vector3 q = glm::abs(p) - halfExtents;
            const float outside = glm::length(glm::max(q, Vector3(0)));
            const float inside = std::min(std::max({q.x, q.y, q.z}), 0.f);
            return outside + inside;
        }
        case ColliderShape::Kind::Sphere:
            return glm::length(p) - radius;
        case ColliderShape::Kind::Capsule: {
            Vector3 onAxis(0);
            // The nearest point on the middle segment turns the rest into a sphere test: with
            // halfSegment 2 and radius 1, a point 5 along the axis is clamped to 2 and lies 2
            // away.
            onAxis[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
            return glm::length(p - onAxis) - radius;
        }
    }
    return 0.f;
}

}  // namespace hideout
