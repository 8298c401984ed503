// Bot movement on the test map (assets/maps/sandbox.json): whole 60 Hz frames of wandering bots
// as the sandbox runs them (crowd, movers and their brains, each bot's solid capsule and pick-up
// trigger), a strike fan among them, and the mover's nearest-point sampling.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/common/LoadedMap.h"
#include "gameplay/common/MapLoader.h"
#include "gameplay/common/WanderBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

using namespace hideout;

namespace {

constexpr double kStep = 1.0 / 60.0;

// The test map with `bots` wanderers, run for two seconds so they are spread out and walking.
struct Crowd {
    World world;
    std::vector<BotMoveControllerZuro*> movers;

    explicit Crowd(int bots) {
        Log::SetEnabled(false);
        GameObject* root = MapLoader::Load(world, "sandbox");
        // Drawing is not what is measured here.
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(false);
        const std::vector<MapPoint>& spawns = root->GetComponent<LoadedMap>()->Points("BotSpawns");
        Random& random = world.GetRandom();
        for (int i = 0; i < bots; ++i) {
            GameObject* go = world.CreateGameObject("bot " + std::to_string(i));
            const Vector3 spawn = spawns[static_cast<size_t>(i) % spawns.size()].Position;
            go->transform.SetPosition(spawn + Vector3{random.Range(-1.f, 1.f), 0, random.Range(-1.f, 1.f)});
            go->SetLayer(GameLayers::Collector);
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->Speed = random.Range(5.5f, 8.f);
            agent->Acceleration = 12.f;
            agent->AvoidancePriority = WanderBot::AvoidancePriorityForSlot(i);
            go->AddComponent<CapsuleCollider>(Vector3{0, 1.6f, 0}, 0.55f, 3.2f);
            GameObject* sensor = world.CreateGameObject("pick-up", &go->transform);
            sensor->SetLayer(GameLayers::Collector);
            sensor->AddComponent<SphereCollider>(Vector3{0, 1, 0}, 1.f)->SetTrigger(true);
            auto* mover = go->AddComponent<BotMoveControllerZuro>();
            mover->WalkRadius = 12.f;
            go->AddComponent<WanderBot>();
            movers.push_back(mover);
        }
        for (int i = 0; i < 120; ++i) world.Step(kStep);
    }
    ~Crowd() { Log::SetEnabled(true); }
};

}  // namespace

// One world frame: the crowd step, every mover's and brain's Update, the physics pass over the
// moved capsules and triggers (pairs between bots included).
static void BM_MoveWanderingBotsFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.world.Step(kStep);
    state.SetLabel("per frame, with triggers");
}
BENCHMARK(BM_MoveWanderingBotsFrame)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

// A strike among 20 bots: 19 rays of 3.9 m at 2.5 m, straight ahead then +-15 to +-135 degrees.
static void BM_MoveStrikeFan19Rays(benchmark::State& state) {
    Crowd crowd(20);
    Physics& physics = Physics::Of(crowd.world);
    const Transform& striker = crowd.movers[0]->GetTransform();
    const int mask = LayerMask::Bit(GameLayers::Collector);
    std::vector<RaycastHit> hits;
    for (auto _ : state) {
        const Vector3 eye = striker.Position() + Vector3{0, 2.5f, 0};
        const Vector3 forward = striker.Forward();
        int total = physics.RaycastAll(eye, forward, 3.9f, mask, hits);
        for (int k = 1; k <= 9; ++k)
            for (float sign : {1.f, -1.f})
                total += physics.RaycastAll(
                    eye, math::AngleAxis(sign * 15.f * static_cast<float>(k), math::Up) * forward, 3.9f, mask, hits);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MoveStrikeFan19Rays)->Unit(benchmark::kMicrosecond);

// GetReachablePosition: the walkable point nearest to a spot 1 m over the yard within the radius.
static void BM_MoveNearestPoint(benchmark::State& state) {
    Crowd crowd(1);
    BotMoveControllerZuro& mover = *crowd.movers[0];
    mover.WalkRadius = static_cast<float>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(mover.GetReachablePosition({3, 1, -8}));
}
BENCHMARK(BM_MoveNearestPoint)->Arg(2)->Arg(10);

// A random destination: the point, its sample and the agent's new target.
static void BM_MoveToRandomPosition(benchmark::State& state) {
    Crowd crowd(1);
    BotMoveControllerZuro& mover = *crowd.movers[0];
    for (auto _ : state) mover.MoveToRandomPosition();
}
BENCHMARK(BM_MoveToRandomPosition)->Unit(benchmark::kMicrosecond);
