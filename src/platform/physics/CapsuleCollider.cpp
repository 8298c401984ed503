/*
 * Keeps capsule settings as given and reports each change to the base class; Shape() turns them
 * into non-negative measures on request.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

namespace hideout {

void CapsuleCollider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis a) {
    direction = a;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Capsule;
    s.Center = center;
    s.Radius = std::fabs(radius);
    s.Height = std::fabs(height);
    // The cast relies on Axis numbering its values as ColliderShape::Direction does: 0 X, 1 Y, 2
    // Z.
    s.Direction = static_cast<int>(direction);
    return s;
}

}  // namespace hideout
