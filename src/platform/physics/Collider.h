#pragma once
// Base of every collision volume. A collider is in the physics world while it is enabled and its
// object is active in the hierarchy; it joins in OnEnable and leaves in OnDisable, so templates
// (never active) have no body and every clone builds its own.
//
//  - Solid colliders stop rays, sweeps, character controllers and simulated bodies. Triggers
//    only report overlaps: OnTriggerEnter / OnTriggerExit on the components of the two colliders'
//    own objects (see Physics.h for the rules).
//  - The shape follows the object's transform: position, rotation and scale (see ColliderShape).
//  - A continuous collider is also swept from its pose at the previous physics pass to its
//    current one, so a fast mover (a bullet) reports what it passed through in one frame.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class Physics;
class PhysicsBody;
class Rigidbody;

// The geometry of a collider in its object's local space, before the transform's scale.
// Scale: a box scales per axis (exact, also for non-uniform scale); a sphere's radius takes the
// largest axis; a capsule's height takes its own axis and its radius the larger of the two others.
// Sizes below MinimumSize are raised to it.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    static constexpr float MinimumSize = 1e-3f;

    Kind Type = Kind::Box;
    Vector3 Center{0};  // offset from the object's origin
    Vector3 Size{1};    // box: full edge lengths
    float Radius = 0.5f;
    float Height = 2.f;  // capsule: total height, caps included
    int Direction = 1;   // capsule axis: 0 X, 1 Y, 2 Z
};

class Collider : public Component {
public:
    Collider() = default;
    // A clone copies the settings only; it builds its own body when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    // Switching while in the world ends this collider's pairs and starts them afresh.
    void SetTrigger(bool on);

    bool IsContinuous() const { return continuous; }
    // Switching on starts the sweep from the pose at the next pass (nothing is swept before it).
    void SetContinuous(bool on);

    // The Rigidbody on this object or the nearest one above it, or null.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider has a body in the physics world.
    bool IsInWorld() const { return body != nullptr; }

    // The geometry in local space, before scale.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // Derived setters call this after changing the geometry.
    void ShapeChanged();
    PhysicsBody* Body() const { return body; }

private:
    friend class Physics;
    friend class PhysicsBody;

    PhysicsBody* body = nullptr;  // owned by the Physics service; never copied
    bool trigger = false;
    bool continuous = false;
};

}  // namespace hideout
