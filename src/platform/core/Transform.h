#pragma once
// Position, rotation and scale of a game object, relative to its parent. Part of every GameObject.
// World-space values are cached and recomputed only after this transform or one above it changed
// (a changed transform marks its subtree; a dirty node's whole subtree is dirty, so marking stops
// at the first node that already is). Main thread only.
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    GameObject& GetGameObject() const { return *owner; }

    // Local space (relative to the parent).
    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& p) {
        localPosition = p;
        MarkDirty();
    }
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation = glm::normalize(q);
        MarkDirty();
    }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& s) {
        localScale = s;
        MarkDirty();
    }
    Vector3 LocalEulerAngles() const { return math::ToEuler(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

    // World space.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    // Product of the scales up the chain (ignores rotation-induced shear, as engines do).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * math::Forward; }
    Vector3 Right() const { return Rotation() * math::Right; }
    Vector3 Up() const { return Rotation() * math::Up; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Adds a rotation in local space (self) or about world axes.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& up = math::Up);

    // Hierarchy.
    Transform* Parent() const { return parent; }
    // Keeps the world pose when `worldPositionStays` (the engine default).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by name, or a path "a/b/c" of names.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Root();

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void MarkDirty();
    void UpdateWorld() const;

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition{0};
    Quaternion localRotation = math::Identity;
    Vector3 localScale{1};

    mutable Matrix4 worldMatrix{1.f};
    mutable Quaternion worldRotation = math::Identity;
    mutable Vector3 worldScale{1};
    mutable bool worldDirty = true;
};

}  // namespace hideout
