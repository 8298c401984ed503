#pragma once
// A capsule: centre offset, radius, total height (caps included) and the axis it stands on
// (Y by default). A height below twice the radius gives a sphere. Characters use radius 0.55,
// height 3.2, centre (0, 1.6, 0): standing on the object's origin.
#include "platform/physics/Collider.h"

namespace hideout {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(const Vector3& center, float radius, float height, Axis direction = Axis::Y)
        : center(center), radius(radius), height(height), direction(direction) {}

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    Axis Direction() const { return direction; }
    void SetDirection(Axis a);

    ColliderShape Shape() const override;

private:
    Vector3 center{0};
    float radius = 0.5f;
    float height = 2.f;
    Axis direction = Axis::Y;
};

}  // namespace hideout
