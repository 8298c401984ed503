/*
 * Stores a sphere's local centre and radius, announces changes through ShapeChanged and describes
 * the shape with a non-negative radius, so -0.5 becomes 0.5.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace hideout {

void SphereCollider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Sphere;
    s.Center = center;
    s.Radius = std::fabs(radius);
    return s;
}

}  // namespace hideout
