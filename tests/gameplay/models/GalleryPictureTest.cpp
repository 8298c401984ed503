// The model gallery's picture, as the GL backend draws it offscreen and as the CPU backend draws
// it: the mean colour of named regions of a fixed frame (seeded world, fixed steps) against the
// values the picture had before the renderer was made faster. A change of shading, blending,
// sky or text that a player would see moves a region out of its tolerance.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ModelsFixture.h"
#include "app/ModelGallery.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/device/Screen.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SoftRenderer.h"
#include "platform/render/Window.h"

namespace hideout::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Region {
    const char* Name;
    int X, Y, W, H;  // pixels of the 640 x 360 picture, top-left origin
    int R, G, B;     // mean colour
};

// Measured on the picture of the renderer before it was split into variants (light per pixel,
// sky first as one triangle); the faster one must stay within a few levels of it.
const Region kRegions[] = {
    {"title bar", 20, 2, 100, 18, 76, 73, 126},
    {"sky, top", 40, 32, 560, 12, 175, 149, 234},
    {"sky, lower left", 10, 100, 100, 16, 210, 166, 225},
    {"sky, lower right", 590, 120, 45, 14, 219, 171, 223},
    {"stage top, front", 330, 262, 280, 24, 186, 238, 217},
    {"stage front face", 340, 295, 280, 5, 144, 183, 166},
    {"floor under the stage", 340, 310, 280, 18, 251, 220, 233},
    {"a stand", 158, 158, 10, 6, 245, 245, 246},
    {"a label panel with its text", 32, 238, 44, 14, 109, 111, 126},
    {"Classic Red's body", 145, 190, 18, 20, 215, 141, 139},
    {"the jelly blob", 512, 212, 30, 12, 125, 213, 90},
};

constexpr int kTolerance = 6;

class GalleryPicture : public ModelsFixture {
protected:
    void SetUp() override {
        window = Window::CreateOffscreen(kWidth, kHeight, &windowError);
        ASSERT_NE(window, nullptr) << "no OpenGL context (is SDL_VIDEODRIVER=offscreen set?): " << windowError;
        world.Service<Screen>().SetSize(kWidth, kHeight);
        world.Service<RenderSystem>().SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{kWidth, kHeight}));
        world.CreateGameObject("GameData")->AddComponent<StaticDataManagerZuro>();
        gallery = ModelGallery::Build(world);
        for (int i = 0; i < 120 && !gallery->IsReady(); ++i) Frames(1);
        ASSERT_TRUE(gallery->IsReady());
        gallery->SetAutoPages(false);
        Seconds(4.0);  // the camera settled on the first page, the models going round their states
    }
    void TearDown() override {
        world.Service<RenderSystem>().SetRenderer(nullptr);
        window.reset();
    }

    static void Mean(const Image& img, const Region& r, int& red, int& green, int& blue) {
        long sum[3] = {0, 0, 0};
        for (int y = r.Y; y < r.Y + r.H; ++y)
            for (int x = r.X; x < r.X + r.W; ++x) {
                const Rgba8 p = img.GetPixel(x, y);
                sum[0] += p.R, sum[1] += p.G, sum[2] += p.B;
            }
        const long n = static_cast<long>(r.W) * r.H;
        red = static_cast<int>(sum[0] / n), green = static_cast<int>(sum[1] / n), blue = static_cast<int>(sum[2] / n);
    }

    void ExpectRegions(const Image& img, const char* backend) {
        SCOPED_TRACE(backend);
        ASSERT_EQ(img.Width(), kWidth);
        for (const Region& r : kRegions) {
            int red = 0, green = 0, blue = 0;
            Mean(img, r, red, green, blue);
            if (std::getenv("HIDEOUT_PRINT_REGIONS"))
                std::printf("%s %s: %d, %d, %d\n", backend, r.Name, red, green, blue);
            EXPECT_NEAR(red, r.R, kTolerance) << r.Name;
            EXPECT_NEAR(green, r.G, kTolerance) << r.Name;
            EXPECT_NEAR(blue, r.B, kTolerance) << r.Name;
        }
    }

    std::unique_ptr<Window> window;
    std::string windowError;
    ModelGallery* gallery = nullptr;
};

TEST_F(GalleryPicture, RegionsKeepTheirColoursOnTheGlAndTheCpuBackend) {
    auto& rs = world.Service<RenderSystem>();
    rs.SetRenderer(GlRenderer::Create(*window));
    Image gl;
    ASSERT_TRUE(rs.RenderToImage(gl));
    ExpectRegions(gl, "GL");
    rs.SetRenderer(std::make_unique<SoftRenderer>(glm::ivec2{kWidth, kHeight}));
    Image cpu;
    ASSERT_TRUE(rs.RenderToImage(cpu));
    ExpectRegions(cpu, "CPU");
    if (const char* dir = std::getenv("HIDEOUT_PRINT_REGIONS")) {
        gl.SavePng(std::string(dir) + "/gallery-gl.png");
        cpu.SavePng(std::string(dir) + "/gallery-cpu.png");
    }
}

}  // namespace
}  // namespace hideout::test
