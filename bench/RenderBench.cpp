// CPU side of a rendered frame on the null backend (culling, batching, effects, labels), and
// one GL frame offscreen when a context can be had.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/anim/Rig.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBaker.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/render/WorldText.h"

using namespace hideout;

namespace {

constexpr double kStep = 1.0 / 60.0;

// A map's worth of props: four meshes, a dozen colours, spread over a 60 x 60 m square in front
// of a follow camera (about a third of them in view).
void BuildScene(World& w, int props) {
    GameObject* cam = w.CreateGameObject("camera");
    cam->transform.SetPosition({0, 10, -14});
    cam->transform.SetEulerAngles({38, 0, 0});
    cam->AddComponent<Camera>()->FarClip = 120.f;
    w.CreateGameObject("sun")->AddComponent<Light>(Color::White(), 0.9f)->GetTransform().SetEulerAngles({50, 30, 0});
    const std::shared_ptr<Mesh> meshes[] = {MeshBuilder::Cone(0.8f, 2.f, 12), MeshBuilder::Box({1.5f, 1.f, 1.5f}),
                                            MeshBuilder::Sphere(0.6f, 12, 8), MeshBuilder::Cylinder(0.5f, 1.5f, 12)};
    auto shared = Material::Create(Color::White());
    for (int i = 0; i < props; ++i) {
        GameObject* g = w.CreateGameObject("prop");
        const float x = static_cast<float>((i * 37) % 600) * 0.1f - 30.f;
        const float z = static_cast<float>((i * 91) % 600) * 0.1f - 5.f;
        g->transform.SetPosition({x, 0.5f, z});
        auto* r = g->AddComponent<MeshRenderer>(meshes[i % 4], shared);
        r->GetMaterial().BaseColor = Color::Hex(0x406080u + static_cast<uint32_t>(i % 12) * 0x0F0A05u);
    }
}

}  // namespace

// RenderFrame alone: culling, sorting and batching the props, handing the frame to the backend.
static void BM_RenderFrameProps(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    BuildScene(w, static_cast<int>(state.range(0)));
    auto& rs = w.Service<RenderSystem>();
    w.Step(kStep);
    for (auto _ : state) rs.RenderFrame();
    state.counters["drawn"] = rs.Stats().DrawnObjects;
    state.counters["batches"] = static_cast<double>(rs.Queue().Batches().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderFrameProps)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Fifty characters of six parts each, three levels deep: world matrices walk their parents.
static void BM_RenderFrameCharacters50(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    BuildScene(w, 0);
    for (int i = 0; i < 50; ++i) {
        RigLook look;
        look.Style = i % 3 == 0 ? "Stout" : "Humanoid";
        look.WithWeapon = i % 2 == 0;
        Rig::Build(w, look)->transform.SetPosition({static_cast<float>(i % 10) * 3.f - 15.f, 0, (i / 10) * 4.f});
    }
    auto& rs = w.Service<RenderSystem>();
    w.Step(kStep);
    for (auto _ : state) rs.RenderFrame();
    state.counters["drawn"] = rs.Stats().DrawnObjects;
    state.counters["batches"] = static_cast<double>(rs.Queue().Batches().size());
}
BENCHMARK(BM_RenderFrameCharacters50)->Unit(benchmark::kMicrosecond);

// A busy moment: ten effects going off at once (about 400 particles) simulated and queued, plus
// ten name labels over heads.
static void BM_EffectsAndLabels(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    BuildScene(w, 0);
    GameObject* (*const makers[])(World&) = {&ParticlePresets::Spawn, &ParticlePresets::PickUp,
                                             &ParticlePresets::Strike, &ParticlePresets::ChangeForm,
                                             &ParticlePresets::Confetti};
    std::vector<GameObject*> templates;
    for (auto* make : makers) templates.push_back(make(w));
    std::vector<GameObject*> effects;
    for (int i = 0; i < 10; ++i) {
        effects.push_back(w.Instantiate(*templates[static_cast<size_t>(i) % templates.size()],
                                        {static_cast<float>(i) * 2.f - 10.f, 0, 5}, math::Identity));
        GameObject* name = w.CreateGameObject("name");
        name->transform.SetPosition({static_cast<float>(i) * 2.f - 10.f, 3, 8});
        name->AddComponent<WorldText>("Player " + std::to_string(i))->Background = true;
    }
    for (int i = 0; i < 6; ++i) w.Step(kStep);  // every effect in full flow
    int frame = 0;
    for (auto _ : state) {
        w.Step(kStep);
        // Restart them every half second so the count stays about the same.
        if (++frame % 30 == 0)
            for (GameObject* fx : effects) {
                fx->SetActive(false);
                fx->SetActive(true);
            }
    }
    int particles = 0;
    for (GameObject* fx : effects)
        for (auto* ps : fx->GetComponentsInChildren<ParticleSystem>()) particles += ps->ParticleCount();
    state.counters["particles"] = particles;
    state.counters["batches"] = static_cast<double>(w.Service<RenderSystem>().Queue().Batches().size());
}
BENCHMARK(BM_EffectsAndLabels)->Unit(benchmark::kMicrosecond);

// One afterimage: a character's pose baked into a reused mesh.
static void BM_BakeCharacterPose(benchmark::State& state) {
    World w;
    RigLook look;
    look.WithWeapon = true;
    GameObject* model = Rig::Build(w, look);
    Mesh out;
    MeshBaker baker;
    baker.Bake(model->transform, out);
    for (auto _ : state) benchmark::DoNotOptimize(baker.Bake(model->transform, out));
    state.counters["vertices"] = static_cast<double>(out.VertexCount());
}
BENCHMARK(BM_BakeCharacterPose)->Unit(benchmark::kMicrosecond);

// A whole GL frame offscreen (720 x 1280, the software rasteriser here), read back so the time
// includes the GPU work. Skipped without a context.
static void BM_GlFrameProps(benchmark::State& state) {
    Log::SetEnabled(false);
    std::string error;
    auto window = Window::CreateOffscreen(720, 1280, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        World w;
        BuildScene(w, static_cast<int>(state.range(0)));
        auto& rs = w.Service<RenderSystem>();
        rs.SetRenderer(GlRenderer::Create(*window));
        w.Step(kStep);
        Image img;
        for (auto _ : state) rs.RenderToImage(img);
        state.counters["drawn"] = rs.Stats().DrawnObjects;
        state.counters["draw_calls"] = rs.Stats().DrawCalls;
    }
}
BENCHMARK(BM_GlFrameProps)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(20);

namespace {
// Resident memory of this process in MiB (Linux /proc).
double ResidentMib() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                     : 0;
}
}  // namespace

// Window frames (draw, swap) when SDL's offscreen video driver stands in for a display, as a
// window run does with SDL_VIDEODRIVER=offscreen: the time of a frame and how much resident memory
// the frames added (unfinished frames once piled up by the gigabyte). Run with
// SDL_VIDEODRIVER=offscreen; skipped under any other driver.
static void BM_WindowFramesOnTheOffscreenDriver(benchmark::State& state) {
    Log::SetEnabled(false);
    WindowOptions o;
    o.Width = 1280;
    o.Height = 720;
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window || !window->PresentsNothing()) {
        state.SkipWithError(window ? "not on SDL's offscreen driver" : ("no GL context: " + error).c_str());
        return;
    }
    window->SetTargetFps(0);  // as fast as it goes: the frame's own cost
    {
        World w;
        BuildScene(w, 1000);
        auto& rs = w.Service<RenderSystem>();
        rs.SetRenderer(GlRenderer::Create(*window));
        w.Step(kStep);
        const double before = ResidentMib();
        for (auto _ : state) {
            w.Step(kStep);
            window->Swap();
        }
        state.counters["rss_growth_MiB"] = ResidentMib() - before;
        rs.SetRenderer(nullptr);
    }
}
BENCHMARK(BM_WindowFramesOnTheOffscreenDriver)->Unit(benchmark::kMillisecond)->Iterations(600);
