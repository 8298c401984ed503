#pragma once
// Scene and pixel helpers shared by the render tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/FontLocator.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace hideout::test {

inline Camera* AddCamera(World& w, const Vector3& position, const Vector3& euler = Vector3{0}) {
    GameObject* go = w.CreateGameObject("camera");
    go->transform.SetPosition(position);
    go->transform.SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

inline MeshRenderer* AddProp(World& w, std::shared_ptr<Mesh> mesh, const Color& color, const Vector3& position,
                             bool lit = false) {
    GameObject* go = w.CreateGameObject("prop");
    go->transform.SetPosition(position);
    return go->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color, lit));
}

// The default font chain with a small glyph atlas (`pages` pages of `pageSize` squared), for a test
// to fill it up; null when no font is installed.
inline std::shared_ptr<Font> SmallAtlasFont(int pageSize, int pages) {
    const auto chain = FontLocator::DefaultChain();
    return chain.empty() ? nullptr : Font::Load(chain, pageSize, pages);
}

inline Rgba8 ToRgba8(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Every channel (alpha too) within `tolerance` of the expected value.
inline ::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); };
    if (d(actual.R, expected.R) <= tolerance && d(actual.G, expected.G) <= tolerance &&
        d(actual.B, expected.B) <= tolerance && d(actual.A, expected.A) <= tolerance)
        return ::testing::AssertionSuccess();
    auto s = [](Rgba8 c) {
        return "(" + std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) + "," +
               std::to_string(c.A) + ")";
    };
    return ::testing::AssertionFailure() << s(actual) << " is not within " << tolerance << " of " << s(expected);
}

inline bool Reddish(Rgba8 c) { return c.R > 150 && c.G < 80 && c.B < 80; }
inline bool Greenish(Rgba8 c) { return c.G > 120 && c.R < 90 && c.B < 90; }

struct PixelRegion {
    int Count = 0;
    int MinX = 1 << 30, MinY = 1 << 30, MaxX = -1, MaxY = -1;
    double SumX = 0, SumY = 0;
    Vector2 Centroid() const {
        return Count ? Vector2{static_cast<float>(SumX / Count), static_cast<float>(SumY / Count)} : Vector2{-1};
    }
};

inline PixelRegion FindPixels(const Image& img, const std::function<bool(Rgba8)>& match) {
    PixelRegion r;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (match(img.GetPixel(x, y))) {
                ++r.Count;
                r.MinX = std::min(r.MinX, x), r.MaxX = std::max(r.MaxX, x);
                r.MinY = std::min(r.MinY, y), r.MaxY = std::max(r.MaxY, y);
                r.SumX += x, r.SumY += y;
            }
    return r;
}

// One offscreen GL window for a whole test suite (a context costs tens of milliseconds on the
// software rasteriser), a fresh world with a GL backend for each test. When no context can be
// made, every test of the suite fails with the reason.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    static void SetUpTestSuite() { window = Window::CreateOffscreen(kWidth, kHeight, &windowError); }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no OpenGL context (is SDL_VIDEODRIVER=offscreen set?): " << windowError;
        ASSERT_TRUE(window->Resize(kWidth, kHeight));
        world = std::make_unique<World>();
        auto gl = GlRenderer::Create(*window);
        ASSERT_NE(gl, nullptr);
        Render().SetRenderer(std::move(gl));
    }
    void TearDown() override { world.reset(); }

    RenderSystem& Render() { return world->Service<RenderSystem>(); }
    Image Frame() {
        Image img;
        EXPECT_TRUE(Render().RenderToImage(img));
        return img;
    }

    static inline std::unique_ptr<Window> window;
    static inline std::string windowError;
    std::unique_ptr<World> world;
};

}  // namespace hideout::test
