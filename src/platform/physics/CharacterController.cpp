#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/ContactCalls.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SceneQuery.h"

namespace hideout {

namespace {
// Slides along at most this many surfaces per move (a corner takes two).
constexpr int kSlideIterations = 4;
// Pushes out of overlapping solids at most this many times before moving.
constexpr int kDepenetrations = 4;
constexpr int kMaxReportedHits = 8;
constexpr float kTiny = 1e-6f;
const Vector3 kUp{0, 1, 0};

struct Contact {
    PhysicsBody* Body;
    Vector3 Point, Normal, Direction;
    float Length;
};

// One attempt at a Move: the capsule centre, the flags and the contacts met on the way.
struct Mover {
    const SceneQuery* Query;
    const PhysicsBody* Self;
    float Skin;
    Vector3 Pos;
    CollisionFlags Flags = CollisionFlags::None;
    std::array<Contact, kMaxReportedHits> Contacts{};
    int ContactCount = 0;
    float StepGained = 0;  // how much of the rise was the step offset
    bool Landed = false;   // the last pass came down on something
    SceneQuery::SolidHit Landing;

    void Note(const SceneQuery::SolidHit& hit, const Vector3& dir, float length, CollisionFlags flag) {
        Flags = Flags | flag;
        if (ContactCount < kMaxReportedHits) Contacts[ContactCount++] = {hit.Body, hit.Point, hit.Normal, dir, length};
    }

    // Straight move along `dir`, stopping Skin short of the first solid; returns how far it went.
    float Cast(const Vector3& dir, float distance, CollisionFlags flag, bool report, SceneQuery::SolidHit* met) {
        SceneQuery::SolidHit hit;
        if (!Query->SweepSolid(*Self, Pos, dir, distance + Skin, hit)) {
            Pos += dir * distance;
            return distance;
        }
        const float moved = std::clamp(hit.Distance - Skin, 0.f, distance);
        Pos += dir * moved;
        if (report) Note(hit, dir, distance, flag);
        if (met) *met = hit;
        return moved;
    }

    // Moves along `motion`, sliding along what it meets. Surfaces steeper than the slope limit
    // act as vertical walls, so the capsule never climbs them.
    void Slide(const Vector3& motion, float cosSlope) {
        Vector3 remaining = motion;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = glm::length(remaining);
            if (length < kTiny) return;
            const Vector3 dir = remaining / length;
            SceneQuery::SolidHit hit;
            if (!Query->SweepSolid(*Self, Pos, dir, length + Skin, hit)) {
                Pos += remaining;
                return;
            }
            const float moved = std::clamp(hit.Distance - Skin, 0.f, length);
            Pos += dir * moved;
            const bool walkable = hit.Normal.y >= cosSlope;
            Note(hit, dir, length, walkable ? CollisionFlags::Below : CollisionFlags::Sides);
            Vector3 n = hit.Normal;
            if (!walkable) {
                n.y = 0;
                const float nl = glm::length(n);
                if (nl < 1e-4f) return;
                n /= nl;
            }
            remaining = dir * (length - moved);
            remaining -= n * glm::dot(remaining, n);
            if (glm::dot(remaining, motion) <= 0) return;  // never slide backwards
        }
    }

    // Up (the rise of a jump, or the step offset), sideways, then down (the fall, and the step).
    void Run(const Vector3& motion, float step, float cosSlope) {
        const bool rising = motion.y > 0;
        const float rise = std::max(motion.y, 0.f);
        if (rise + step > 0) {
            const float up = Cast(kUp, rise + step, CollisionFlags::Above, rising, nullptr);
            StepGained = std::max(up - rise, 0.f);
        }
        Slide({motion.x, 0, motion.z}, cosSlope);
        const float fall = StepGained + std::max(-motion.y, 0.f);
        if (fall > 0) {
            SceneQuery::SolidHit hit;
            hit.Body = nullptr;
            Cast(-kUp, fall, CollisionFlags::Below, true, &hit);
            Landed = hit.Body != nullptr;
            Landing = hit;
        }
    }
};

// A step up holds when what the capsule came down on is no higher than the step offset above
// where its feet were, and is walkable ground: flat under the contact, or under the capsule when
// the contact is only the rim of a ledge.
bool StepIsValid(const Mover& m, float feetBefore, float stepOffset, float cosSlope) {
    if (!m.Landed) return true;
    if (m.Landing.Point.y - feetBefore > stepOffset + m.Skin) return false;
    if (m.Landing.Normal.y >= cosSlope) return true;
    SceneQuery::SolidHit ground;
    const float reach = m.Self->HalfHeight() + stepOffset + 2.f * m.Skin;
    return m.Query->RaySolid(*m.Self, m.Pos, -kUp, reach, ground) && ground.Normal.y >= cosSlope;
}
}  // namespace

void CharacterController::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void CharacterController::SetRadius(float r) {
    radius = std::fabs(r);
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    height = std::fabs(h);
    ShapeChanged();
}

void CharacterController::SetSkinWidth(float w) { skinWidth = std::max(w, 1e-4f); }
void CharacterController::SetSlopeLimit(float degrees) { slopeLimit = std::clamp(degrees, 0.f, 90.f); }
void CharacterController::SetStepOffset(float h) { stepOffset = std::max(h, 0.f); }
void CharacterController::SetMinMoveDistance(float d) { minMoveDistance = std::max(d, 0.f); }

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Capsule;
    s.Center = center;
    s.Radius = radius;
    s.Height = height;
    s.Direction = 1;
    return s;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    PhysicsBody* self = Body();
    if (!self) {
        Log::Error("CharacterController: Move on '" + GetGameObject().Name() + "' while it is disabled or inactive");
        return CollisionFlags::None;
    }
    if (!(glm::length(motion) >= minMoveDistance)) return CollisionFlags::None;

    Physics& physics = Physics::Of(GetWorld());
    Transform& t = GetTransform();
    const Vector3 offset = center * t.LossyScale();  // the capsule stays upright
    Mover m{&physics.Queries(), self, skinWidth, t.Position() + offset};

    // Something moved into the capsule since the last move: get out first.
    for (int i = 0; i < kDepenetrations; ++i) {
        Vector3 push;
        if (!m.Query->DeepestPenetration(*self, m.Pos, push)) break;
        m.Pos += push * 1.01f;
    }

    const bool rising = motion.y > 0;
    const float cosSlope = std::cos(slopeLimit * math::Deg2Rad);
    // Step up before walking, so a low ledge is cleared; a jump does not step.
    const float step = !rising && glm::length(Vector3{motion.x, 0, motion.z}) > kTiny ? stepOffset : 0.f;
    Mover stepped = m;
    stepped.Run(motion, step, cosSlope);
    if (stepped.StepGained > 0 && !StepIsValid(stepped, m.Pos.y - self->HalfHeight(), stepOffset, cosSlope)) {
        m.Run(motion, 0.f, cosSlope);  // the ledge is too high, or steep ground: walk without stepping
    } else {
        m = stepped;
    }

    t.SetPosition(m.Pos - offset);
    flags = m.Flags;
    physics.SyncBody(*self);

    if (m.ContactCount > 0) {
        // Handles first: a handler may remove any of these colliders, or this controller.
        std::array<ControllerColliderHit, kMaxReportedHits> hits;
        for (int i = 0; i < m.ContactCount; ++i) {
            const Contact& c = m.Contacts[i];
            hits[i] = {this, &c.Body->Owner(), c.Point, c.Normal, c.Direction, c.Length};
        }
        GameObject& object = GetGameObject();
        for (int i = 0; i < m.ContactCount; ++i) {
            const ControllerColliderHit& hit = hits[i];
            CallComponents(object, [&hit](Component& c) { c.OnControllerColliderHit(hit); });
        }
    }
    return m.Flags;
}

}  // namespace hideout
