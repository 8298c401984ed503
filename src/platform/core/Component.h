#pragma once
// Base of every behaviour attached to a game object. The world calls, in this order:
//   Awake        once, when the object is first active in the hierarchy (at once if it already is)
//   OnEnable     each time the component becomes active and enabled (synchronously, inside the
//                SetActive / SetEnabled / AddComponent / Instantiate call that caused it)
//   Start        once, at the beginning of the next update phase, before the first Update
//   Update       every frame, components in creation order
//   LateUpdate   every frame after routines, tweens and physics contacts
//   OnDisable    when it stops being active and enabled
//   OnDestroy    when it or its object is destroyed (only if Awake ran)
// plus the contact callbacks and OnApplicationPause.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace hideout {

class Collider;
struct ControllerColliderHit;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    // Copies the behaviour's fields for template cloning; the copy starts a fresh life.
    Component(const Component& other);
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const { return enabledState; }

    template <class T>
    T* GetComponent() const;

    // --- lifecycle -----------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Contacts are delivered to components on the collider's own object only.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // --- routines --------------------------------------------------------------------------
    // Refused (error line, empty handle) when the object is not active in the hierarchy.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // --- scheduled calls (game time) ------------------------------------------------------
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

private:
    friend class World;
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject = nullptr;
    Cloner cloner = nullptr;
    bool enabled = true;
    bool enabledState = false;  // OnEnable ran and OnDisable has not
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    int updateIndex = -1;  // slot in the world's update list
};

}  // namespace hideout
