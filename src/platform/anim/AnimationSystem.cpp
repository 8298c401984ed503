#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"

namespace hideout {

AnimationSystem::AnimationSystem(World& w) : world(w) {
    hook = world.AddPhaseHook(
        Phase::Animation, [this] { Step(); }, HookOrder);
}

AnimationSystem::~AnimationSystem() { world.RemovePhaseHook(hook); }

void AnimationSystem::Add(Animator& a) {
    if (a.registryIndex >= 0) return;
    a.registryIndex = static_cast<int>(animators.size());
    animators.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
    if (a.registryIndex < 0) return;
    // Order matters (enable order is play order), so close the gap instead of swapping.
    const auto i = static_cast<size_t>(a.registryIndex);
    animators.erase(animators.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t k = i; k < animators.size(); ++k) animators[k]->registryIndex = static_cast<int>(k);
    a.registryIndex = -1;
}

void AnimationSystem::Step() {
    const FrameClock& clock = world.GetTime();
    stepping = animators;
    for (Animator* a : stepping) {
        // An event handler earlier in the pass may have switched this one off.
        if (a->registryIndex < 0) continue;
        a->Advance(a->UnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    }
}

}  // namespace hideout
