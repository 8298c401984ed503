/*
 * Animates one position, scale or rotation property of a transform. Startup reads the current
 * value and fixes both ends from it, the input and the from and relative settings; Apply then
 * computes each frame from those ends, not from the previous frame, so errors do not pile up.
 * Rotations take their own path, as some modes blend quaternions and others Euler angles.
 */
#include "platform/tween/TransformTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace hideout {

TransformTween::TransformTween(Transform& t, Property p, const Vector3& endValue, float seconds)
    : Tween(seconds), transform(&t), property(p), input(endValue) {
    SetTarget(t.GetGameObject());
}

void TransformTween::SetAxis(int a) {
    if (a < 0 || a > 2 || IsRotation() || property == Property::PunchScale) {
        Log::Error("Tween: an axis is 0, 1 or 2, for a position or a scale");
        return;
    }
    // A refused call leaves the earlier axis in place; a negative one means that all components
    // are written.
    axis = a;
}

void TransformTween::SetPunch(int swings, float e) {
    // At least one swing is kept. Elasticity scales only the swings against the input: 0 removes
    // them, 1 leaves them full.
    vibrato = std::max(1, swings);
    elasticity = std::clamp(e, 0.f, 1.f);
}

Vector3 TransformTween::ReadVector() const {
    switch (property) {
        case Property::Position:
            return transform->Position();
        case Property::LocalPosition:
            return transform->LocalPosition();
        default:
            return transform->LocalScale();
    }
}

void TransformTween::WriteVector(const Vector3& v) const {
    Vector3 out = v;
    if (axis >= 0) {
        // Only our component: the others may be animated by someone else meanwhile.
        out = ReadVector();
        out[axis] = v[axis];
    }
    switch (property) {
        case Property::Position:
            transform->SetPosition(out);
            break;
        case Property::LocalPosition:
            transform->SetLocalPosition(out);
            break;
        default:
            transform->SetLocalScale(out);
            break;
    }
}

Quaternion TransformTween::ReadRotation() const {
    return property == Property::Rotation ? transform->Rotation() : transform->LocalRotation();
}

void TransformTween::WriteRotation(const Quaternion& q) const {
    if (property == Property::Rotation)
        transform->SetRotation(q);
    else
        transform->SetLocalRotation(q);
}

void TransformTween::Startup() {
    if (IsRotation()) {
        StartupRotation();
        return;
    }
    const Vector3 current = ReadVector();
    if (property == Property::PunchScale) {
        start = current;  // the rest scale; the punch swings about it and returns to it
        end = current;
        return;
    }
    // With a current value of 2 and an input of 3, the tween runs 2 to 3, or 2 to 5 when relative;
    // in from mode it runs 3 to 2, or 5 to 2 when relative.
    if (fromMode) {
        start = relative ? current + input : input;
        end = current;
    } else {
        start = current;
        end = relative ? current + input : input;
    }
}

void TransformTween::StartupRotation() {
    const Quaternion current = ReadRotation();
    switch (rotateMode) {
        // Both ends become orientations, so whole turns are lost: from 0, a yaw of 350 turns 10
        // degrees the other way.
        case RotateMode::Fast: {
            const Quaternion given = relative ? math::Euler(math::ToEuler(current) + input) : math::Euler(input);
            startRotation = fromMode ? given : current;
            endRotation = fromMode ? current : given;
            break;
        }
        // The ends stay as angles, so a yaw from 0 to 720 makes two full turns.
        case RotateMode::FastBeyond360: {
            // Euler angles read back lie in [0, 360): a yaw set as -10 starts from 350.
            const Vector3 currentEuler = math::ToEuler(current);
            const Vector3 given = relative ? currentEuler + input : input;
            start = fromMode ? given : currentEuler;
            end = fromMode ? currentEuler : given;
            break;
        }
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            // The added rotation goes from 0 to the input (From: from the input back to 0).
            startRotation = current;
            start = fromMode ? input : Vector3{0};
            end = fromMode ? Vector3{0} : input;
            break;
    }
}

void TransformTween::Apply(int loop, double t) {
    // Eases that overshoot give values outside [0, 1], so the blends below extrapolate instead of
    // clamping.
    const float e = Eased(static_cast<float>(Directed(loop, t)));
    if (IsRotation()) {
        ApplyRotation(loop, e);
        return;
    }
    if (property == Property::PunchScale) {
        // Swings about the rest scale, dying out linearly; exactly at rest at both ends.
        float wave = std::sin(e * static_cast<float>(vibrato) * glm::pi<float>());
        if (wave < 0.f) wave *= elasticity;
        WriteVector(start + input * (wave * (1.f - e)));
        return;
    }
    // With start 2, end 5, a loop base of 1 and e = 0.5, the value is 2 + 3 * 1.5 = 6.5.
    WriteVector(start + (end - start) * (LoopBase(loop) + e));
}

void TransformTween::ApplyRotation(int loop, float e) {
    switch (rotateMode) {
        case RotateMode::Fast:
            // Shortest arc between two orientations; Incremental repeats like Restart.
            WriteRotation(math::SlerpUnclamped(startRotation, endRotation, e));
            break;
        case RotateMode::FastBeyond360:
            WriteRotation(math::Euler(start + (end - start) * (LoopBase(loop) + e)));
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            const Quaternion added = math::Euler(start + (end - start) * (LoopBase(loop) + e));
            // The order of the product picks the axes: on the left the added turn is about the
            // axes of the space the rotation is expressed in, on the right about the object's own
            // starting axes.
            WriteRotation(rotateMode == RotateMode::WorldAxisAdd ? added * startRotation : startRotation * added);
            break;
        }
    }
}

}  // namespace hideout
