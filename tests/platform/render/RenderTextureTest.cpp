// Cameras that draw into textures: the picture's orientation and clear ground when the 2D layer
// shows it, its own lighting, a read-back that outlives the backend, and the null backend's
// placeholder.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// A stage far from the screen's scene: a red quad over a green one, seen by a camera that draws
// into a 64 x 64 texture on a clear ground.
struct Stage {
    std::shared_ptr<RenderTexture> target = RenderTexture::Create(64, 64);
    Camera* camera = nullptr;

    explicit Stage(World& w, bool clearGround = true) {
        const Vector3 at{500, 0, 0};
        AddProp(w, MeshBuilder::Quad(2, 1), Color{1, 0, 0}, at + Vector3{0, 0.5f, 5}, true);
        AddProp(w, MeshBuilder::Quad(2, 1), Color{0, 1, 0}, at + Vector3{0, -0.5f, 5}, true);
        camera = AddCamera(w, at);
        camera->FieldOfView = 30;
        camera->FarClip = 20;
        camera->ClearMode = CameraClear::SolidColor;
        camera->BackgroundColor = clearGround ? Color{0, 0, 0, 0} : Color{0, 0, 1, 1};
        camera->TargetTexture = target;
        auto lighting = std::make_shared<CameraLighting>();
        lighting->LightDirection = {0, 0, 1};  // straight at the quads' fronts
        lighting->Settings.AmbientColor = Color::Black();
        lighting->Settings.HemisphereIntensity = 0;
        camera->Lighting = lighting;
    }
};

class RenderTextures : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        // The screen: a camera on a grey ground, lit by a light too dim to show anything.
        screen = AddCamera(*world, {0, 0, 0});
        screen->ClearMode = CameraClear::SolidColor;
        screen->BackgroundColor = Color{0.5f, 0.5f, 0.5f};
        world->CreateGameObject("dim")->AddComponent<Light>(Color::White(), 0.f);
    }
    // The texture drawn over the middle of the screen, 64 x 64 pixels at (48, 28).
    void ShowTexture(const std::shared_ptr<Texture>& t) {
        Render().Canvas().FillRect({48, 28, 64, 64}, Color::White(), t, {0, 0, 1, 1});
    }
    Camera* screen = nullptr;
};

TEST_F(RenderTextures, TheTexturePictureStandsUprightOnItsClearGroundAndIsLitByItsOwnLight) {
    Stage stage(*world);
    ShowTexture(stage.target->ColorTexture());
    const Image img = Frame();
    EXPECT_EQ(Render().ActiveCamera(), screen);  // the texture camera never takes the screen
    const PixelRegion red = FindPixels(img, Reddish), green = FindPixels(img, Greenish);
    ASSERT_GT(red.Count, 200);
    ASSERT_GT(green.Count, 200);
    EXPECT_LT(red.Centroid().y, green.Centroid().y);  // red on top, as the stage has it
    EXPECT_GE(red.MinX, 48);
    EXPECT_LE(red.MaxX, 111);
    // Outside the quads the clear ground shows the screen's grey through it.
    EXPECT_TRUE(Near(img.GetPixel(50, 30), ToRgba8(Color{0.5f, 0.5f, 0.5f}), 3));
    EXPECT_EQ(stage.target->Passes(), 1);
    EXPECT_TRUE(stage.target->Drawn());
    EXPECT_EQ(Render().Stats().TexturePasses, 1);
}

TEST_F(RenderTextures, AReadBackPictureOutlivesTheBackendThatDrewIt) {
    Stage stage(*world, false);
    ASSERT_TRUE(Render().RenderCameraNow(*stage.camera, true));
    stage.camera->SetEnabled(false);
    const Texture& pixels = *stage.target->ColorTexture();
    auto at = [&](int x, int y) {
        const uint8_t* p = &pixels.Data()[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(at(2, 2), Rgba8{0, 0, 255, 255}));  // the blue ground, opaque
    EXPECT_TRUE(Reddish(at(32, 24)));                    // top row first
    EXPECT_TRUE(Greenish(at(32, 40)));

    Render().SetRenderer(GlRenderer::Create(*window));  // a new backend, and the camera is off
    ShowTexture(stage.target->ColorTexture());
    const Image img = Frame();
    EXPECT_TRUE(Reddish(img.GetPixel(80, 28 + 24)));
    EXPECT_TRUE(Greenish(img.GetPixel(80, 28 + 40)));
    EXPECT_EQ(stage.target->Passes(), 1);
}

TEST_F(RenderTextures, TheNullBackendKeepsThePlaceholder) {
    Stage stage(*world);
    Render().SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{160, 120}));
    const std::vector<uint8_t> placeholder = stage.target->ColorTexture()->Data();
    EXPECT_FALSE(Render().RenderCameraNow(*stage.camera, true));
    world->Step(1.0 / 60);
    EXPECT_EQ(stage.target->ColorTexture()->Data(), placeholder);
    EXPECT_EQ(stage.target->Passes(), 2);  // counted on any backend
    EXPECT_FALSE(stage.target->Drawn());
    EXPECT_EQ(Render().Stats().TexturePasses, 2);  // the one outside the frame, and the frame's own
    world->Step(1.0 / 60);
    EXPECT_EQ(Render().Stats().TexturePasses, 1);
    EXPECT_EQ(Render().ActiveCamera(), screen);
    // Faint stripes on a clear ground: some pixels clear, none opaque.
    int clear = 0, faint = 0;
    for (size_t i = 3; i < placeholder.size(); i += 4) (placeholder[i] == 0 ? clear : faint) += 1;
    EXPECT_GT(clear, 0);
    EXPECT_GT(faint, 0);
    EXPECT_LT(*std::max_element(placeholder.begin(), placeholder.end()), 255);
}

}  // namespace
