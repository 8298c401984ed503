#pragma once
// Plays every enabled Animator once a frame in the world's Animation phase (after LateUpdate,
// before Render), in the order they were enabled, with the frame's game time (real time for
// animators with UnscaledTime). Created by the first Animator that is enabled.
#include <vector>

#include "platform/core/World.h"

namespace hideout {

class Animator;

class AnimationSystem : public WorldService {
public:
    static constexpr int HookOrder = 0;

    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    const std::vector<Animator*>& Animators() const { return animators; }
    // The Animation-phase work: advances every animator.
    void Step();

private:
    friend class Animator;
    void Add(Animator& a);
    void Remove(Animator& a);

    World& world;
    std::vector<Animator*> animators;
    std::vector<Animator*> stepping;  // copy walked while animators may enable or disable others
    int hook = 0;
};

}  // namespace hideout
