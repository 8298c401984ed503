// Per-frame cost of animating a crowd: fifty characters of the standard rig, some running, some
// striking on the attack layer, some crossfading all the time.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/Rig.h"
#include "platform/anim/StandardControllers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace hideout;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kCharacters = 50;

std::vector<Animator*> Crowd(World& w) {
    const ClipLibrary& clips = ClipLibrary::Standard();
    auto humanoid = StandardControllers::Character(clips, "Humanoid");
    auto stout = StandardControllers::Character(clips, "Stout");
    std::vector<Animator*> out;
    for (int i = 0; i < kCharacters; ++i) {
        RigLook look;
        look.Style = i % 3 == 0 ? "Stout" : "Humanoid";
        look.WithWeapon = true;
        GameObject* model = Rig::Build(w, look);
        model->transform.SetPosition({static_cast<float>(i % 10) * 3.f, 0, static_cast<float>(i / 10) * 3.f});
        auto* a = model->AddComponent<Animator>(i % 3 == 0 ? stout : humanoid);
        a->SetInteger("EquipType", i % 4);
        if (i % 2 == 0) a->SetTrigger("Run");
        out.push_back(a);
    }
    return out;
}

}  // namespace

// The Animation phase alone: transitions, sampling, blending two layers, writing seven parts.
static void BM_Animate50Characters(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    auto crowd = Crowd(w);
    auto& system = w.Service<AnimationSystem>();
    w.Step(kStep);
    int frame = 0;
    for (auto _ : state) {
        // A strike somewhere every few frames keeps the attack layer and its events busy.
        if (++frame % 4 == 0) {
            Animator* a = crowd[static_cast<size_t>(frame / 4) % crowd.size()];
            a->SetLayerWeight(StandardControllers::AttackLayer, 1.f);
            a->SetTrigger("Attack");
        }
        system.Step();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_Animate50Characters)->Unit(benchmark::kMicrosecond);

// Every character changes state every quarter second: crossfades all the time.
static void BM_Animate50CharactersCrossfading(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    auto crowd = Crowd(w);
    auto& system = w.Service<AnimationSystem>();
    w.Step(kStep);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 15 == 0)
            for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->SetTrigger((frame / 15 + i) % 2 ? "Run" : "Idle");
        system.Step();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_Animate50CharactersCrossfading)->Unit(benchmark::kMicrosecond);
