// The Hunt HUD over a real match: its clocks, the last ten seconds with the warning started once,
// the buttons a role gets and what they do, the boosters bought for a video, and the keys.
#include <gtest/gtest.h>

#include "GameScreensFixture.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/hunt/GameplayHuntUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using Hud = GameplayHuntUIControllerKesto;

struct Clock {
    int Seconds;
    const char* Text;
};
void PrintTo(const Clock& c, std::ostream* os) { *os << c.Seconds << " s"; }

class TimeText : public ::testing::TestWithParam<Clock> {};

TEST_P(TimeText, IsMinutesAndSeconds) { EXPECT_EQ(Hud::TimeText(GetParam().Seconds), GetParam().Text); }

INSTANTIATE_TEST_SUITE_P(Clocks, TimeText,
                         ::testing::Values(Clock{75, "01:15"}, Clock{5, "00:05"}, Clock{600, "10:00"},
                                           Clock{12, "00:12"}, Clock{60, "01:00"}, Clock{9, "00:09"},
                                           Clock{10, "00:10"}, Clock{0, "00:00"}, Clock{-3, "00:00"},
                                           Clock{6000, "100:00"}));

class HuntHud : public GameScreensFixture {
protected:
    void Play(TeamZuro role) {
        BuildMatch();
        gm->StartMatch(role);
        ASSERT_TRUE(Until([this] { return gm->IsRoleChosen(); }, 40));
    }
    std::string Path(const std::string& element) const { return "GameplayHuntUI/Safe/" + element; }
    bool ButtonShown(const std::string& element) const { return Visible(Path(element)); }
    ButtonScaleKesto* Button(const std::string& element) const {
        GameObject* go = At(Path(element));
        return go ? go->GetComponent<ButtonScaleKesto>() : nullptr;
    }
};

// The countdown, then the clock; the big seconds appear at 10 with the warning sound, which
// starts once, and go when time is up.
TEST_F(HuntHud, TheClockEndsInBigSecondsAndTheWarningStartsOnce) {
    Play(TeamZuro::Hider);
    ASSERT_TRUE(Shown(UIConfigKesto::GameplayHunt));
    EXPECT_TRUE(Visible(Path("TopBar/waitGroup")));
    EXPECT_FALSE(Visible(Path("TopBar/gameplayGroup")));
    EXPECT_EQ(Text(Path("TopBar/waitGroup/waitCountDownText")), Hud::TimeText(gm->CountdownLeft()));
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 20));
    for (auto* s : gm->Seekers()) s->EndGame(false);
    EXPECT_FALSE(Visible(Path("TopBar/waitGroup")));
    EXPECT_EQ(Text(Path("TopBar/gameplayGroup/countDownText")), "01:00");
    EXPECT_EQ(Text(Path("TopBar/gameplayGroup/Teams/curTeamNumText")), std::to_string(gm->CurNumHiders()));
    EXPECT_EQ(Text(Path("TopBar/gameplayGroup/Teams/enemyTeamNumText")), "1");

    ASSERT_TRUE(Until([this] { return gm->SecondsLeft() == 11; }, 60));
    EXPECT_FALSE(Visible(Path("extraCountDownText")));
    EXPECT_EQ(Playing(GameManagerHuntZuro::WarningSound), 0);
    ASSERT_TRUE(Until([this] { return gm->SecondsLeft() == 10; }, 2));
    EXPECT_TRUE(Visible(Path("extraCountDownText")));
    EXPECT_EQ(Text(Path("extraCountDownText")), "10");
    EXPECT_EQ(Playing(GameManagerHuntZuro::WarningSound), 1);
    ASSERT_TRUE(Until([this] { return gm->SecondsLeft() == 9; }, 2));
    EXPECT_EQ(Text(Path("extraCountDownText")), "9");
    EXPECT_EQ(Text(Path("TopBar/gameplayGroup/countDownText")), "00:09");
    EXPECT_EQ(Playing(GameManagerHuntZuro::WarningSound), 1);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Ended; }, 12));
    EXPECT_FALSE(Visible(Path("extraCountDownText")));
    EXPECT_EQ(Text(Path("TopBar/gameplayGroup/countDownText")), "00:00");
}

struct Role {
    TeamZuro Team;
    bool Attack, ShowHider, Transform;
};
void PrintTo(const Role& r, std::ostream* os) { *os << EnumName(r.Team); }

class HudRole : public HuntHud, public ::testing::WithParamInterface<Role> {};

// A seeker gets attack and show-hider, a hider the transform; jump, speed, camera, chat and
// settings are everyone's. The role's own button acts on the player.
TEST_P(HudRole, ShowsTheRolesButtons) {
    const Role& r = GetParam();
    Play(r.Team);
    EXPECT_EQ(ButtonShown("Actions/attackButton"), r.Attack);
    EXPECT_EQ(ButtonShown("Actions/showHiderButton"), r.ShowHider);
    EXPECT_EQ(ButtonShown("Actions/transformButton"), r.Transform);
    for (const char* always :
         {"Actions/jumpButton", "Actions/speedButton", "TopBar/cameraControlButton", "TopBar/settingButton",
          "Chat/commentButton0", "Chat/commentButton1", "Chat/commentButton2"})
        EXPECT_TRUE(ButtonShown(always)) << always;
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 20));
    PlayerControllerHuntZuro* p = gm->Player();
    ASSERT_EQ(Tap(Path(r.Transform ? "Actions/transformButton" : "Actions/attackButton")), TapStatus::Ok);
    Frames(1);
    if (r.Transform)
        EXPECT_EQ(p->Form(), CollectorFormZuro::Box);
    else
        EXPECT_TRUE(p->IsAttacking());
}

INSTANTIATE_TEST_SUITE_P(Roles, HudRole,
                         ::testing::Values(Role{TeamZuro::Seeker, true, true, false},
                                           Role{TeamZuro::Hider, false, false, true}),
                         [](const auto& info) { return std::string(EnumName(info.param.Team)); });

// The speed booster, once watched, turns grey and takes no more presses until the next match;
// show-hider can be bought again and again.
TEST_F(HuntHud, SpeedIsOnceAMatchAndShowHiderAsOftenAsBought) {
    Play(TeamZuro::Seeker);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 20));
    ASSERT_EQ(Tap(Path("Actions/speedButton")), TapStatus::Ok);
    Frames(1);
    EXPECT_GT(gm->Player()->SpeedMultiplier(), 1.f);
    EXPECT_EQ(Button("Actions/speedButton")->GetComponent<UIImage>()->SpriteName(), "booster_used");
    EXPECT_EQ(Tap(Path("Actions/speedButton")), TapStatus::NotInteractable);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Tap(Path("Actions/showHiderButton")), TapStatus::Ok) << i;
        Frames(1);
    }
    EXPECT_EQ(Events("Zuro_Use_ShowHider_Booster"), 2);
    EXPECT_EQ(Events("LevelBonus_UseShowHider"), 2);
    EXPECT_EQ(Events("Zuro_Use_Speed_Booster"), 1);
    EXPECT_EQ(Events("LevelBonus__UseSpeed_Seeker"), 1);
    EXPECT_TRUE(Button("Actions/showHiderButton")->IsInteractable());

    gm->StartMatch(TeamZuro::Seeker);
    ASSERT_TRUE(Until([this] { return gm->IsRoleChosen(); }, 40));
    EXPECT_TRUE(Button("Actions/speedButton")->IsInteractable());
    EXPECT_EQ(Button("Actions/speedButton")->GetComponent<UIImage>()->SpriteName(), "booster_on");
}

// A booster video not watched to the end gives nothing and the button stays.
TEST_F(HuntHud, ABoosterVideoNotWatchedGivesNothing) {
    StartAds();
    Play(TeamZuro::Hider);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 20));
    NextAd(AdOutcome::Close);
    ASSERT_EQ(Tap(Path("Actions/speedButton")), TapStatus::Ok);
    Seconds(2.0);
    EXPECT_EQ(gm->Player()->SpeedMultiplier(), 1.f);
    EXPECT_TRUE(Button("Actions/speedButton")->IsInteractable());
}

// While the HUD shows, a key acts once, as its button (E twice would disguise and undisguise).
TEST_F(HuntHud, AKeyActsOnceThroughTheHud) {
    Play(TeamZuro::Hider);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 20));
    world->Service<InputSystem>().InjectKey(Key::E, true);
    Frames(1);
    world->Service<InputSystem>().InjectKey(Key::E, false);
    Frames(1);
    EXPECT_EQ(gm->Player()->Form(), CollectorFormZuro::Box);
}

// Only the buttons take touches: the joystick's half and the camera's half stay theirs.
TEST_F(HuntHud, TheJoystickAndCameraAreasStayFree) {
    for (const auto& size : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        world->Service<Screen>().SetSize(size.first, size.second);
        Open(UIConfigKesto::GameplayHunt, UIParams{});
        Frames(2);
        const float w = static_cast<float>(size.first), h = static_cast<float>(size.second);
        for (const Vector2& at : {Vector2{0.25f * w, 0.3f * h}, Vector2{0.15f * w, 0.12f * h},
                                  Vector2{0.7f * w, 0.55f * h}, Vector2{0.5f * w, 0.45f * h}}) {
            GameObject* hit = UISystem::Of(*world).Raycast(at);
            EXPECT_EQ(hit, nullptr) << size.first << "x" << size.second << " at " << at.x << ", " << at.y << ": "
                                    << UISystem::PathOf(*hit);
        }
    }
}

}  // namespace
