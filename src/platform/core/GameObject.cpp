/*
 * Keeps an object's scene, its place in the scene's root list and its active state in step when it
 * is switched on or off or gets a new parent. The methods compare the wanted state with the
 * current one and leave the walk down the tree to the World. New components are registered there
 * too.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace hideout {

GameObject::GameObject(World& w, std::string n) : transform(*this), world(&w) { name = std::move(n); }

// The copy has no scene or components yet and is not active in the hierarchy, even if the source
// was.
GameObject::GameObject(World& w, const GameObject& t)
    : Object(t), transform(*this), world(&w), tag(t.tag), layer(t.layer), activeSelf(t.activeSelf) {
    transform.localPosition = t.transform.localPosition;
    transform.localRotation = t.transform.localRotation;
    transform.localScale = t.transform.localScale;
}

GameObject::~GameObject() = default;

bool GameObject::IsTemplate() const { return scene && scene->Kind == SceneKind::Templates; }

void GameObject::SetActive(bool active) {
    if (activeSelf == active || IsDestroyed()) return;
    activeSelf = active;
    const Transform* p = transform.Parent();
    // A root takes its scene as the parent: without a running scene just the flag changes.
    const bool parentActive = p ? p->GetGameObject().ActiveInHierarchy() : scene && scene->Runs();
    if (!parentActive) return;
    if (active)
        world->ActivateTree(*this);
    else
        world->DeactivateTree(*this);
}

void GameObject::SetLayerRecursively(int l) {
    layer = l;
    for (Transform* c : transform.Children()) c->GetGameObject().SetLayerRecursively(l);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner) {
    Component& ref = *c;
    ref.gameObject = this;
    ref.cloner = cloner;
    components.push_back(std::move(c));
    // The component is already in the list, so code run by waking it can find it with
    // GetComponent.
    world->RegisterComponent(ref);
    if (activeInHierarchy) world->AwakeAndEnable(ref);
}

void GameObject::OnParentChanged(bool wasActive) {
    Transform* p = transform.Parent();
    Scene* target = p ? p->GetGameObject().scene : &world->GetScenes().CreationScene();
    if (!p && scene && scene->Kind != SceneKind::Regular) target = scene;  // stays persistent / template
    // Root lists: leave the old scene's roots when gaining a parent, join when losing one.
    if (scene) std::erase(scene->Roots, this);
    if (!p) target->Roots.push_back(this);
    // The scene is updated first because a root's new active state depends on the scene it now
    // belongs to.
    if (target != scene) world->SetSceneRecursive(*this, target);
    const bool nowActive = activeSelf && (p ? p->GetGameObject().ActiveInHierarchy() : scene && scene->Runs());
    if (nowActive && !wasActive)
        world->ActivateTree(*this);
    else if (!nowActive && wasActive)
        world->DeactivateTree(*this);
}

int GameObject::RootSiblingIndex() const {
    if (!scene) return 0;
    auto it = std::find(scene->Roots.begin(), scene->Roots.end(), this);
    return static_cast<int>(it - scene->Roots.begin());
}

void GameObject::SetRootSiblingIndex(int index) {
    if (!scene) return;
    auto& roots = scene->Roots;
    std::erase(roots, this);
    // Clamped after the removal, so the index counts among the other roots: with 3 roots, index 5
    // becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

}  // namespace hideout
