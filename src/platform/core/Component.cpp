/*
 * Passes a component's requests on to its world, which holds the routines and the scheduled calls.
 * The world is reached through the game object, so these calls need the component to be attached
 * first.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hideout {

// Everything else keeps its default: the copy has no game object, has not awoken or started, and
// holds no update slot.
Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Transform& Component::GetTransform() const { return gameObject->transform; }
World& Component::GetWorld() const { return gameObject->GetWorld(); }

void Component::SetEnabled(bool on) {
    if (enabled == on || IsDestroyed()) return;
    // Stored even while the object is inactive, when the world is not told. It is set before the
    // world call, so code run from there sees the new value.
    enabled = on;
    if (!gameObject->ActiveInHierarchy()) return;
    if (on)
        GetWorld().EnableComponent(*this);
    else
        GetWorld().DisableComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return GetWorld().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
    GetWorld().GetRoutines().Stop(handle);
    // The caller's handle is cleared too, so it no longer refers to the stopped routine.
    handle = {};
}

void Component::StopAllCoroutines() { GetWorld().GetRoutines().StopAllOf(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetWorld().GetRoutines().IsRunning(handle); }

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    GetWorld().GetInvoker().Invoke(*this, std::move(name), delaySeconds, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> fn) {
    GetWorld().GetInvoker().InvokeRepeating(*this, std::move(name), delaySeconds, intervalSeconds, std::move(fn));
}

void Component::CancelInvoke() { GetWorld().GetInvoker().CancelAll(*this); }
void Component::CancelInvoke(const std::string& name) { GetWorld().GetInvoker().Cancel(*this, name); }
bool Component::IsInvoking(const std::string& name) const { return GetWorld().GetInvoker().IsInvoking(*this, name); }
bool Component::IsInvoking() const { return GetWorld().GetInvoker().IsInvoking(*this); }

}  // namespace hideout
