/*
 * Gives physics tests a small stage: objects are placed by name, the world is stepped, and the
 * contact calls that result can be compared as one ordered list. Object is the base of the placing
 * helpers, and Box and Sphere add their collider to what it returns. Logged attaches the component
 * that appends to the fixture's journal, so it has to run before the step whose calls a test wants
 * to see. Frames and Seconds are what move the world on; placing an object raises no call by
 * itself.
 */
#pragma once
// A fresh world with its physics, helpers that place colliders, and a component that writes the
// contact calls it gets into a shared journal as "self:enter:other" / "self:exit:other".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace hideout::test {

using Journal = std::vector<std::string>;

class ContactLog : public Component {
public:
    ContactLog() = default;
    explicit ContactLog(Journal* j) : journal(j) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

    // Not owned. When null, calls are dropped silently, which keeps a default-constructed log
    // usable.
    Journal* journal = nullptr;

private:
    void Note(const char* what, Collider& other) {
        if (journal) journal->push_back(GetGameObject().Name() + ":" + what + ":" + other.GetGameObject().Name());
    }
};

struct PhysicsFixture : ::testing::Test {
    World world;
    // Bound to the world declared above it, so the order of these members matters.
    Physics& physics = Physics::Of(world);
    Journal journal;

    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under 18 for 0.3
    // s still gives 18 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    GameObject* Object(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* go = world.CreateGameObject(name);
        // Position and layer are set before any collider is added, so a new collider starts in its
        // place and can be queried without a step.
        go->transform.SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0,
                     bool trigger = false) {
        auto* box = Object(name, position, layer)->AddComponent<BoxCollider>(Vector3{0}, size);
        box->SetTrigger(trigger);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius, int layer = 0,
                           bool trigger = false) {
        auto* sphere = Object(name, position, layer)->AddComponent<SphereCollider>(Vector3{0}, radius);
        sphere->SetTrigger(trigger);
        return sphere;
    }
    // Adds a journal writer to the collider's object.
    template <class C>
    C* Logged(C* collider) {
        // The template keyword is required because the collider's type depends on C.
        collider->GetGameObject().template AddComponent<ContactLog>(&journal);
        return collider;
    }
};

}  // namespace hideout::test
