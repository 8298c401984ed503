// The CPU backend draws what the GL backend draws: each scene of the table is rendered by both
// (GL on Mesa's software rasteriser, offscreen) and the pictures are compared pixel by pixel.
// Edges may land a pixel apart and colours a level or two apart; anything more is a fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "RenderTestUtil.h"
#include "platform/render/Billboard.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SoftRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldText.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Two measures are kept because each misses what the other sees: a few badly wrong pixels hardly
// move Mean, and a slight shift of the whole picture never reaches Far.
struct Difference {
    double Mean = 0;  // levels, over every channel of every pixel
    int Far = 0;      // pixels with a channel more than 24 levels apart
    int Pixels = 0;
};

// Both pictures must have the same size, since the loops follow `a` alone, and they must not be
// empty, since the sum is divided by the pixel count. Alpha is left out of the comparison.
Difference Compare(const Image& a, const Image& b) {
    Difference d;
    d.Pixels = a.Width() * a.Height();
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba8 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const int dr = std::abs(p.R - q.R), dg = std::abs(p.G - q.G), db = std::abs(p.B - q.B);
            sum += dr + dg + db;
            // A pixel counts once however many of its channels are off, and a difference of
            // exactly 24 does not count. For (10, 10, 10) against (40, 12, 10) the sum grows by 32
            // and Far by one.
            if (std::max({dr, dg, db}) > 24) ++d.Far;
        }
    d.Mean = sum / (3.0 * d.Pixels);
    return d;
}

void Sky(World& w) {
    RenderSettings& s = w.Service<RenderSystem>().Settings();
    s.Sky = SkyMode::ThreeColorGradient;
    s.HorizonHeight = 0.4f;
}

void Sun(World& w) {
    GameObject* sun = w.CreateGameObject("sun");
    sun->AddComponent<Light>(Color::Hex(0xFFF4E0), 0.9f);
    sun->transform.SetEulerAngles({50.f, -30.f, 0.f});
}

// Builds a board with squares of one texel whose later channels are darkened by column, so that
// neither a mirrored picture nor swapped channels would look the same. Channel 0 is plain 230 or
// 40. At x=1, y=0, channel 2 holds 230 - 60 = 170; at x=2, y=0, channel 1 gives 40 - 60 = -20,
// which the cast wraps to 236.
std::shared_ptr<Texture> Checker(int n, TextureFormat format, bool linear) {
    auto t = std::make_shared<Texture>(n, n, format);
    const int bpp = t->BytesPerPixel();
    // Rows are packed without padding, and the pixel size comes from the texture itself, so the
    // buffer follows the format that was asked for.
    std::vector<uint8_t> px(static_cast<size_t>(n * n * bpp));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (int c = 0; c < bpp; ++c)
                px[static_cast<size_t>((y * n + x) * bpp + c)] =
                    static_cast<uint8_t>(((x + y) % 2 ? 230 : 40) - c * 30 * (x % 3));
    t->Write(0, 0, n, n, px.data());
    t->SetLinear(linear);
    return t;
}

// Build is run twice on the same world by the test, so a builder has to work again over what its
// first run left behind.
struct Scene {
    const char* Name;
    std::function<void(World&)> Build;
};

const Scene kScenes[] = {
    {"lit shapes on a ground under a three-colour sky",
     [](World& w) {
         Sky(w);
         Sun(w);
         AddCamera(w, {0, 3, -8}, {18, 0, 0});
         AddProp(w, MeshBuilder::Box({12, 0.4f, 12}), Color::Hex(0x9ED9C2), {0, -0.2f, 0}, true);
         AddProp(w, MeshBuilder::Sphere(0.8f, 20, 12), Color::Hex(0xE8413C), {-1.5f, 0.8f, 0}, true);
         AddProp(w, MeshBuilder::Capsule(0.5f, 2.f, 16, 6), Color::Hex(0x3D7DCA), {1.5f, 1, 1}, true);
         AddProp(w, MeshBuilder::Cylinder(1.f, 0.1f, 24), Color::White(), {0, 0.05f, -2}, true);
     }},
    {"fog, a solid background and an unlit cone",
     [](World& w) {
         RenderSettings& s = w.Service<RenderSystem>().Settings();
         s.FogEnabled = true;
         s.FogDensity = 0.08f;
         Camera* cam = AddCamera(w, {0, 2, -6}, {10, 0, 0});
         cam->ClearMode = CameraClear::SolidColor;
         cam->BackgroundColor = Color::Hex(0x334455);
         Sun(w);
         // The row runs from x=-3, z=0 to x=3, z=16 with the camera at z=-6, so the cubes stand at
         // growing depths and take on different amounts of fog.
         for (int i = 0; i < 5; ++i)
             AddProp(w, MeshBuilder::Cube(1.f), Color::Hex(0xF2A541), {i * 1.5f - 3.f, 0.5f, i * 4.f}, true);
         // This is the one prop of the scene added without the final `true`, which makes it the
         // unlit cone of the scene's name.
         AddProp(w, MeshBuilder::Cone(0.6f, 1.5f, 12), Color::Hex(0x8E5CC4), {0, 1, 1});
     }},
    {"blended, additive and double-sided, a mirrored box",
     [](World& w) {
         Sky(w);
         Sun(w);
         AddCamera(w, {0, 2, -7}, {12, 0, 0});
         AddProp(w, MeshBuilder::Box({10, 0.2f, 10}), Color::Hex(0xCCCCCC), {0, -0.1f, 2}, true);
         MeshRenderer* glass =
             AddProp(w, MeshBuilder::Sphere(1.f, 16, 10), Color{0.2f, 0.6f, 1.f, 0.5f}, {0, 1, 0}, true);
         (void)glass;
         MeshRenderer* glow = AddProp(w, MeshBuilder::Quad(2, 2), Color{1.f, 0.5f, 0.2f, 0.7f}, {1.5f, 1, -1});
         glow->GetMaterial().Additive = true;
         MeshRenderer* leaf = AddProp(w, MeshBuilder::Quad(1.5f, 1.5f), Color::Hex(0x3FA34D), {-2, 1, 0}, true);
         leaf->GetMaterial().DoubleSided = true;
         // Turned by 160 degrees, the quad shows the camera the side opposite to the one an
         // unturned quad shows, so it is seen only if DoubleSided keeps back faces.
         leaf->GetTransform().SetEulerAngles({0, 160, 0});
         MeshRenderer* mirrored =
             AddProp(w, MeshBuilder::Box({1, 0.6f, 0.4f}), Color::Hex(0xE86AA6), {2.5f, 0.3f, 2}, true);
         // A negative scale on one axis reverses the winding of the triangles on screen. A backend
         // that culls by winding has to allow for that, or it would draw the inside of the box.
         mirrored->GetTransform().SetLocalScale({-1, 1, 1});
     }},
    {"textures: a linear picture, a nearest one, an emissive one",
     [](World& w) {
         Sky(w);
         Sun(w);
         AddCamera(w, {0, 0, -5});
         // White leaves the texture's colours untinted. This quad and the next carry the same 8 by
         // 8 board and differ only in position and filter, so a mistake in either filter shows up
         // by itself.
         MeshRenderer* a = AddProp(w, MeshBuilder::Quad(2, 2), Color::White(), {-2.2f, 0, 0});
         a->GetMaterial().MainTexture = Checker(8, TextureFormat::Rgba8, true);
         MeshRenderer* b = AddProp(w, MeshBuilder::Quad(2, 2), Color::White(), {0, 0, 0});
         b->GetMaterial().MainTexture = Checker(8, TextureFormat::Rgba8, false);
         // The dark base colour keeps the lit part of this quad weak, so the picture is mostly
         // decided by the emission colour and its texture.
         MeshRenderer* c = AddProp(w, MeshBuilder::Quad(2, 2), Color::Hex(0x203040), {2.2f, 0, 0}, true);
         c->GetMaterial().EmissionColor = Color{0.6f, 0.3f, 0.1f};
         c->GetMaterial().EmissionTexture = Checker(4, TextureFormat::Rgba8, true);
     }},
    {"labels in the world and the 2D layer's text and rectangles",
     [](World& w) {
         Sky(w);
         AddCamera(w, {0, 1, -5});
         GameObject* g = w.CreateGameObject("label");
         auto* text = g->AddComponent<WorldText>("Hide & seek");
         text->Background = true;
         text->Size = 0.5f;
         Canvas2D& c = w.Service<RenderSystem>().Canvas();
         // The rectangle is translucent and comes before the text, so the scene also covers
         // blending over the 3D picture and the order of drawing within the canvas.
         c.FillRect({4, 4, 60, 20}, Color{0.1f, 0.1f, 0.3f, 0.6f});
         c.DrawText("Score 42", {8, 6}, 14, Color::White());
     }},
};

// GlTest supplies the `window`, the `world` and Render(), the render system the test works with.
// The test replaces the world for each scene.
class SoftRendererTest : public GlTest {};

TEST_F(SoftRendererTest, DrawsWhatTheGlBackendDraws) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.Name);
        // A fresh world per scene keeps the objects and render settings of one scene out of the
        // next.
        world = std::make_unique<World>();
        auto gl = GlRenderer::Create(*window);
        ASSERT_NE(gl, nullptr);
        Render().SetRenderer(std::move(gl));
        scene.Build(*world);
        world->Step(1.0 / 60);  // the label's mesh, the canvas drawn into before the frame
        scene.Build(*world);    // the canvas was emptied by the step: draw into it again
        Image fromGl, fromCpu;
        // The GL picture is taken first because the next SetRenderer replaces the GL renderer. The
        // world is not stepped between the two pictures, so both backends draw the same state.
        ASSERT_TRUE(Render().RenderToImage(fromGl));
        // The CPU renderer gets its size by hand, and it has to equal that of the GL picture for
        // Compare to be meaningful.
        Render().SetRenderer(std::make_unique<SoftRenderer>(glm::ivec2{kWidth, kHeight}));
        ASSERT_TRUE(Render().RenderToImage(fromCpu));
        const Difference d = Compare(fromGl, fromCpu);
        // These checks do not end the test, so a scene that differs can still be dumped below and
        // the scenes after it still run.
        EXPECT_LT(d.Mean, 1.0);
        // The division is between integers: a picture of 320 by 240 has 76800 pixels and may have
        // 384 far ones.
        EXPECT_LE(d.Far, d.Pixels / 200) << "more than half a percent of the pixels differ by over 24 levels";
        // The variable holds the folder for the pictures; each scene leaves a pair of PNG files
        // there, whether it passed or not.
        if (std::getenv("HIDEOUT_SOFT_DUMP")) {
            fromGl.SavePng(std::string(std::getenv("HIDEOUT_SOFT_DUMP")) + "/" + scene.Name + "-gl.png");
            fromCpu.SavePng(std::string(std::getenv("HIDEOUT_SOFT_DUMP")) + "/" + scene.Name + "-cpu.png");
        }
    }
}

TEST(SoftRenderer, HasNoPixelsBeforeItsFirstFrameAndCountsLikeTheOthers) {
    LogCapture log;
    SoftRenderer r({32, 24});
    Image img;
    // Reading before a first frame has to fail with a logged reason instead of handing out an
    // empty picture as if it had been drawn.
    EXPECT_FALSE(r.ReadPixels(img));
    EXPECT_TRUE(log.ContainsError("nothing has been rendered yet"));
    World w;
    auto& rs = w.Service<RenderSystem>();
    rs.SetRenderer(std::make_unique<SoftRenderer>(glm::ivec2{32, 24}));
    AddCamera(w, {0, 0, -5});
    AddProp(w, MeshBuilder::Cube(1.f), Color::Hex(0xE8413C), {0, 0, 0});
    ASSERT_TRUE(rs.RenderToImage(img));
    EXPECT_EQ(img.Width(), 32);
    EXPECT_EQ(img.Height(), 24);
    // The camera looks straight at the cube from z=-5, so the middle pixel of the 32 by 24 picture
    // lies on it.
    EXPECT_TRUE(Reddish(img.GetPixel(16, 12)));
    EXPECT_EQ(rs.Stats().DrawnObjects, 1);
    // Six faces of two triangles each: the count is that of the whole mesh, including the faces
    // turned away from the camera.
    EXPECT_EQ(rs.Stats().Triangles, 12);
}

}  // namespace
