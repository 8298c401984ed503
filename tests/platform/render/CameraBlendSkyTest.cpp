// Blending between cameras as the active one changes, and the named sky looks.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Steps a World by fixed frames and reads the RenderSystem's view back, to check how it moves
// between two cameras and how sky presets change the render settings. The camera tests share a
// fixture whose second camera starts switched off and takes over by its higher depth. A step of
// 1/64 s is exact in binary, so 32 steps make exactly the 0.5 s of a blend.
constexpr double kFrame = 1.0 / 64;

class CameraBlending : public ::testing::Test {
protected:
    void SetUp() override {
        follow = AddCamera(world, {0, 0, 0});
        follow->FieldOfView = 60.f;
        // These steps run before the second camera exists, so the first one's pose is the current
        // view and there is something to blend from.
        Frames(2);
        close = AddCamera(world, {8, 4, 0}, {0, 90, 0});
        close->FieldOfView = 40.f;
        close->Depth = 1.f;
        close->GetGameObject().SetActive(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    const RenderView& View() { return world.Service<RenderSystem>().View(); }
    CameraBlend& Blend() { return world.Service<RenderSystem>().CameraBlending(); }

    World world;
    Camera* follow = nullptr;
    Camera* close = nullptr;
};

TEST_F(CameraBlending, SwitchingCamerasBlendsThePoseAndFieldOfViewInHalfASecond) {
    close->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Blend().IsBlending());
    EXPECT_NEAR(View().Position.x, 0.f, 1e-5f) << "the first frame still shows the old view";
    Frames(16);  // 0.25 s: half way, and the smooth step is at half too
    // Half way from 0 to 8, with the field of view half way from 60 to 40. The frame of the switch
    // adds no time, so this point takes 1 + 16 steps and the end 1 + 32.
    EXPECT_NEAR(View().Position.x, 4.f, 1e-3f);
    EXPECT_NEAR(View().Position.y, 2.f, 1e-3f);
    EXPECT_NEAR(View().FieldOfView, 50.f, 1e-3f);
    EXPECT_NEAR(math::Angle(View().Rotation, math::Euler(0, 45, 0)), 0.f, 0.05f);
    Frames(16);
    EXPECT_FALSE(Blend().IsBlending());
    EXPECT_EQ(View().Position, (Vector3{8, 4, 0}));
    EXPECT_FLOAT_EQ(View().FieldOfView, 40.f);
}

TEST_F(CameraBlending, TheBlendFollowsAMovingCameraAndGoesBackWhenItIsSwitchedOff) {
    close->GetGameObject().SetActive(true);
    Frames(17);
    close->GetTransform().SetPosition({8, 8, 0});  // the close-up camera moves during the blend
    Frames(16);
    // The blend heads for the camera's present pose, so it ends at y = 8 and not at the 4 it began
    // with.
    EXPECT_EQ(View().Position, (Vector3{8, 8, 0}));
    close->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(Blend().IsBlending());
    Frames(32);
    EXPECT_EQ(View().Position, (Vector3{0, 0, 0}));
}

TEST_F(CameraBlending, BlendsCanBeSwitchedOffOrSkippedOnce) {
    Blend().Duration = 0.f;
    close->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(Blend().IsBlending());
    EXPECT_EQ(View().Position, (Vector3{8, 4, 0}));

    Blend().Duration = 0.5f;
    // A cut is used up by the next camera change, and works although Duration is back at 0.5 s.
    Blend().Cut();
    close->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(View().Position, (Vector3{0, 0, 0})) << "cut once";
    close->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Blend().IsBlending()) << "and blending again after";
}

TEST_F(CameraBlending, ARepeatedRenderOfTheSameFrameDoesNotAdvanceTheBlend) {
    close->GetGameObject().SetActive(true);
    // 15/64 s into the blend the view is still moving, so time added by the extra renders would
    // break the exact comparison.
    Frames(16);
    const Vector3 at = View().Position;
    RenderSystem& rs = world.Service<RenderSystem>();
    rs.RenderFrame();
    rs.RenderFrame();
    EXPECT_EQ(View().Position, at);
}

TEST(SkyPresetsTest, ALookIsPickedByIndexAndLeavesTheFogSwitchAlone) {
    World world;
    RenderSystem& rs = world.Service<RenderSystem>();
    RenderSettings& s = rs.Settings();
    s.FogEnabled = true;
    s.FogDensity = 0.06f;
    ASSERT_GE(rs.Skies().Count(), 4);
    for (int i = 0; i < rs.Skies().Count(); ++i) {
        ASSERT_TRUE(rs.ApplySky(i));
        const SkyPreset& p = *rs.Skies().Get(i);
        EXPECT_EQ(s.SkyTop, p.Top) << p.Name;
        EXPECT_EQ(s.SkyBottom, p.Bottom) << p.Name;
        EXPECT_EQ(s.FogColor, p.Fog) << p.Name;
        EXPECT_EQ(s.Sky, p.Sky) << p.Name;
    }
    EXPECT_TRUE(s.FogEnabled);
    EXPECT_FLOAT_EQ(s.FogDensity, 0.06f);
    EXPECT_EQ(rs.Skies().IndexOf("Sunset"), 1);

    LogCapture log;
    const Color before = s.SkyTop;
    // Count() is the first index past the end. Each refused index logs one error and leaves the
    // settings alone.
    EXPECT_FALSE(rs.ApplySky(rs.Skies().Count()));
    EXPECT_FALSE(rs.ApplySky(-1));
    EXPECT_EQ(s.SkyTop, before);
    EXPECT_EQ(log.Errors().size(), 2u);

    SkyPreset mine;
    mine.Name = "Mine";
    mine.Top = Color{1, 0, 0};
    const int index = rs.Skies().Add(mine);
    ASSERT_TRUE(rs.ApplySky(index));
    EXPECT_EQ(s.SkyTop, (Color{1, 0, 0}));
}

}  // namespace
