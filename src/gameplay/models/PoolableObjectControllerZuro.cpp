/*
 * Implements the return of an instance to its pool. TurnOffObject deactivates and reparents it,
 * then ForgetScheduledWork clears what its own subtree still has pending, using CollectOwned to
 * leave out nested pooled objects.
 */
#include "gameplay/models/PoolableObjectControllerZuro.h"

#include <vector>

#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

namespace {

// The objects of `root`'s subtree that belong to it, without the subtrees of nested pooled objects.
void CollectOwned(GameObject& root, GameObject& g, std::vector<GameObject*>& out, bool& nested) {
    // The root carries the pooled class itself, so it is exempt from the test that stops the walk.
    if (&g != &root && g.GetComponent<PoolableObjectControllerZuro>()) {
        nested = true;
        return;
    }
    out.push_back(&g);
    for (Transform* child : g.transform.Children()) CollectOwned(root, child->GetGameObject(), out, nested);
}

}  // namespace

PoolManagerZuro* PoolableObjectControllerZuro::Pool() const { return pool.Get(); }

bool PoolableObjectControllerZuro::IsFree() const { return !GetGameObject().ActiveSelf(); }

void PoolableObjectControllerZuro::TurnOffObject() {
    if (IsFree()) return;
    GameObject& self = GetGameObject();
    self.SetActive(false);
    // Objects made outside a pool have no link and go to the current manager, if there is one.
    PoolManagerZuro* manager = pool ? pool.Get() : PoolManagerZuro::Ins;
    if (manager && !manager->IsDestroyed()) self.transform.SetParent(&manager->GetTransform());
    // Set after the reparenting, so that zero is relative to the manager.
    self.transform.SetLocalPosition(Vector3{0.f});
    // After the deactivation: the end events it delivers (EndAttack) may start tweens of their own.
    ForgetScheduledWork();
}

void PoolableObjectControllerZuro::ForgetScheduledWork() {
    GameObject& self = GetGameObject();
    std::vector<GameObject*> owned;
    bool nested = false;
    CollectOwned(self, self, owned, nested);
    TweenManager& tweens = TweenManager::Of(GetWorld());
    // With a nested pooled object below, tweens are killed one owned object at a time, so that the
    // nested object's tweens keep running.
    if (nested) {
        for (GameObject* g : owned) tweens.KillTweensOf(*g, false, false);
    } else {
        tweens.KillTweensOf(self);
    }
    for (GameObject* g : owned)
        for (const auto& c : g->Components())
            if (!c->IsDestroyed()) c->CancelInvoke();
}

}  // namespace hideout
