/*
 * Ties components, a transform and a scene into one tree node and answers component lookups over
 * that tree. Constructors are private, so objects are made through the friend classes.
 * AddComponent builds a component, records how to copy it and passes ownership to AttachComponent.
 * Lookups go through the component list in order, match by dynamic_cast and skip destroyed
 * entries. The object's own active flag is kept apart from the state that also takes its parents
 * into account, and both must be kept in step when the tree changes.
 */
#pragma once
// A named object in a scene: an active flag, a layer, a transform and components.
// Active in hierarchy = its own flag and every parent's (and not a template).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace hideout {

struct Scene;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // Built with a reference to this object, so the object must stay at one address for its whole
    // life.
    Transform transform;

    World& GetWorld() const { return *world; }
    Scene* GetScene() const { return scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Runs OnEnable / OnDisable down the hierarchy synchronously, inside the call.
    void SetActive(bool active);

    // 0..31; named layers in LayerMask.
    int Layer() const { return layer; }
    // Changes this object alone; its children keep their layers.
    void SetLayer(int l) { layer = l; }
    void SetLayerRecursively(int l);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    // True for template objects, which never run and are only cloned.
    bool IsTemplate() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // Finds T or a class derived from T.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or below it; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // On this object or above it.
    template <class T>
    T* GetComponentInParent() const;

    // May still hold destroyed components, which the lookups above skip, so callers that loop over
    // this list must check for them.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    GameObject(World& w, std::string name);
    GameObject(World& w, const GameObject& templ);  // clone of one node (no children)

    void AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner);
    // Runs once the transform already has its new parent. The argument is the active state from
    // before the move, so that a change can be detected.
    void OnParentChanged(bool wasActiveInHierarchy);
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* world;
    // Null until the object is placed in a scene; a root without a scene counts as not running.
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    // Stored, not worked out on each read. It starts false, so a new object does not run until it
    // is activated.
    bool activeInHierarchy = false;
};

// --- templates -----------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Read before ownership moves away, because c is null after the move.
    T* raw = c.get();
    Component::Cloner cloner = nullptr;
    // The cloner remembers the concrete type, which a plain Component reference does not give at
    // compile time. For a type that cannot be copied it stays null.
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    AttachComponent(std::move(c), cloner);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object ends the search for its whole subtree, since nothing below it can be
    // active. Templates are never active, so without the exception a search inside one would find
    // nothing.
    if (!includeInactive && !activeInHierarchy && !IsTemplate()) return;
    for (const auto& c : components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform.Children()) {
        child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
        // The search goes depth first: a match deep under the first child wins over one on the
        // second child itself.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts with this object and ignores the active state, unlike the downward search.
    for (const Transform* t = &transform; t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Defined here because it needs the full GameObject class. The component must be attached first,
// since AttachComponent sets gameObject.
template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace hideout
