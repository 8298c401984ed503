/*
 * Holds a box's local centre and edge lengths, reporting each change to the base class.
 */
#include "platform/physics/BoxCollider.h"

namespace hideout {

void BoxCollider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size = s;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Box;
    s.Center = center;
    // Size() still returns -2 where the shape gets 2.
    s.Size = glm::abs(size);
    return s;
}

}  // namespace hideout
