#pragma once
// An oriented box: centre offset and full edge lengths in local space, before scale.
#include "platform/physics/Collider.h"

namespace hideout {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const Vector3& center, const Vector3& size) : center(center), size(size) {}

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    const Vector3& Size() const { return size; }
    // Edge lengths; negative values count as their magnitude.
    void SetSize(const Vector3& s);

    ColliderShape Shape() const override;

private:
    Vector3 center{0};
    Vector3 size{1};
};

}  // namespace hideout
