// The object pool and the models: taking and returning pooled objects, animating a crowd of
// dressed characters, and the model gallery's frame (CPU side with the null backend, and a GL
// frame offscreen).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/ModelGallery.h"
#include "data/CatalogueJson.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

using namespace hideout;

namespace {

constexpr double kStep = 1.0 / 60.0;

PoolManagerZuro& MakePool(World& w, std::vector<PoolObjectSetting> settings) {
    GameObject* go = w.CreateGameObject("Pools");
    go->SetActive(false);
    auto* manager = go->AddComponent<PoolManagerZuro>(std::move(settings));
    go->SetActive(true);
    while (!manager->IsSetupDone()) w.Step(kStep);
    return *manager;
}

PoolObjectSetting Setting(World& w, const char* prefab, int initNum) {
    PoolObjectSetting s;
    s.Prefab = PrefabRegistry::Of(w).Template(prefab)->GetComponent<PoolableObjectControllerZuro>();
    s.InitNum = initNum;
    return s;
}

SkinDatabaseZuro Skins(World& w) {
    std::string error;
    std::vector<std::string> errors;
    auto doc = ParseJson(*w.GetResources().LoadText("data/SkinDatabase"), error);
    return *ReadSkinDatabase(*doc, "SkinDatabase.json", errors);
}

// Fifty dressed characters of the three body styles (skins 0 to 25 in turn), on a grid.
std::vector<PlayerModelControllerZuro*> Crowd(World& w, PoolManagerZuro& pool, const SkinDatabaseZuro& skins) {
    std::vector<PlayerModelControllerZuro*> out;
    for (int i = 0; i < 50; ++i) {
        const SkinDataZuro& skin = skins.Data[static_cast<size_t>(i % 26)];
        auto* m = pool.GetPoolObject<PlayerModelControllerZuro>(skin.PoolObjectId);
        ModelDresser::Dress(*m, skin, MaterialTable::Of(w));
        m->GetTransform().SetPosition({static_cast<float>(i % 10) * 3.f, 0.f, static_cast<float>(i / 10) * 3.f});
        if (i % 2 == 0) m->SetAnimation(0, AnimationState::Run);
        out.push_back(m);
    }
    return out;
}

}  // namespace

// A thousand simple objects taken from one pool (first free, a linear scan) and returned.
static void BM_TakeAndReturn1000(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    PoolManagerZuro& pool = MakePool(w, {Setting(w, "Spare", 1000)});
    std::vector<PoolableObjectControllerZuro*> taken(1000);
    for (auto _ : state) {
        for (auto& t : taken) t = pool.GetPoolObject(0);
        for (auto* t : taken) t->TurnOffObject();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TakeAndReturn1000)->Unit(benchmark::kMillisecond);

// Character models taken, dressed with a skin and returned (the start of a match).
static void BM_TakeDressReturnCharacters(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    const SkinDatabaseZuro skins = Skins(w);
    const int n = static_cast<int>(state.range(0));
    PoolManagerZuro& pool = MakePool(w, {{}, {}, {}, Setting(w, "CharacterBean", n)});
    std::vector<PlayerModelControllerZuro*> taken(static_cast<size_t>(n));
    for (auto _ : state) {
        for (auto& t : taken) {
            t = pool.GetPoolObject<PlayerModelControllerZuro>(3);
            ModelDresser::Dress(*t, skins.Data[9], MaterialTable::Of(w));
        }
        for (auto* t : taken) t->TurnOffObject();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TakeDressReturnCharacters)->Arg(100)->Unit(benchmark::kMillisecond);

// The Animation phase of fifty dressed characters, half running, a strike every few frames.
static void BM_Animate50DressedCharacters(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    PoolManagerZuro& pool = MakePool(w, {{},
                                         {},
                                         Setting(w, "CharacterBlocky", 20),
                                         Setting(w, "CharacterBean", 20),
                                         Setting(w, "CharacterCritter", 20)});
    auto crowd = Crowd(w, pool, Skins(w));
    auto& system = w.Service<AnimationSystem>();
    w.Step(kStep);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 4 == 0) crowd[static_cast<size_t>(frame / 4) % crowd.size()]->ExtraSetup(3, {});
        system.Step();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Animate50DressedCharacters)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same crowd: animation, the attack fades, culling and batching.
static void BM_Frame50Characters(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    PoolManagerZuro& pool = MakePool(w, {{},
                                         {},
                                         Setting(w, "CharacterBlocky", 20),
                                         Setting(w, "CharacterBean", 20),
                                         Setting(w, "CharacterCritter", 20)});
    auto crowd = Crowd(w, pool, Skins(w));
    GameObject* cam = w.CreateGameObject("Camera");
    cam->AddComponent<Camera>();
    cam->transform.SetPosition({13.5f, 12.f, -14.f});
    cam->transform.LookAt({13.5f, 1.f, 6.f});
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 4 == 0) crowd[static_cast<size_t>(frame / 4) % crowd.size()]->ExtraSetup(3, {});
        w.Step(kStep);
    }
    state.counters["batches"] = static_cast<double>(w.Service<RenderSystem>().Stats().DrawCalls);
}
BENCHMARK(BM_Frame50Characters)->Unit(benchmark::kMicrosecond);

namespace {

// The gallery ready to draw, its first page in view.
void BuildGallery(World& w, int width, int height) {
    w.Service<Screen>().SetSize(width, height);
    w.Service<RenderSystem>().SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{width, height}));
    w.CreateGameObject("GameData")->AddComponent<StaticDataManagerZuro>();
    ModelGallery* gallery = ModelGallery::Build(w);
    while (!gallery->IsReady()) w.Step(kStep);
    gallery->SetAutoPages(false);
    for (int i = 0; i < 300; ++i) w.Step(kStep);  // into the rounds: runs, afterimages, fades
}

}  // namespace

// The gallery's whole frame with the null backend: 64 models going round their states, their
// afterimages and labels, culled, sorted and batched (about 12 of them in view).
static void BM_GalleryFrameNull(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    BuildGallery(w, 1280, 720);
    for (auto _ : state) w.Step(kStep);
    const RenderStats& stats = w.Service<RenderSystem>().Stats();
    state.counters["drawn"] = stats.DrawnObjects;
    state.counters["draw_calls"] = stats.DrawCalls;
}
BENCHMARK(BM_GalleryFrameNull)->Unit(benchmark::kMillisecond);

// Only the gallery's render pass (queue and batches), the same frame drawn again.
static void BM_GalleryRenderNull(benchmark::State& state) {
    Log::SetEnabled(false);
    World w;
    BuildGallery(w, 1280, 720);
    auto& rs = w.Service<RenderSystem>();
    for (auto _ : state) rs.RenderFrame();
}
BENCHMARK(BM_GalleryRenderNull)->Unit(benchmark::kMillisecond);

// A GL frame of the gallery offscreen at 1280 x 720, read back (the software rasteriser here).
static void BM_GalleryFrameGl(benchmark::State& state) {
    Log::SetEnabled(false);
    std::string error;
    auto window = Window::CreateOffscreen(1280, 720, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        World w;
        BuildGallery(w, 1280, 720);
        auto& rs = w.Service<RenderSystem>();
        rs.SetRenderer(GlRenderer::Create(*window));
        w.Step(kStep);
        Image img;
        for (auto _ : state) rs.RenderToImage(img);
        state.counters["draw_calls"] = rs.Stats().DrawCalls;
        state.counters["drawn"] = rs.Stats().DrawnObjects;
    }
}
BENCHMARK(BM_GalleryFrameGl)->Unit(benchmark::kMillisecond)->Iterations(20);
