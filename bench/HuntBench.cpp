// The Hunt house (assets/maps/6.json): loading it headless as a match does (read, build, check)
// once its navigation mesh is in the disk cache, a match's set-up (every room placing its props),
// a frame of the house with its props in play, and a whole frame of a match in play.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HuntAutoPlayer.h"
#include "gameplay/hunt/HuntMapLoader.h"
#include "gameplay/hunt/HuntPrefabs.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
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

std::string CacheFolder() { return (std::filesystem::temp_directory_path() / "hideout-bench-navcache").string(); }

// A world with the catalogues, the pools and the house, ready for a match's set-up.
struct House {
    World world;
    MapControllerHuntZuro* map = nullptr;

    House() {
        Log::SetEnabled(false);
        GameLayers::Name();
        world.CreateGameObject("Data")->AddComponent<StaticDataManagerZuro>();
        auto& registry = PrefabRegistry::Of(world);
        HuntPrefabs::RegisterAll(registry);
        std::vector<std::string> errors, missing;
        auto table = PoolTable::Load(world.GetResources(), errors);
        GameObject* pools = world.CreateGameObject("Pools");
        pools->SetActive(false);
        pools->AddComponent<PoolManagerZuro>(registry.BuildSettings(*table, &missing));
        pools->SetActive(true);
        map = HuntMapLoader::Load(world);
        for (int i = 0; i < 60; ++i) world.Step(kStep);
    }
    ~House() { Log::SetEnabled(true); }
};

}  // namespace

// Read, build (objects, colliders, the mesh from the disk cache) and check the house, as a fresh
// process does: the mesh cache in memory is emptied before each load.
static void BM_HuntHouseLoadCached(benchmark::State& state) {
    Log::SetEnabled(false);
    GameLayers::Name();
    {
        World warm;
        NavWorld::Of(warm).SetCacheFolder(CacheFolder());
        HuntMapLoader::Load(warm);  // writes the mesh to the disk cache
    }
    for (auto _ : state) {
        state.PauseTiming();
        NavMeshCache::ClearMemory();
        auto world = std::make_unique<World>();
        NavWorld::Of(*world).SetCacheFolder(CacheFolder());
        state.ResumeTiming();
        benchmark::DoNotOptimize(HuntMapLoader::Load(*world));
        state.PauseTiming();
        if (NavWorld::Of(*world).LastBuildSource() != NavBuildSource::DiskCache)
            state.SkipWithError("mesh not from disk");
        world.reset();
        state.ResumeTiming();
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_HuntHouseLoadCached)->Unit(benchmark::kMillisecond);

// A match's set-up of the house: every prop back to the pool, every room places its props.
static void BM_HuntSetupGame(benchmark::State& state) {
    House house;
    for (auto _ : state) {
        PoolManagerZuro::Ins->RecycleAll();
        house.map->SetupGame();
    }
}
BENCHMARK(BM_HuntSetupGame)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame of the house with a match's props in play (room checks, carving settled).
static void BM_HuntHouseFrame(benchmark::State& state) {
    House house;
    house.map->SetupGame();
    for (int i = 0; i < 30; ++i) house.world.Step(kStep);
    for (auto _ : state) house.world.Step(kStep);
}
BENCHMARK(BM_HuntHouseFrame)->Unit(benchmark::kMicrosecond);

namespace {

// The game's main scene with a Hunt match in play: the catalogues, a progress store in a fresh
// folder, the pool, the player (played by the automatic player as a seeker), 10 hider bots and
// the seeker bot, the props, the items and the markers; the null renderer draws.
struct MatchInPlay {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hideout-bench-match-" + std::to_string(::getpid()));
    World world{WorldOptions{5}};
    GameManagerHuntZuro* gm = nullptr;

    MatchInPlay() {
        Log::SetEnabled(false);
        GameLayers::Name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        NavWorld::Of(world).SetCacheFolder(CacheFolder());
        world.Service<PlayerPrefs>().Open(dir);
        GameObject* data = world.CreateGameObject("GameData");
        data->SetActive(false);
        data->AddComponent<StaticDataManagerZuro>();
        data->AddComponent<DynamicDataManagerZuro>();
        data->SetActive(true);
        gm = MainScene::Build(world).Manager;
        world.CreateGameObject("Automatic Player")->AddComponent<HuntAutoPlayer>();
        for (int i = 0; i < 600 && !GameManagerHuntZuro::IsReadyToPlay(); ++i) world.Step(kStep);
        NewMatch();
    }
    ~MatchInPlay() {
        world.Service<PlayerPrefs>().Store().Close();
        std::filesystem::remove_all(dir);
        Log::SetEnabled(true);
    }
    // A match from its start to a few seconds into the hunt, an item and a marker in play.
    void NewMatch() {
        gm->StartMatch(TeamZuro::Seeker);
        for (int i = 0; i < 60 * 40 && gm->Phase() != HuntPhase::Playing; ++i) world.Step(kStep);
        for (int i = 0; i < 60 * 3; ++i) world.Step(kStep);
        gm->SpawnItem();
        gm->UseShowHiderBooster();
    }
};

}  // namespace

// One whole 60 Hz frame of a Hunt match in play (null renderer); p50 and p99 of the frames as
// counters in microseconds. A match that ends is replaced by a new one, off the clock.
static void BM_HuntMatchFrame(benchmark::State& state) {
    MatchInPlay match;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        if (match.gm->Phase() != HuntPhase::Playing) {
            state.PauseTiming();
            match.NewMatch();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        match.world.Step(kStep);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["p50_us"] = frames[frames.size() / 2];
        state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
}
BENCHMARK(BM_HuntMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
