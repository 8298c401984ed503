// The widget gallery drawn by the GL backend offscreen, portrait and landscape, checked at
// regions taken from its own layout: colours of bars, buttons, fills, the turned needle and the
// clipped wheel, ink in the texts, and no placeholder anywhere (every sprite it names exists).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UIGallery.h"
#include "platform/ui/UISystem.h"

using namespace hideout;

namespace {

struct Rgb {
    int R, G, B;
};

bool Close(Rgba8 p, Rgb c, int tol = 24) {
    return std::abs(p.R - c.R) <= tol && std::abs(p.G - c.G) <= tol && std::abs(p.B - c.B) <= tol;
}

class GalleryRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = Window::CreateOffscreen(360, 640, &windowError); }
    static void TearDownTestSuite() { window.reset(); }

    void Show(int w, int h) {
        ASSERT_NE(window, nullptr) << "no OpenGL context (is SDL_VIDEODRIVER=offscreen set?): " << windowError;
        ASSERT_TRUE(window->Resize(w, h));
        world = std::make_unique<World>();
        world->Service<Screen>().SetSize(w, h);
        auto gl = GlRenderer::Create(*window);
        ASSERT_NE(gl, nullptr);
        world->Service<RenderSystem>().SetRenderer(std::move(gl));
        ASSERT_NE(BuildUiGallery(*world), nullptr);
        world->Step(1.0 / 60);
        world->Step(1.0 / 60);
        ASSERT_TRUE(world->Service<RenderSystem>().RenderToImage(frame));
        height = h;
    }
    void TearDown() override { world.reset(); }

    UIRect RectOf(const std::string& path) {
        GameObject* go = UISystem::Of(*world).FindPath("UIGallery/Safe/Cells/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? UISystem::Of(*world).VisibleRect(*go) : UIRect{};
    }
    // The pixel under a UI point (bottom-left origin).
    Rgba8 At(Vector2 p) const { return frame.GetPixel(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y)); }
    int Count(const UIRect& r, bool (*match)(Rgba8)) const {
        int n = 0;
        for (int y = static_cast<int>(r.Y); y < static_cast<int>(r.YMax()); ++y)
            for (int x = static_cast<int>(r.X); x < static_cast<int>(r.XMax()); ++x)
                n += match(At({static_cast<float>(x), static_cast<float>(y)}));
        return n;
    }

    void CheckCommonRegions() {
        // No magenta checkerboard: every sprite the gallery names exists.
        EXPECT_EQ(Count({0, 0, static_cast<float>(frame.Width()), static_cast<float>(height)},
                        [](Rgba8 p) { return p.R > 230 && p.G < 30 && p.B > 230; }),
                  0);
        const UIRect normal = RectOf("Buttons/Body/Normal");
        EXPECT_TRUE(Close(At({normal.X + normal.Width * 0.1f, normal.Center().y}), {0x43, 0xA0, 0x47}));
        const UIRect bar = RectOf("Fills/Body/BarBack");
        EXPECT_TRUE(Close(At({bar.X + bar.Width * 0.35f, bar.Center().y}), {0xFF, 0x98, 0x00}));
        EXPECT_TRUE(Close(At({bar.X + bar.Width * 0.85f, bar.Center().y}), {0xD5, 0xDB, 0xE5}));
        // The dial is filled 5/8 clockwise from the top: 45 degrees is red, 315 degrees is not.
        const UIRect dial = RectOf("Fills/Body/Dial");
        const float r = std::min(dial.Width, dial.Height) * 0.5f * 0.6f;
        EXPECT_TRUE(Close(At(dial.Center() + Vector2{0.7071f, 0.7071f} * r), {0xE5, 0x39, 0x35}));
        EXPECT_TRUE(Close(At(dial.Center() + Vector2{-0.7071f, 0.7071f} * r), {0xD5, 0xDB, 0xE5}));
        // The needle is turned to point down-left at the sweep's end: its middle is dark, and the
        // point opposite it across the hub shows the red sweep.
        const Vector2 needle = RectOf("Fills/Body/Dial/Needle").Center();
        EXPECT_LT(needle.x, dial.Center().x - 2);
        EXPECT_LT(needle.y, dial.Center().y - 2);
        EXPECT_TRUE(Close(At(needle), {0x2B, 0x3A, 0x55}));
        EXPECT_TRUE(Close(At(dial.Center() * 2.f - needle), {0xE5, 0x39, 0x35}));
        // Texts leave dark ink on the light panel.
        auto ink = [](Rgba8 p) { return p.R < 180 && p.G < 190; };  // darker than the panel
        EXPECT_GT(Count(RectOf("Texts/Body/Wrapped"), ink), 40);
        EXPECT_GT(Count(RectOf("Icons/Body/Symbols"), ink), 20);
        // The wheel is larger than its mask: its colours show inside and never beside it.
        const UIRect mask = RectOf("Icons/Body/Mask");
        auto wheelish = [](Rgba8 p) { return p.R > 200 && p.G < 120 && p.B < 120; };  // its red slices
        EXPECT_GT(Count(mask, wheelish), 10);
        const UIRect beside{mask.XMax() + 1, mask.Y, RectOf("Icons/Body/Slice").X - mask.XMax() - 2, mask.Height};
        ASSERT_GT(beside.Width, 1.f);
        EXPECT_EQ(Count(beside, wheelish), 0);
    }

    static inline std::unique_ptr<Window> window;
    static inline std::string windowError;
    std::unique_ptr<World> world;
    Image frame;
    int height = 0;
};

TEST_F(GalleryRender, PortraitShowsEveryWidgetInTwoColumns) {
    Show(360, 640);
    if (HasFatalFailure()) return;
    const UIRect buttons = RectOf("Buttons"), fills = RectOf("Fills"), texts = RectOf("Texts");
    EXPECT_LT(buttons.XMax(), fills.X + 1);  // side by side
    EXPECT_LT(texts.YMax(), buttons.Y + 1);  // next row below
    EXPECT_NEAR(texts.X, buttons.X, 0.5f);
    CheckCommonRegions();
}

TEST_F(GalleryRender, LandscapeShowsEveryWidgetInThreeColumns) {
    Show(640, 360);
    if (HasFatalFailure()) return;
    const char* cells[] = {"Buttons", "Fills", "Texts", "Scroll", "Input", "Icons"};
    for (int i = 0; i < 6; ++i) {
        const UIRect a = RectOf(cells[i]);
        EXPECT_GE(a.X, 0.f);
        EXPECT_LE(a.XMax(), 640.f);
        for (int j = i + 1; j < 6; ++j) EXPECT_TRUE(a.Intersect(RectOf(cells[j])).Empty()) << cells[i] << cells[j];
    }
    EXPECT_LT(RectOf("Fills").XMax(), RectOf("Texts").X + 1);  // three in the first row
    CheckCommonRegions();
}

}  // namespace
