#pragma once
// A sphere: centre offset and radius in local space; the radius scales with the largest axis.
#include "platform/physics/Collider.h"

namespace hideout {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const Vector3& center, float radius) : center(center), radius(radius) {}

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    float Radius() const { return radius; }
    void SetRadius(float r);

    ColliderShape Shape() const override;

private:
    Vector3 center{0};
    float radius = 0.5f;
};

}  // namespace hideout
