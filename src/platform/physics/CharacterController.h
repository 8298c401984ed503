#pragma once
// A capsule that moves by displacement and collides with solid colliders: it slides along walls,
// stands on floors, climbs slopes up to the slope limit and steps onto ledges up to the step
// offset. It is also a solid collider of its own (rays, triggers and simulated bodies see it),
// standing on its object's origin by default.
//
//     gravity -= gravityScale * dt;
//     auto flags = controller->Move({run.x * dt, gravity * dt, run.z * dt});
//
// Rules:
//  - Move moves the transform at once and reports what it touched: OnControllerColliderHit on
//    the components of the controller's own object, one call per contact, after the move (a
//    handler may disable the controller or destroy the object).
//  - The caller applies gravity; the controller only keeps the capsule out of solid colliders.
//    IsGrounded() is true when the last Move touched something below.
//  - The capsule keeps SkinWidth clear of every surface. It ignores triggers, colliders of its own
//    object and children, and layers the collision matrix separates from its own.
//  - Simulated bodies are obstacles; the controller does not push them.
//  - Rising moves (a jump) do not step up; a step up happens while walking or falling.
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace hideout {

class CharacterController;

// Which sides of the capsule touched something during a Move.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Any(CollisionFlags f, CollisionFlags test) {
    return (static_cast<unsigned>(f) & static_cast<unsigned>(test)) != 0;
}

struct ControllerColliderHit {
    Handle<hideout::CharacterController> Controller;
    Handle<hideout::Collider> Collider;
    Vector3 Point{0};          // world contact point
    Vector3 Normal{0};         // surface normal at the contact, facing the controller
    Vector3 MoveDirection{0};  // direction of the pass that touched (unit)
    float MoveLength = 0;      // how far that pass still meant to go when it touched
};

class CharacterController final : public Collider {
public:
    CharacterController() = default;

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    float Radius() const { return radius; }
    void SetRadius(float r);
    // Total height, caps included.
    float Height() const { return height; }
    void SetHeight(float h);
    // Gap kept between the capsule and every surface (units).
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float w);
    // Steepest surface (degrees from horizontal) the controller walks up; steeper ones are walls.
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees);
    // Highest ledge (units) the controller steps onto while walking.
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float h);
    // Moves shorter than this are skipped (units).
    float MinMoveDistance() const { return minMoveDistance; }
    void SetMinMoveDistance(float d);

    // Moves by `motion` (world units) and returns the sides that touched. Refused with an error
    // line while the controller is not in the world (disabled or inactive).
    CollisionFlags Move(const Vector3& motion);
    bool IsGrounded() const { return Any(flags, CollisionFlags::Below); }
    CollisionFlags Flags() const { return flags; }

    ColliderShape Shape() const override;

private:
    Vector3 center{0, 1, 0};
    float radius = 0.5f;
    float height = 2.f;
    float skinWidth = 0.08f;
    float slopeLimit = 45.f;
    float stepOffset = 0.3f;
    float minMoveDistance = 0.001f;
    CollisionFlags flags = CollisionFlags::None;
};

}  // namespace hideout
