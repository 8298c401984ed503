// Cost of the collision layer: single rays and fans among the 300 boxes of a map, bullet sweeps,
// the per-frame trigger pass with 30 moving sensors, and character controller moves. Quote
// Release figures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

using namespace hideout;

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kBoxes = 300;
constexpr float kArea = 100.f;  // boxes stand in a kArea x kArea square

// A map's worth of props and walls: 300 boxes of 0.5 to 3 units, turned at random, on a floor.
void BuildMap(World& w, int layer = 0) {
    Random r(7);
    w.CreateGameObject("floor")->AddComponent<BoxCollider>(Vector3{0, -0.5f, 0}, Vector3{kArea, 1, kArea});
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* go = w.CreateGameObject("box");
        go->SetLayer(layer);
        const Vector3 size{r.Range(0.5f, 3.f), r.Range(1.f, 4.f), r.Range(0.5f, 3.f)};
        go->transform.SetPosition({r.Range(-kArea / 2, kArea / 2), size.y / 2, r.Range(-kArea / 2, kArea / 2)});
        go->transform.SetEulerAngles({0, r.Range(0.f, 360.f), 0});
        go->AddComponent<BoxCollider>(Vector3{0}, size);
    }
    w.Step(kFrame);
}

struct Ray {
    Vector3 Origin, Direction;
};

std::vector<Ray> Rays(int count) {
    Random r(11);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const float yaw = r.Range(0.f, 360.f);
        rays.push_back({{r.Range(-kArea / 2, kArea / 2), 1.f, r.Range(-kArea / 2, kArea / 2)},
                        math::AngleAxis(yaw, math::Up) * math::Forward});
    }
    return rays;
}

// Circles its object, one turn every two seconds, 3 units out.
struct Circler : Component {
    Vector3 Centre{0};
    float Phase = 0;
    void Start() override { Centre = GetTransform().Position(); }
    void Update() override {
        Phase += GetWorld().GetTime().DeltaTime() * 3.14159265f;
        GetTransform().SetPosition(Centre + Vector3{std::cos(Phase) * 3.f, 0, std::sin(Phase) * 3.f});
    }
};

void AddSensors(World& w, bool withColliders) {
    Random r(5);
    for (int i = 0; i < 30; ++i) {
        GameObject* go = w.CreateGameObject("sensor");
        go->transform.SetPosition({r.Range(-kArea / 2, kArea / 2), 1.f, r.Range(-kArea / 2, kArea / 2)});
        go->AddComponent<Circler>();
        if (withColliders) go->AddComponent<SphereCollider>(Vector3{0}, 1.f)->SetTrigger(true);
    }
}
}  // namespace

// Closest hit of one ray of range(0) units.
static void BM_RaycastClosest(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    BuildMap(w);
    Physics& physics = Physics::Of(w);
    const auto rays = Rays(256);
    const float length = static_cast<float>(state.range(0));
    RaycastHit hit;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ & 255];
        hits += physics.Raycast(ray.Origin, ray.Direction, length, LayerMask::Everything, hit);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastClosest)->Arg(5)->Arg(30)->Arg(100);

// The strike fan: 19 rays of 3.9 units over +-135 degrees, every hit of each.
static void BM_StrikeFan19Rays(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    BuildMap(w, 6);
    Physics& physics = Physics::Of(w);
    const auto rays = Rays(256);
    std::vector<RaycastHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ & 255];
        for (int k = 0; k < 19; ++k) {
            const int n = (k + 1) / 2;
            const float angle = 15.f * static_cast<float>(k % 2 ? n : -n);
            physics.RaycastAll(ray.Origin + Vector3{0, 1.5f, 0}, math::AngleAxis(angle, math::Up) * ray.Direction, 3.9f,
                               LayerMask::Bit(6), hits);
            benchmark::DoNotOptimize(hits.data());
        }
    }
}
BENCHMARK(BM_StrikeFan19Rays);

// A bullet's frame: a sphere of radius 0.3 swept 3 units.
static void BM_SweepSphereBullet(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    BuildMap(w);
    Physics& physics = Physics::Of(w);
    const auto rays = Rays(256);
    RaycastHit hit;
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ & 255];
        benchmark::DoNotOptimize(
            physics.SweepSphere(ray.Origin, ray.Origin + ray.Direction * 3.f, 0.3f, LayerMask::Everything, hit));
    }
}
BENCHMARK(BM_SweepSphereBullet);

// A whole frame with 30 trigger spheres circling among the 300 boxes (sync, pairs, events).
static void BM_FrameTriggers30Among300Boxes(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    BuildMap(w);
    AddSensors(w, true);
    for (int i = 0; i < 120; ++i) w.Step(kFrame);
    for (auto _ : state) w.Step(kFrame);
    state.counters["pairs"] = Physics::Of(w).Stats().TriggerPairs;
}
BENCHMARK(BM_FrameTriggers30Among300Boxes);

// The same frame without the sensors' colliders: what the frame costs outside physics.
static void BM_FrameMoversWithoutSensors(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    BuildMap(w);
    AddSensors(w, false);
    for (int i = 0; i < 120; ++i) w.Step(kFrame);
    for (auto _ : state) w.Step(kFrame);
}
BENCHMARK(BM_FrameMoversWithoutSensors);

// One walking Move of a character controller among the boxes.
static void BM_ControllerMove(benchmark::State& state) {
    Log::SetConsole(false);
    World w;
    BuildMap(w);
    GameObject* player = w.CreateGameObject("player");
    player->transform.SetPosition({0, 0.1f, 0});
    auto* controller = player->AddComponent<CharacterController>();
    Random r(3);
    float yaw = 0;
    for (auto _ : state) {
        const auto flags = controller->Move(math::AngleAxis(yaw, math::Up) * Vector3{0, -0.05f, 0.1f});
        if (Any(flags, CollisionFlags::Sides)) yaw = r.Range(0.f, 360.f);  // bounce off walls
        if (glm::length(player->transform.Position()) > kArea / 2) player->transform.SetPosition({0, 0.1f, 0});
    }
}
BENCHMARK(BM_ControllerMove);
