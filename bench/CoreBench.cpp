// Per-frame cost of the engine core: components, routines, scheduled calls.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;

// A typical light behaviour: reads the clock and moves its object a little.
struct Spinner : Component {
    float Speed = 30.f;
    void Update() override {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                        Vector3{0, 0, Speed * GetWorld().GetTime().DeltaTime()});
    }
};

struct Waiter : Component {
    Routine WaitLong() {
        for (;;) co_await WaitForSeconds(1e9f);  // never due during the run
    }
    Routine EveryFrame() {
        for (;;) co_await NextFrame{};
    }
};
}  // namespace

static void BM_Frame1000Components(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) w.CreateGameObject("spinner")->AddComponent<Spinner>();
    w.Step(kStep);
    for (auto _ : state) w.Step(kStep);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Components);

static void BM_Frame1000WaitingRoutines(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) {
        auto* c = w.CreateGameObject("waiter")->AddComponent<Waiter>();
        c->StartCoroutine(c->WaitLong());
    }
    w.Step(kStep);
    for (auto _ : state) w.Step(kStep);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000WaitingRoutines);

static void BM_Frame1000ResumingRoutines(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) {
        auto* c = w.CreateGameObject("waiter")->AddComponent<Waiter>();
        c->StartCoroutine(c->EveryFrame());
    }
    for (auto _ : state) w.Step(kStep);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000ResumingRoutines);

static void BM_Frame1000PendingInvokes(benchmark::State& state) {
    World w;
    auto* c = w.CreateGameObject("caller")->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) c->Invoke("Later", 1e9f, [] {});  // never due during the run
    for (auto _ : state) w.Step(kStep);
}
BENCHMARK(BM_Frame1000PendingInvokes);

// Benchmarks print tables on stdout; keep the game's log lines off the console while they run.
static const bool kQuietLog = [] {
    Log::SetConsole(false);
    return true;
}();
