// Where a GL frame of the model gallery and of the sandbox goes, pass by pass, offscreen at
// 1280 x 720 on the software rasteriser (LP_NUM_THREADS=2 as the tests set it): each pass is
// finished before the next starts, so the sum is a little more than a frame drawn in one go.
// Counters: milliseconds of clear, opaque, sky, blended and 2D overlay; the CPU time of the whole
// process a frame (the rasteriser's threads included: steadier than wall time on a busy machine);
// draw calls; the scene program variants used.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "app/ModelGallery.h"
#include "app/Sandbox.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

using namespace hideout;

namespace {

// User and system CPU seconds of every thread of this process.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

constexpr double kStep = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;

void Passes(benchmark::State& state, void (*build)(World&)) {
    Log::SetEnabled(false);
    std::string error;
    auto window = Window::CreateOffscreen(kWidth, kHeight, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        World w;
        w.Service<Screen>().SetSize(kWidth, kHeight);
        w.Service<RenderSystem>().SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{kWidth, kHeight}));
        build(w);
        auto& rs = w.Service<RenderSystem>();
        auto gl = GlRenderer::Create(*window);
        GlRenderer* renderer = gl.get();
        rs.SetRenderer(std::move(gl));
        w.Step(kStep);
        renderer->SetPassTiming(true);
        GlPassTimes sum;
        const double cpuBefore = ProcessCpuSeconds();
        for (auto _ : state) {
            w.Step(kStep);  // the frame, drawn once
            const GlPassTimes& t = renderer->PassTimes();
            sum.Clear += t.Clear;
            sum.Opaque += t.Opaque;
            sum.Sky += t.Sky;
            sum.Blended += t.Blended;
            sum.Overlay += t.Overlay;
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / n;
        state.counters["clear_ms"] = sum.Clear / n;
        state.counters["opaque_ms"] = sum.Opaque / n;
        state.counters["sky_ms"] = sum.Sky / n;
        state.counters["blended_ms"] = sum.Blended / n;
        state.counters["overlay_ms"] = sum.Overlay / n;
        state.counters["draw_calls"] = rs.Stats().DrawCalls;
        state.counters["triangles"] = rs.Stats().Triangles;
        state.counters["variants"] = renderer->SceneVariantsCompiled();
        rs.SetRenderer(nullptr);
    }
}

void BuildGallery(World& w) {
    w.CreateGameObject("GameData")->AddComponent<StaticDataManagerZuro>();
    ModelGallery* gallery = ModelGallery::Build(w);
    while (!gallery->IsReady()) w.Step(kStep);
    gallery->SetAutoPages(false);
    for (int i = 0; i < 300; ++i) w.Step(kStep);  // into the rounds: runs, afterimages, fades
}

void BuildSandbox(World& w) {
    Sandbox::Build(w);
    for (int i = 0; i < 120; ++i) w.Step(kStep);  // loaded, the bots under way
}

}  // namespace

static void BM_GalleryPassesGl(benchmark::State& state) { Passes(state, BuildGallery); }
BENCHMARK(BM_GalleryPassesGl)->Unit(benchmark::kMillisecond)->Iterations(120);

static void BM_SandboxPassesGl(benchmark::State& state) { Passes(state, BuildSandbox); }
BENCHMARK(BM_SandboxPassesGl)->Unit(benchmark::kMillisecond)->Iterations(120);
