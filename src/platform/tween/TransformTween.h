#pragma once
// Tweens of a transform's position, scale and rotation, written straight to the transform (no
// getter or setter objects on the per-frame path). The target is the transform's game object:
// once it is destroyed the tween is killed before it can touch the transform again.
#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace hideout {

class Transform;

enum class RotateMode {
    Fast,           // to the Euler target the short way (at most 180 degrees)
    FastBeyond360,  // every degree of the Euler difference is turned (350 -> 10 goes back 340)
    WorldAxisAdd,   // adds the Euler rotation about the world axes
    LocalAxisAdd    // adds the Euler rotation about the object's own axes
};

class TransformTween : public Tween {
public:
    enum class Property { Position, LocalPosition, LocalScale, Rotation, LocalRotation, PunchScale };

    TransformTween(Transform& transform, Property property, const Vector3& endValue, float duration);

    // Animates only one component (0 = x, 1 = y, 2 = z) of a position or scale; the others are
    // left to whatever else moves them.
    void SetAxis(int axis);
    void SetRotateMode(RotateMode mode) { rotateMode = mode; }
    // Punch: `vibrato` swings, the ones against the punch scaled by `elasticity` (0..1).
    void SetPunch(int vibrato, float elasticity);

protected:
    void Startup() override;
    void Apply(int loop, double t) override;
    bool SupportsFrom() const override { return property != Property::PunchScale; }

private:
    bool IsRotation() const { return property == Property::Rotation || property == Property::LocalRotation; }
    Vector3 ReadVector() const;
    void WriteVector(const Vector3& v) const;
    Quaternion ReadRotation() const;
    void WriteRotation(const Quaternion& q) const;
    void StartupRotation();
    void ApplyRotation(int loop, float e);

    Transform* transform;  // only touched while the target object is alive
    Property property;
    Vector3 input;  // the end value as given (the start, for From)
    Vector3 start{0};
    Vector3 end{0};
    int axis = -1;
    RotateMode rotateMode = RotateMode::Fast;
    Quaternion startRotation = math::Identity;  // Fast: both ends; AxisAdd: the base
    Quaternion endRotation = math::Identity;
    int vibrato = 10;
    float elasticity = 1.f;
};

}  // namespace hideout
