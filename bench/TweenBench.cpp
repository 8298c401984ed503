// Per-frame cost of the tween pass: a thousand tweens that never finish (infinite yoyo loops).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;
constexpr int kTweens = 1000;
}  // namespace

// Position tweens on 1,000 objects: the common case (pickups bobbing, doors, UI panels).
static void BM_Tweens1000(benchmark::State& state) {
    World w;
    auto& tweens = TweenManager::Of(w);
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = w.CreateGameObject("bobber");
        tweens.Move(go->transform, {0, 1, static_cast<float>(i)}, 0.5f + 0.001f * i)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    w.Step(kStep);  // every tween has started
    for (auto _ : state) w.Step(kStep);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens1000);

// The same through a getter and a setter (fades, fills, any float).
static void BM_Tweens1000Floats(benchmark::State& state) {
    World w;
    auto& tweens = TweenManager::Of(w);
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    }
    w.Step(kStep);
    for (auto _ : state) w.Step(kStep);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens1000Floats);
