// Every screen of the game in its sample state (the pictures of `hideout --screens`), in portrait
// and in landscape: each shown button is a touch target of at least 96 x 96 units inside the
// screen, each shown label fits its box at its own size (a player's larger text size grows a label
// only as far as its box allows, never below that size: the pictures at 150 % check the drawing),
// and nothing writes an error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/storage/TempDir.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/GameScreens.h"
#include "ui/ScreenSampleStage.h"

using namespace hideout;

namespace {

// In canvas units, compared with a button's shorter side, so a 200 x 90 button fails on its
// height.
constexpr float MinTarget = 96.f;
// Absorbs rounding in edge positions and measured text. The target size gets no slack: a button
// 95.9 high still fails.
constexpr float Slack = 1.f;  // units

struct Case {
    ScreenSample Sample;
    int Width, Height;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.Sample.Name << " " << c.Width << "x" << c.Height; }

// Runs while googletest builds the parameter list, before the test bodies, so the controllers are
// registered here and not in the test.
std::vector<Case> Cases() {
    std::vector<Case> out;
    GameScreens::RegisterControllers();
    // Each sample gives two cases, portrait first, so 10 samples make 20 tests. The case holds its
    // own copy of the sample.
    for (const ScreenSample& s : GameScreens::Samples())
        for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) out.push_back({s, w, h});
    return out;
}

class ScreenLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLayout, TargetsAreLargeAndTextsFit) {
    const Case& c = GetParam();
    test::TempDir dir;
    // Declared before the world so that errors from building, loading and sample setup count too,
    // not just those of the last frame.
    LogCapture log;
    World world(WorldOptions{7});
    world.GetResources().SetRoot(HIDEOUT_TEST_ASSETS);
    world.Service<Screen>().SetSize(c.Width, c.Height);
    world.Service<Device>();
    world.Service<InputSystem>();
    world.Service<RenderSystem>();
    ASSERT_TRUE(world.Service<PlayerPrefs>().Open(dir.Path()));
    world.CreateGameObject("Services")->AddComponent<SoundManager>();
    auto* canvas = world.CreateGameObject("Canvas")->AddComponent<CanvasManager>(true);
    GameObject* data = world.CreateGameObject("GameData");
    // Held inactive until both managers are attached, so that activating the object starts them
    // with both in place.
    data->SetActive(false);
    data->AddComponent<StaticDataManagerZuro>();
    auto* store = data->AddComponent<DynamicDataManagerZuro>();
    data->SetActive(true);
    // Loading gets at most 120 frames, 2 s of game time, and the assertion below stops the case
    // before a sample is staged over missing data.
    for (int i = 0; i < 120 && !store->IsDataLoaded; ++i) world.Step(1.0 / 60);
    ASSERT_TRUE(store->IsDataLoaded);
    ScreenSampleStage stage(world, *canvas, *store);
    c.Sample.Setup(stage);
    world.Step(1.0 / 60);

    const UIRect screen{0, 0, static_cast<float>(c.Width), static_cast<float>(c.Height)};
    int buttons = 0;
    for (BaseUIMenu* s : canvas->VisibleScreens()) {
        for (UIButton* b : s->GetGameObject().GetComponentsInChildren<UIButton>()) {
            auto* rt = b->GetComponent<RectTransform>();
            const UIRect r = rt->WorldRect();
            // Hidden or collapsed buttons can't be pressed, so they are neither measured nor
            // counted.
            if (!b->GetGameObject().ActiveInHierarchy() || r.Width <= 0 || r.Height <= 0) continue;
            ++buttons;
            const std::string path = UISystem::PathOf(b->GetGameObject());
            const Vector2 size = rt->RectSize();
            EXPECT_GE(std::min(size.x, size.y), MinTarget) << path;
            // In portrait the right edge may reach 721: x 600 with width 121 passes, width 122
            // fails.
            EXPECT_TRUE(r.X >= -Slack && r.Y >= -Slack && r.X + r.Width <= screen.Width + Slack &&
                        r.Y + r.Height <= screen.Height + Slack)
                << path << " is off the screen: " << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height;
        }
        for (UIText* t : s->GetGameObject().GetComponentsInChildren<UIText>()) {
            if (!t->GetGameObject().ActiveInHierarchy() || t->Text.empty()) continue;
            const Vector2 box = t->GetComponent<RectTransform>()->RectSize();
            // A wrapping label is measured at its box's width, so extra text shows up as height;
            // any other gets practically unlimited width, so its full line length is compared with
            // the box.
            const Vector2 need = t->PreferredSize(t->Wrap ? box.x : 1e9f);
            const std::string path = UISystem::PathOf(t->GetGameObject());
            EXPECT_LE(need.x, box.x + Slack) << path << " \"" << t->Text << "\" is too wide";
            EXPECT_LE(need.y, box.y + Slack) << path << " \"" << t->Text << "\" is too tall";
        }
    }
    // Without this, a sample that opened no screen would pass, as the loops above would check
    // nothing.
    EXPECT_GT(buttons, 0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Samples, ScreenLayout, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return info.param.Sample.Name + "_" + (info.param.Width > info.param.Height ? "landscape" : "portrait");
});

}  // namespace
