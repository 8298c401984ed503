// The Survival maps (assets/maps/1.json to 5.json): a map's load as a match does it (read, check,
// build the objects and colliders, the gates and drop-off points, the navigation mesh) the first
// time ever (the mesh built from nothing), in a fresh process once the mesh is in the disk cache,
// and again in the same run (the mesh from the memory cache); then a match's set-up and a frame of
// a match under way, and a whole frame of the largest match in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/SurvivalAutoPlayer.h"
#include "gameplay/survival/SurvivalMainScene.h"
#include "gameplay/survival/SurvivalMapLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/GameLayers.h"
#include "platform/storage/PlayerPrefs.h"

using namespace hideout;

namespace {

constexpr double kStep = 1.0 / 60.0;

std::filesystem::path BenchFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

void Load(World& world, int scene, NavBuildSource expected, benchmark::State& state) {
    MapControllerZuro* map = SurvivalMapLoader::Load(world, scene, std::to_string(scene));
    benchmark::DoNotOptimize(map);
    if (!map) state.SkipWithError("the map was refused");
    if (NavWorld::Of(world).LastBuildSource() != expected) state.SkipWithError("the mesh came from elsewhere");
}

// A world with the catalogues, the progress, the pool and the Survival main scene.
struct Match {
    World world;
    GameManagerSurvivorZuro* match = nullptr;

    explicit Match(int mode) {
        Log::SetEnabled(false);
        GameLayers::Name();
        world.Service<PlayerPrefs>().Open(BenchFolder("hideout-bench-survival"));
        GameObject* go = world.CreateGameObject("Data");
        go->SetActive(false);
        go->AddComponent<StaticDataManagerZuro>();
        go->AddComponent<DynamicDataManagerZuro>();
        go->SetActive(true);
        match = SurvivalMainScene::Build(world);
        for (int i = 0; i < 120 && !SurvivalMainScene::IsReady(); ++i) world.Step(kStep);
        DynamicDataManagerZuro::Ins->SetTutorialStep(5);
        match->TurnOnOffMode(true);
        match->OnPlayButtonClick(mode);
        for (int i = 0; i < 60 * 30 && match->Phase() != SurvivalPhase::Playing; ++i) world.Step(kStep);
    }
    ~Match() { Log::SetEnabled(true); }
};

}  // namespace

// The first load ever: no mesh in any cache, built from the map's geometry.
static void BM_SurvivalMapLoadFirst(benchmark::State& state) {
    Log::SetEnabled(false);
    GameLayers::Name();
    const int scene = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        NavMeshCache::ClearMemory();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        Load(*world, scene, NavBuildSource::Built, state);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_SurvivalMapLoadFirst)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// A fresh process once the mesh is on disk: the memory cache emptied before each load.
static void BM_SurvivalMapLoadFromDisk(benchmark::State& state) {
    Log::SetEnabled(false);
    GameLayers::Name();
    const int scene = static_cast<int>(state.range(0));
    const std::string folder = BenchFolder("hideout-bench-navcache").string();
    {
        World warm;
        NavWorld::Of(warm).SetCacheFolder(folder);
        SurvivalMapLoader::Load(warm, scene, std::to_string(scene));
    }
    for (auto _ : state) {
        state.PauseTiming();
        NavMeshCache::ClearMemory();
        auto world = std::make_unique<World>();
        NavWorld::Of(*world).SetCacheFolder(folder);
        state.ResumeTiming();
        Load(*world, scene, NavBuildSource::DiskCache, state);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_SurvivalMapLoadFromDisk)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// The map loaded again in the same run (back to a mode played before): the mesh from memory.
static void BM_SurvivalMapReload(benchmark::State& state) {
    Log::SetEnabled(false);
    GameLayers::Name();
    const int scene = static_cast<int>(state.range(0));
    {
        World warm;
        SurvivalMapLoader::Load(warm, scene, std::to_string(scene));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        Load(*world, scene, NavBuildSource::MemoryCache, state);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_SurvivalMapReload)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// A match's set-up on a loaded map (everything back to the pool, gates, drop-off points, items).
static void BM_SurvivalSetupGame(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    MapControllerZuro* map = m.match->CurMap();
    const ModeDataZuro& mode = *m.match->CurMode();
    for (auto _ : state) {
        PoolManagerZuro::Ins->RecycleAll();
        map->SetupGame(mode.DropOffType, mode.ItemCollectPoolId);
    }
}
BENCHMARK(BM_SurvivalSetupGame)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame of a match under way: the collectors at work, the monsters roaming.
static void BM_SurvivalMatchFrame(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60 * 7; ++i) m.world.Step(kStep);  // the monsters are out
    for (auto _ : state) m.world.Step(kStep);
}
BENCHMARK(BM_SurvivalMatchFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// One whole 60 Hz frame of the largest match in play (mode row `range(0)`; 4, the manor: the
// player played by the automatic player with both boosters on, 9 collectors, 4 monsters, 34 items,
// the guide arrow, speech bubbles and emoji; the null renderer draws). The frames run from the
// monsters' arrival to the end; a match that ends is replaced by a new one, off the clock. p50 and
// p99 of the frames as counters in microseconds.
static void BM_SurvivalMatchInPlay(benchmark::State& state) {
    const int row = static_cast<int>(state.range(0));
    Match m(row);
    m.world.CreateGameObject("Automatic Player")->AddComponent<SurvivalAutoPlayer>();
    auto fresh = [&] {
        if (m.match->Phase() != SurvivalPhase::Playing) {
            m.match->OnLeaveGame();
            m.match->OnPlayButtonClick(row);
        }
        for (int i = 0; i < 60 * 30 && m.match->Phase() != SurvivalPhase::Playing; ++i) m.world.Step(kStep);
        for (int i = 0; i < 60 * 6; ++i) m.world.Step(kStep);  // the monsters are out and hunting
    };
    fresh();
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        if (m.match->Phase() != SurvivalPhase::Playing) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        m.world.Step(kStep);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["p50_us"] = frames[frames.size() / 2];
        state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
}
BENCHMARK(BM_SurvivalMatchInPlay)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(20000);
