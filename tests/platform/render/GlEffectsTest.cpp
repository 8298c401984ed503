// Particles, labels, billboards, emission and fades drawn offscreen through the GL backend.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "platform/render/Billboard.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Renders small scenes offscreen and judges them by their pixels: colour tests pick out regions,
// whose counts, bounds and centres are compared with points projected through the scene's camera.
// The fixture supplies a black sky and a camera at z = -6 looking along +z, so a larger z is
// further away. Scenes use strong, distinct colours so that one region is not counted as another.
bool Whiteish(Rgba8 c) { return c.R > 200 && c.G > 200 && c.B > 200; }
bool Blueish(Rgba8 c) { return c.B > 150 && c.R < 80 && c.G < 80; }

class GlEffects : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would run with no working renderer.
        if (HasFatalFailure()) return;
        Render().Settings().SkyTop = Color::Black();
        AddCamera(*world, {0, 0, -6});
    }
};

TEST_F(GlEffects, AParticleBurstGlowsAroundItsEmitter) {
    ParticleSettings s;
    s.RateOverTime = 0;
    s.Bursts = {ParticleBurst{0.f, 40, 40, 1, 0.1f}};
    s.Shape = ParticleShape::Sphere;
    s.Radius = 0.6f;
    // With no speed the particles stay within 0.6 of the emitter, and their 2 s lifetime outlasts
    // the single step, so all 40 are drawn.
    s.StartSpeed = 0.f;
    s.StartSize = 0.5f;
    s.StartLifetime = 2.f;
    s.StartColor = Color{1.f, 0.1f, 0.1f};
    GameObject* fx = world->CreateGameObject("fx");
    fx->transform.SetPosition({1.5f, 0, 0});
    fx->AddComponent<ParticleSystem>(s);
    world->Step(1.0 / 60);

    const PixelRegion red = FindPixels(Frame(), [](Rgba8 c) { return c.R > 90 && c.G < 60 && c.B < 60; });
    ASSERT_GT(red.Count, 100);
    const Vector3 at = world->FindObjectOfType<Camera>()->WorldToScreenPoint({1.5f, 0, 0}, {kWidth, kHeight});
    EXPECT_NEAR(red.Centroid().x, at.x, 6.f);
    EXPECT_NEAR(red.Centroid().y, at.y, 6.f);
    EXPECT_LT(red.MaxX - red.MinX, kWidth / 2) << "a cloud around the emitter, not the whole screen";
    EXPECT_EQ(Render().Stats().DrawCalls, 1) << "forty quads in one instanced draw";
}

TEST_F(GlEffects, ALabelOnTopShowsThroughAWallWhileABillboardBehindItIsHidden) {
    AddProp(*world, MeshBuilder::Box({6, 3, 0.2f}), Color{1, 0, 0}, {0, 0, 0});  // the wall
    GameObject* name = world->CreateGameObject("name");
    name->transform.SetPosition({0, -0.6f, 2});
    auto* text = name->AddComponent<WorldText>("HI");
    text->Size = 1.2f;
    text->Background = true;
    text->BackgroundColor = Color{0, 0, 1, 1};
    GameObject* sprite = world->CreateGameObject("sprite");
    // Seen from the camera this lies at 2/8 = 0.25 sideways per unit of depth, well inside the
    // wall's edge at 3/5.9, about 0.51.
    sprite->transform.SetPosition({2, 0, 2});
    sprite->AddComponent<Billboard>()->Tint = Color{0, 1, 0};

    const Image img = Frame();
    const PixelRegion white = FindPixels(img, Whiteish);
    const PixelRegion blue = FindPixels(img, Blueish);
    EXPECT_GT(white.Count, 30) << "the glyphs";
    EXPECT_GT(blue.Count, white.Count) << "the bubble around them";
    EXPECT_GE(white.MinX, blue.MinX);
    EXPECT_LE(white.MaxX, blue.MaxX);
    EXPECT_NEAR(blue.Centroid().x, kWidth / 2.f, 3.f);
    const Vector3 foot = world->FindObjectOfType<Camera>()->WorldToScreenPoint({0, -0.6f, 2}, {kWidth, kHeight});
    // Screen y grows downwards, so the largest y is the label's lower edge.
    EXPECT_LE(blue.MaxY, foot.y + 1) << "a label rests on its point";
    EXPECT_GE(blue.MaxY, foot.y - 2);
    EXPECT_EQ(FindPixels(img, Greenish).Count, 0) << "the depth-tested billboard is behind the wall";

    sprite->transform.SetPosition({2, 0, -2});  // in front of the wall
    // Shows that the billboard does draw, so the count of zero above came from the wall.
    EXPECT_GT(FindPixels(Frame(), Greenish).Count, 50);
}

TEST_F(GlEffects, EmissionLightsADarkSurface) {
    MeshRenderer* r = AddProp(*world, MeshBuilder::Cube(2), Color::Black(), {0, 0, 0}, true);
    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), Rgba8{0, 0, 0, 255}));
    r->GetMaterial().EmissionColor = Color{0, 1, 0};
    // The base colour is black, so the green comes from emission alone.
    EXPECT_TRUE(Greenish(Frame().GetPixel(kWidth / 2, kHeight / 2)));
    // The emission map masks it: a black map leaves the surface dark.
    auto dark = std::make_shared<Texture>(1, 1);
    // Four bytes for the one pixel. The map multiplies the emission, so black brings it to zero.
    const uint8_t black[4] = {0, 0, 0, 255};
    dark->Write(0, 0, 1, 1, black);
    r->GetMaterial().SetTexture(Material::EmissionMap, dark);
    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), Rgba8{0, 0, 0, 255}));
}

TEST_F(GlEffects, FadedPartsLetTheBackgroundThrough) {
    Render().Settings().SkyTop = Color{0, 0, 1};
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 3; ++i)
        parts.push_back(AddProp(*world, MeshBuilder::Cube(0.8f), Color{1, 0, 0}, {-1.5f + 1.5f * i, 0, 0}));
    for (MeshRenderer* p : parts) p->GetMaterial().BaseColor.a = 0.5f;
    const Image img = Frame();
    for (int i = 0; i < 3; ++i) {
        const Vector3 at =
            world->FindObjectOfType<Camera>()->WorldToScreenPoint({-1.5f + 1.5f * i, 0, 0}, {kWidth, kHeight});
        // Half red over blue gives 0.5 * 255, about 128, in both channels. A second blended layer,
        // such as the cube's back face, would give about 191, 0, 64 and fail.
        EXPECT_TRUE(Near(img.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), Rgba8{128, 0, 128, 255}, 3))
            << "part " << i;
    }
}

}  // namespace
