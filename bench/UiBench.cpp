// Per-frame cost of the user interface: laying out and drawing a screen-sized tree, answering
// where a touch lands, laying out a label that changes every frame, building a screen template, painting the built-in
// icons.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/BuiltinIcons.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteSheetBuilder.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPreferences.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIText.h"

using namespace hideout;

namespace {

constexpr int kRows = 50;  // rows of a list: a panel, an icon, a label, a price each

// A shop-like list: 50 rows of four elements (200 elements) inside a masked viewport; each row
// turned by `rowTurn` degrees (its icon and texts with it).
GameObject* BuildList(World& w, float rowTurn = 0) {
    w.Service<Screen>().SetSize(1080, 1920);
    GameObject* root = w.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<UICanvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* view = w.CreateGameObject("View", &root->transform);
    view->AddComponent<RectTransform>()->Stretch();
    view->AddComponent<RectMask>();
    for (int i = 0; i < kRows; ++i) {
        GameObject* row = w.CreateGameObject("Row", &view->transform);
        auto* rt = row->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SizeDelta = {-40, 100};
        rt->AnchoredPosition = {0, -60.f - 110.f * static_cast<float>(i)};
        if (rowTurn != 0) row->transform.SetLocalEulerAngles({0, 0, rowTurn});
        row->AddComponent<UIImage>()->SetSprite("panel");
        row->GetComponent<UIImage>()->Type = ImageType::Sliced;
        GameObject* icon = w.CreateGameObject("Icon", &row->transform);
        icon->AddComponent<RectTransform>()->SizeDelta = {80, 80};
        icon->AddComponent<UIImage>()->SetSprite("coin");
        for (const char* name : {"Label", "Price"}) {
            GameObject* t = w.CreateGameObject(name, &row->transform);
            t->AddComponent<RectTransform>()->SizeDelta = {300, 60};
            auto* text = t->AddComponent<UIText>();
            text->Text = std::string(name) + " " + std::to_string(i);
            text->FontSize = 32;
        }
    }
    return root;
}

}  // namespace

// Layout and quads of 200 elements (about half of them clipped by the mask), text included.
static void BM_UiDrawList200(benchmark::State& state) {
    World w;
    BuildList(w);
    Canvas2D canvas;
    UISystem& ui = UISystem::Of(w);
    ui.Draw(canvas);  // glyphs rasterised once
    for (auto _ : state) {
        canvas.Clear();
        ui.Draw(canvas);
    }
    state.counters["quads"] = static_cast<double>(canvas.QuadCount());
    state.SetItemsProcessed(state.iterations() * kRows * 4);
}
BENCHMARK(BM_UiDrawList200);

// The same list with every row turned 10 degrees: every shape goes through the polygon path
// (turned, clipped by the mask as a polygon, drawn as a fan).
static void BM_UiDrawTurnedList200(benchmark::State& state) {
    World w;
    BuildList(w, 10.f);
    Canvas2D canvas;
    UISystem& ui = UISystem::Of(w);
    ui.Draw(canvas);
    for (auto _ : state) {
        canvas.Clear();
        ui.Draw(canvas);
    }
    state.counters["quads"] = static_cast<double>(canvas.QuadCount());
    state.SetItemsProcessed(state.iterations() * kRows * 4);
}
BENCHMARK(BM_UiDrawTurnedList200);

// One touch: which of the 200 elements is on top at a point.
static void BM_UiRaycastList200(benchmark::State& state) {
    World w;
    BuildList(w);
    UISystem& ui = UISystem::Of(w);
    float y = 0;
    for (auto _ : state) {
        y = y > 1900 ? 0 : y + 37;
        benchmark::DoNotOptimize(ui.Raycast({540, y}));
    }
}
BENCHMARK(BM_UiRaycastList200);

// A counter label whose text changes every frame: wrapping layout plus glyph quads.
// Argument: the player's text size in percent (100: as laid out; 150: each new text is fitted).
static void BM_UiChangingLabel(benchmark::State& state) {
    World w;
    w.Service<Screen>().SetSize(1080, 1920);
    UIPreferences::Of(w).SetTextScale(static_cast<float>(state.range(0)) / 100.f);
    GameObject* root = w.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<UICanvas>();
    GameObject* t = w.CreateGameObject("Clock", &root->transform);
    t->AddComponent<RectTransform>()->SizeDelta = {600, 200};
    auto* text = t->AddComponent<UIText>();
    text->FontSize = 56;
    Canvas2D canvas;
    UISystem& ui = UISystem::Of(w);
    int n = 0;
    for (auto _ : state) {
        text->Text = "Time left 00:" + std::to_string(10 + n++ % 50) + " and counting";
        canvas.Clear();
        ui.Draw(canvas);
    }
}
BENCHMARK(BM_UiChangingLabel)->Arg(100)->Arg(150);

// Parsing and building the gallery template (about 120 elements): the cost of a screen's first
// opening.
static void BM_UiBuildGalleryTemplate(benchmark::State& state) {
    World w;
    const auto text = w.GetResources().LoadText("ui/UIGallery");
    if (!text) {
        state.SkipWithError("assets/ui/UIGallery.json not found");
        return;
    }
    GameObject* root = w.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<UICanvas>();
    for (auto _ : state) {
        const UITemplate t = UITemplate::Parse(*text, "ui/UIGallery.json");
        GameObject* screen = t.Instantiate(w, &root->transform);
        state.PauseTiming();
        w.Destroy(screen);
        w.Step(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UiBuildGalleryTemplate);

// Painting and packing the built-in icons and panels: what the first sprite atlas of a run costs
// at start-up (before the first frame).
static void BM_UiPaintBuiltinIcons(benchmark::State& state) {
    for (auto _ : state) {
        SpriteSheetBuilder sheet;
        BuiltinIcons::AddTo(sheet);
        benchmark::DoNotOptimize(sheet.Build());
    }
}
BENCHMARK(BM_UiPaintBuiltinIcons)->Unit(benchmark::kMillisecond);
