#pragma once
// A world with a model (root + named parts) driven by an Animator, stepped by hand in frames of
// 1/64 s so event times land exactly on frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"

namespace hideout::test {

inline constexpr double kFrame = 1.0 / 64;

// A clip that holds `part` at a height (position offset y) for its whole length.
inline std::shared_ptr<AnimationClip> Hold(const std::string& name, float y, float length = 1.f, bool loop = true,
                                           const std::string& part = "Part") {
    auto c = AnimationClip::Create(name, length, loop);
    c->Move(part, 0, {0, y, 0});
    return c;
}

class AnimFixture : public ::testing::Test {
public:
    // Model "Model" with children "Part" and "Other"; the animator goes on the model.
    Animator* Build(std::shared_ptr<AnimatorController> controller) {
        model = world.CreateGameObject("Model");
        part = world.CreateGameObject("Part", &model->transform);
        other = world.CreateGameObject("Other", &model->transform);
        animator = model->AddComponent<Animator>(std::move(controller));
        animator->Events.Add([this](const std::string& e) { events.push_back(e); });
        return animator;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    float PartY() const { return part->transform.LocalPosition().y; }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    World world;
    GameObject* model = nullptr;
    GameObject* part = nullptr;
    GameObject* other = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

}  // namespace hideout::test
