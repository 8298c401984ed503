// Navigation costs per 60 Hz frame and per query, on the test map (NavTestMap).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavTestMap.h"
#include "platform/nav/NavWorld.h"

using namespace hideout;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kWalkable = NavArea::Mask(NavArea::Walkable);

Vector3 RandomPoint(NavWorld& nav, Random& random, const Vector3& around) {
    NavMeshHit hit;
    for (int i = 0; i < 20; ++i)
        if (nav.SamplePosition(around + random.InsideUnitSphere() * 10.f, 10.f, kWalkable, hit)) return hit.Position;
    return around;
}

}  // namespace

// Bots wandering: a new random destination on arrival, links crossed at once. The cost of a whole
// world frame (the crowd step and the agents' work around it).
static void BM_CrowdWander(benchmark::State& state) {
    World world;
    NavWorld& nav = NavWorld::Of(world);
    nav.Build(NavTestMap::Geometry());
    Random& random = world.GetRandom();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = world.CreateGameObject("bot");
        go->transform.SetPosition(RandomPoint(nav, random, i % 2 ? NavTestMap::EastSpot() : NavTestMap::WestSpot()));
        auto* a = go->AddComponent<NavMeshAgent>();
        a->Speed = 6.5f;
        a->AvoidancePriority = 3 * i + 2;
        a->SetDestination(RandomPoint(nav, random, go->transform.Position()));
        agents.push_back(a);
    }
    auto wander = [&] {
        for (NavMeshAgent* a : agents) {
            if (a->IsOnOffMeshLink()) a->CompleteOffMeshLink();
            if (a->HasPath() && a->Velocity() == Vector3(0.f))
                a->SetDestination(RandomPoint(nav, random, a->GetTransform().Position()));
        }
    };
    for (int i = 0; i < 120; ++i) {
        world.Step(kStep);
        wander();
    }
    for (auto _ : state) {
        world.Step(kStep);
        state.PauseTiming();
        wander();
        state.ResumeTiming();
    }
    state.SetLabel("per frame");
}
BENCHMARK(BM_CrowdWander)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

struct Fixture {
    World world;
    NavWorld& nav = NavWorld::Of(world);
    Fixture() { nav.Build(NavTestMap::Geometry()); }
};

// Round the free wall and through the door: path corridor plus corners.
static void BM_PathAndStraightPath(benchmark::State& state) {
    Fixture f;
    NavMeshPath path;
    for (auto _ : state) {
        f.nav.CalculatePath(NavTestMap::WestSpot(), NavTestMap::EastSpot(), NavArea::AllAreas, path);
        benchmark::DoNotOptimize(path.Corners.data());
    }
}
BENCHMARK(BM_PathAndStraightPath);

// Six metres along the mesh into the dividing wall.
static void BM_NavRaycast(benchmark::State& state) {
    Fixture f;
    NavMeshHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(f.nav.Raycast({-3, 0, -4}, {3, 0, -4}, NavArea::AllAreas, hit));
}
BENCHMARK(BM_NavRaycast);

// The bot mover's sample: nearest walkable point within the walk radius (true distance).
static void BM_SamplePosition(benchmark::State& state) {
    Fixture f;
    NavMeshHit hit;
    const float radius = static_cast<float>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.nav.SamplePosition(NavTestMap::EastSpot() + Vector3{0, 1, 0}, radius, kWalkable, hit));
}
BENCHMARK(BM_SamplePosition)->Arg(2)->Arg(10);

// A hider bot turning into an obstacle and back: both tile-cache updates run to completion.
static void BM_ObstacleAddRemove(benchmark::State& state) {
    Fixture f;
    GameObject* go = f.world.CreateGameObject("hider");
    go->transform.SetPosition(NavTestMap::EastSpot());
    auto* o = go->AddComponent<NavMeshObstacle>();
    o->Radius = 0.6f;
    o->Center = {0, 1, 0};
    for (auto _ : state) {
        o->SetEnabled(false);
        f.nav.Simulate(0.f);  // carves what changed
        o->SetEnabled(true);
        f.nav.Simulate(0.f);
    }
}
BENCHMARK(BM_ObstacleAddRemove)->Unit(benchmark::kMicrosecond);
