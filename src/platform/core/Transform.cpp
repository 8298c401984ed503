/*
 * Stores each object's pose in local space and derives the world pose from it on demand. Setters
 * in either space end up writing local values and calling MarkDirty, which pushes staleness down
 * the tree; world-space readers call UpdateWorld, which pulls fresh values from the ancestors.
 * World setters therefore convert through the parent's current world pose first. SetParent joins
 * both halves: it saves the world pose, relinks, and then solves for new local values.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace hideout {

void Transform::MarkDirty() {
    if (worldDirty) return;  // its subtree is dirty already
    worldDirty = true;
    for (Transform* c : children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!worldDirty) return;
    if (parent) {
        // The parent has to be fresh first, so the recursion climbs to the nearest clean ancestor
        // and fills the caches on the way back down.
        parent->UpdateWorld();
        worldMatrix = parent->worldMatrix * LocalMatrix();
        worldRotation = glm::normalize(parent->worldRotation * localRotation);
        worldScale = parent->worldScale * localScale;
    } else {
        worldMatrix = LocalMatrix();
        worldRotation = localRotation;
        worldScale = localScale;
    }
    worldDirty = false;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(worldMatrix[3]);
}

void Transform::SetPosition(const Vector3& p) {
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local x = (14 -
    // 10) / 2 = 2.
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so local is the inverse parent times q: a parent yaw
    // of 30 degrees and a wanted yaw of 90 leave a local yaw of 60.
    localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * q) : glm::normalize(q);
    MarkDirty();
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Matrix4 Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    UpdateWorld();
    return Vector3(worldMatrix * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.f));
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
    const Quaternion delta = math::Euler(e);
    if (worldSpace)
        SetRotation(delta * Rotation());
    else
        SetLocalRotation(localRotation * delta);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 d = target - Position();
    if (math::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // The pose and the active state are read before relinking, because both depend on the old
    // ancestors.
    const Vector3 p = Position();
    const Quaternion r = Rotation();
    const Vector3 s = LossyScale();
    const bool wasActive = owner->ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    worldDirty = false;  // force the mark to reach the whole subtree
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        const Vector3 ps = parent ? parent->LossyScale() : Vector3{1};
        // Divides out the new parent's scale per axis: world 6 under a parent of 2 becomes local
        // 3. An axis where the parent is 0 can't be divided and takes the world value as it is.
        SetLocalScale(
            Vector3{ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z});
    }
    owner->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < ChildCount() ? children[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent) return owner->RootSiblingIndex();
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        owner->SetRootSiblingIndex(index);
        return;
    }
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, when the list is one shorter: moving A to 2 in A, B, C leaves B,
    // C and inserts at 2, which gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children) {
        if (c->owner->Name() != head) continue;
        if (slash == std::string::npos) return c;
        // A miss below one child moves on to the next sibling of the same name, so "a/b" is found
        // even if the first "a" has no "b".
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

}  // namespace hideout
