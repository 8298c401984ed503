// The Survival HUD over a real match: its counts and clocks following the match's events, the
// boosters bought for a video once and again, the gun choice and the shot control, the keys, and
// the first match's tutorial: the game frozen until its page is closed, the touch hole that lets
// only the taught control through, and the steps stored across a restart.
#include <gtest/gtest.h>

#include "GameScreensFixture.h"
#include "data/GameplayConstantZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/CollectorControllerZuro.h"
#include "gameplay/survival/MagnetControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/survival/GameplayUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using Hud = GameplayUIControllerKesto;

class SurvivalHud : public GameScreensFixture {
protected:
    // A match of the park with the stored tutorial step `step` (6: past the tutorial), run until
    // its countdown.
    void Play(int step = Hud::StepSurvivalDone) {
        if (!survival) BuildSurvival();
        store->SetTutorialStep(step);
        survival->TurnOnOffMode(true);
        survival->OnPlayButtonClick(0);
        ASSERT_TRUE(Until([this] { return survival->Phase() == SurvivalPhase::Countdown; }, 30));
    }
    void UntilPlaying() {
        ASSERT_TRUE(Until([this] { return survival->Phase() == SurvivalPhase::Playing; }, 20));
    }
    // From now on the monsters roam but never hunt (and, with `bots`, the bot collectors wander
    // and deliver nothing).
    void HoldMonsters(bool bots = false) {
        world->AddPhaseHook(
            Phase::Update,
            [this, bots] {
                for (const auto& h : survival->SeekerBots())
                    if (BotSeekerControllerZuro* m = h.Get()) m->EndGame();
                if (bots)
                    for (const auto& h : survival->Collectors())
                        if (CollectorControllerZuro* c = h.Get(); c && c != survival->player.Get()) c->EndGame(false);
            },
            -1000);
    }
    // Long stretches in the clock's longest steps (0.1 s).
    bool FastUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10) && !done(); ++i) world->Step(0.1);
        return done();
    }
    // The same world's data again, as after closing and starting the game.
    void Restart() {
        TearDown();
        survival = nullptr;
        SetUp();
    }
    PlayerControllerSurvivalZuro& Player() { return *survival->player.Get(); }
    Hud* HudScreen() { return Loaded<Hud>(UIConfigKesto::Gameplay); }
    std::string Path(const std::string& element) const { return "GameplayUI/" + element; }
    ButtonScaleKesto* Button(const std::string& element) const {
        GameObject* go = At(Path(element));
        return go ? go->GetComponent<ButtonScaleKesto>() : nullptr;
    }
    float TimeScale() const { return world->GetTime().TimeScale(); }
    void Key(hideout::Key k) {
        world->Service<InputSystem>().InjectKey(k, true);
        Frames(1);
        world->Service<InputSystem>().InjectKey(k, false);
        Frames(1);
    }
    // The centre of an element, in screen pixels.
    Vector2 CentreOf(const std::string& element) const {
        return At(Path(element))->GetComponent<RectTransform>()->WorldRect().Center();
    }
};

// Countdown, clock, deliveries and collectors follow the match; the big seconds come at 10 with
// the warning sound, once, and again after 20 s more.
TEST_F(SurvivalHud, TheCountsAndClocksFollowTheMatch) {
    Play();
    HoldMonsters(true);
    ASSERT_TRUE(Shown(UIConfigKesto::Gameplay));
    EXPECT_TRUE(Visible(Path("Safe/TopBar/waitGroup")));
    EXPECT_FALSE(Visible(Path("Safe/TopBar/gameplayGroup")));
    EXPECT_EQ(Text(Path("Safe/TopBar/waitGroup/waitCountDownText")), Hud::ShowTimeString(survival->CountdownLeft()));
    ASSERT_TRUE(Until([this] { return static_cast<int>(survival->Collectors().size()) == 10; }, 15));
    EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/Items/collectItemText")), "Balls");
    EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/Items/collectNumText")), "0/20");
    EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/Collectors/collectorNumText")), "10/10");
    UntilPlaying();
    EXPECT_FALSE(Visible(Path("Safe/TopBar/waitGroup")));
    EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/countDownText")), "02:00");

    survival->OnItemCollected();
    survival->OnItemCollected();
    survival->CollectorDie(4, "Pebbles", false);
    EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/Items/collectNumText")), "2/20");
    EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/Collectors/collectorNumText")), "9/10");

    constexpr int warning = GameManagerSurvivorZuro::WarningSound;
    const auto lastSeconds = [&](const char* when) {
        ASSERT_TRUE(FastUntil([this] { return survival->GameplayTime() == 11; }, 130)) << when;
        EXPECT_FALSE(Visible(Path("Safe/extraCountDownText"))) << when;
        EXPECT_EQ(Playing(warning), 0) << when;
        ASSERT_TRUE(Until([this] { return survival->GameplayTime() == 10; }, 2)) << when;
        EXPECT_TRUE(Visible(Path("Safe/extraCountDownText"))) << when;
        EXPECT_EQ(Text(Path("Safe/extraCountDownText")), "10") << when;
        EXPECT_EQ(Playing(warning), 1) << when;
        ASSERT_TRUE(Until([this] { return survival->GameplayTime() == 9; }, 2)) << when;
        EXPECT_EQ(Text(Path("Safe/extraCountDownText")), "9") << when;
        EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/countDownText")), "00:09") << when;
        EXPECT_EQ(Playing(warning), 1) << when;
        ASSERT_TRUE(Until([this] { return survival->Phase() == SurvivalPhase::Lost; }, 12)) << when;
        EXPECT_FALSE(Visible(Path("Safe/extraCountDownText"))) << when;
        EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/countDownText")), "00:00") << when;
    };
    lastSeconds("the match's end");
    survival->AddTime(GameManagerSurvivorZuro::AddTimeSeconds, true);
    EXPECT_EQ(Text(Path("Safe/TopBar/gameplayGroup/countDownText")), "00:20");
    Seconds(1.5);  // the warning of the first ending is over
    lastSeconds("20 s more");
}

struct Booster {
    const char* Name;
    const char* Button;
    const char* Event;
    const char* Location;
};
void PrintTo(const Booster& b, std::ostream* os) { *os << b.Name; }

class HudBooster : public SurvivalHud, public ::testing::WithParamInterface<Booster> {};

// A video not watched gives nothing; a watched one gives the booster, and the button, still
// pressable, sells it again for another video.
TEST_P(HudBooster, IsBoughtForAVideoAsOftenAsWatched) {
    const Booster& b = GetParam();
    LogCapture log;
    StartAds();
    Play();
    const bool magnet = std::string(b.Name) == "Magnet";
    std::function<bool()> given = [&] {
        return magnet ? Player().extraCollectItemCollider->GetGameObject().ActiveSelf()
                      : Player().MoveSpeed() > GameplayConstantZuro::CollectorNormalMoveSpeed *
                                                   PlayerControllerSurvivalZuro::SpeedFactor * 1.01f;
    };
    const std::string shown = std::string("Showing (") + b.Location + ")";
    auto videos = [&] {
        int n = 0;
        for (const LogLine& line : log.Lines()) n += line.Text.find(shown) != std::string::npos;
        return n;
    };
    const std::string button = std::string("Safe/Actions/") + b.Button;
    NextAd(AdOutcome::Close);
    ASSERT_EQ(Tap(Path(button)), TapStatus::Ok);
    Seconds(2.0);
    EXPECT_EQ(videos(), 1);
    EXPECT_FALSE(given());
    EXPECT_TRUE(Visible(Path(button + "/Video")));
    EXPECT_EQ(Button(button)->GetComponent<UIImage>()->SpriteName(), "booster_on");
    for (int watched = 1; watched <= 2; ++watched) {
        ASSERT_EQ(Tap(Path(button)), TapStatus::Ok) << watched;
        Frames(1);
        EXPECT_EQ(Events(b.Event), 1 + watched) << "one a press, before the video";
        ASSERT_TRUE(Until([&] { return videos() == 1 + watched; }, 3)) << watched;
        ASSERT_TRUE(Until(given, 3)) << watched;
        Seconds(0.5);
        EXPECT_FALSE(Visible(Path(button + "/Video"))) << watched;
        EXPECT_EQ(Button(button)->GetComponent<UIImage>()->SpriteName(), "booster_used");
        EXPECT_TRUE(Button(button)->IsInteractable());
    }
}

INSTANTIATE_TEST_SUITE_P(Boosters, HudBooster,
                         ::testing::Values(Booster{"Magnet", "magnetButton", "Zuro_Use_Magnet_Booster", "use_magnet"},
                                           Booster{"Speed", "speedButton", "Zuro_Use_Speed_Booster", "use_speed_up"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The hands point at the magnet in the 2nd Survival match and at the speed booster in the 3rd.
TEST_F(SurvivalHud, TheBoosterHandsShowInTheSecondAndThirdMatches) {
    const std::pair<bool, bool> expected[] = {{false, false}, {true, false}, {false, true}, {false, false}};
    for (int match = 1; match <= 4; ++match) {
        Play();
        EXPECT_EQ(store->NumLevelPlay(), match);
        EXPECT_EQ(Visible(Path("Safe/Actions/magnetSkillTutorialHand")), expected[match - 1].first) << match;
        EXPECT_EQ(Visible(Path("Safe/Actions/speedSkillTutorialHand")), expected[match - 1].second) << match;
    }
}

// The gun is offered during the countdown: taken for gems, its shot control shows the bullets
// left of given, F fires through it, and the choice is gone once the match starts.
TEST_F(SurvivalHud, AGunTakenInTheCountdownIsFiredFromTheShotControl) {
    store->SetNumGem(5);
    Play();
    ASSERT_TRUE(Visible(Path("Safe/Actions/gunButton")));
    EXPECT_FALSE(Visible(Path("Safe/Actions/shotGroup")));
    ASSERT_EQ(Tap(Path("Safe/Actions/gunButton")), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::SelectWeapon); }, 1));
    Seconds(1.0);
    // 5 gems do not buy the Foam Blaster (6); they buy the Stun Pistol (3).
    ASSERT_EQ(Tap("SelectWeaponUI/Panel/Card/Guns/Gun1/gemUseButton"), TapStatus::Ok);
    Frames(2);
    EXPECT_FALSE(Player().HasGun());
    EXPECT_EQ(store->NumGem(), 5);
    // Too few gems: the notice says so, over the choice, until it is closed.
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::NotEnough); }, 1));
    Seconds(1.0);
    ASSERT_EQ(Tap("NotEnoughUI/Panel/Card/Gems/OkButton"), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return !Shown(UIConfigKesto::NotEnough); }, 2));
    ASSERT_EQ(Tap("SelectWeaponUI/Panel/Card/Guns/Gun0/gemUseButton"), TapStatus::Ok);
    Frames(2);
    EXPECT_EQ(store->NumGem(), 2);
    ASSERT_TRUE(Player().HasGun());
    EXPECT_EQ(Events("Zuro_Use_Gun"), 2);
    ASSERT_TRUE(Until([this] { return !Shown(UIConfigKesto::SelectWeapon); }, 2));
    EXPECT_TRUE(Visible(Path("Safe/Actions/shotGroup")));
    EXPECT_FALSE(Visible(Path("Safe/Actions/gunButton"))) << "one gun a match";
    EXPECT_EQ(Text(Path("Safe/Actions/shotGroup/Bullets/bulletNumText")), "3/3");
    Key(Key::F);
    EXPECT_EQ(Text(Path("Safe/Actions/shotGroup/Bullets/bulletNumText")), "2/3");
    EXPECT_EQ(Player().BulletNum(), 2);
}

TEST_F(SurvivalHud, TheGunChoiceStillOpenGoesWhenTheMatchStarts) {
    Play();
    ASSERT_EQ(Tap(Path("Safe/Actions/gunButton")), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::SelectWeapon); }, 1));
    UntilPlaying();
    ASSERT_TRUE(Until([this] { return !Shown(UIConfigKesto::SelectWeapon); }, 1));
    EXPECT_FALSE(Player().HasGun());
    EXPECT_EQ(TimeScale(), 1.f);
}

// The first match: page 0 freezes the game (the countdown stands) and covers the HUD until its
// button; the step is stored, so a restart does not show the page again.
TEST_F(SurvivalHud, TheFirstPageFreezesTheGameUntilClosedAndShowsOncePerInstall) {
    Play(Hud::StepHowToPlay);
    ASSERT_TRUE(Visible(Path("tutorialGroup/Step0")));
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_EQ(Saved(DynamicDataManagerZuro::TutorialKey), 3) << "2 at the page, 3 at the fewer collectors";
    const int countdown = survival->CountdownLeft();
    Seconds(2.0);
    EXPECT_EQ(survival->CountdownLeft(), countdown);
    EXPECT_EQ(Tap(Path("Safe/TopBar/settingButton")), TapStatus::Hidden) << "the page takes every touch";
    Key(Key::F);
    Key(Key::Escape);
    EXPECT_EQ(TimeScale(), 0.f) << "no key but Got it! lets the game run";
    ASSERT_EQ(Tap(Path("tutorialGroup/Step0/Card/closeButton")), TapStatus::Ok);
    Frames(1);
    EXPECT_FALSE(Visible(Path("tutorialGroup")));
    EXPECT_EQ(TimeScale(), 1.f);
    ASSERT_TRUE(Until([this, countdown] { return survival->CountdownLeft() < countdown; }, 1.5));

    Restart();
    EXPECT_EQ(store->TutorialStep(), 3);
    Play(store->TutorialStep());
    EXPECT_FALSE(Visible(Path("tutorialGroup")));
    EXPECT_EQ(TimeScale(), 1.f);
}

// After the first delivery (step 4), also at the start of a match after a restart: the free gun,
// with time standing still; then the gun page, whose hole passes touches to the shot control and
// nowhere else; then, when a monster can be hit, the page without a close button that only the
// shot leaves. The Survival tutorial ends at step 6, where the Hunt tutorial takes over.
TEST_F(SurvivalHud, TheGunLessonLetsOnlyTheShotThroughAndEndsWithTheFirstShot) {
    Play(Hud::StepFreeGun);
    HoldMonsters();
    UntilPlaying();
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::SelectWeapon); }, 1));
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_FALSE(Visible("SelectWeaponUI/Panel/Card/Guns/Gun0/gemUseButton"));
    Seconds(1.0);
    ASSERT_EQ(Tap("SelectWeaponUI/Panel/Card/Guns/Gun2/tutorialUseButton"), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return Visible(Path("tutorialGroup/Step1")); }, 2));
    EXPECT_EQ(Player().CurGun()->GunName, "Freeze Ray");
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_EQ(store->TutorialStep(), Hud::StepShot);
    ASSERT_TRUE(Until([this] { return !Shown(UIConfigKesto::SelectWeapon); }, 2));
    EXPECT_EQ(TimeScale(), 0.f) << "the page holds the game while the choice slides away";

    // The hole: the shot control takes the touch at its centre, the page one pixel outside it.
    UISystem& ui = UISystem::Of(*world);
    const UIRect shot = At(Path("Safe/Actions/shotGroup/shotButton"))->GetComponent<RectTransform>()->WorldRect();
    EXPECT_EQ(ui.Raycast(shot.Center()), At(Path("Safe/Actions/shotGroup/shotButton")));
    EXPECT_EQ(ui.Raycast({shot.X - 1.f, shot.Center().y}), At(Path("tutorialGroup/Step1/Dim")));
    EXPECT_EQ(ui.Raycast({shot.Center().x, shot.Y + shot.Height + 1.f}), At(Path("tutorialGroup/Step1/Dim")));
    ASSERT_EQ(Tap(Path("tutorialGroup/Step1/closeButton")), TapStatus::Ok);
    Frames(1);
    EXPECT_EQ(TimeScale(), 1.f);

    // A monster in sight: frozen again, no way out but the shot.
    survival->OnWeaponCanShot(true);
    Frames(2);
    ASSERT_TRUE(Visible(Path("noButtonTutorialGroup/Step0")));
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_EQ(Tap(Path("Safe/Actions/transformButton")), TapStatus::Hidden);
    Key(Key::Escape);
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_EQ(store->TutorialStep(), Hud::StepShot);
    ASSERT_EQ(Tap(Path("Safe/Actions/shotGroup/shotButton")), TapStatus::Ok);
    Frames(1);
    EXPECT_FALSE(Visible(Path("noButtonTutorialGroup")));
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_EQ(Player().BulletNum(), 7);
    EXPECT_EQ(Saved(DynamicDataManagerZuro::TutorialKey), Hud::StepSurvivalDone);
    Seconds(1.0);
    EXPECT_FALSE(Visible(Path("noButtonTutorialGroup"))) << "the lesson is over: not again";
}

// Declining the free gun skips the gun lesson: the Hunt tutorial still comes next.
TEST_F(SurvivalHud, DecliningTheFreeGunEndsTheSurvivalTutorial) {
    Play(Hud::StepFreeGun);
    UntilPlaying();
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::SelectWeapon); }, 1));
    Seconds(1.0);
    ASSERT_EQ(Tap("SelectWeaponUI/Panel/Card/noThanksButton"), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return !Shown(UIConfigKesto::SelectWeapon); }, 2));
    Frames(2);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(Player().HasGun());
    EXPECT_EQ(store->TutorialStep(), Hud::StepSurvivalDone);
}

// The pause menu (the settings screen with [1]) stops time and the match; Resume lets it go on,
// Home leaves the match for the home screen.
TEST_F(SurvivalHud, PauseStopsTheMatchUntilResumed) {
    Play();
    UntilPlaying();
    ASSERT_EQ(Tap(Path("Safe/TopBar/settingButton")), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::Setting); }, 1));
    Frames(1);
    EXPECT_EQ(TimeScale(), 0.f);
    const int left = survival->GameplayTime();
    Seconds(2.0);
    EXPECT_EQ(survival->GameplayTime(), left);
    ASSERT_EQ(Tap("SettingUI/Panel/Card/Right/PauseGroup/ResumeButton"), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return !Shown(UIConfigKesto::Setting); }, 2));
    EXPECT_EQ(TimeScale(), 1.f);
    ASSERT_EQ(Tap(Path("Safe/TopBar/settingButton")), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::Setting); }, 1));
    Seconds(1.0);
    ASSERT_EQ(Tap("SettingUI/Panel/Card/Right/PauseGroup/HomeButton"), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return survival->Phase() == SurvivalPhase::Idle; }, 2));
    EXPECT_FALSE(Shown(UIConfigKesto::Gameplay));
    EXPECT_EQ(TimeScale(), 1.f);
}

// Each key acts once, as its button would (Space twice is the box form and back).
TEST_F(SurvivalHud, TheKeysPressTheHudsButtons) {
    Play();
    Key(Key::Space);
    EXPECT_EQ(Player().Form(), CollectorFormZuro::Box);
    Key(Key::E);
    EXPECT_EQ(Player().Form(), CollectorFormZuro::Normal);
    const int preset = store->CurCameraSizeId();
    Key(Key::C);
    EXPECT_EQ(store->CurCameraSizeId(), (preset + 1) % 3);
    Key(Key::Num2);
    EXPECT_EQ(Player().text->Text(), "Let's DO THIS!");
    Key(Key::G);
    EXPECT_TRUE(Until([this] { return Shown(UIConfigKesto::SelectWeapon); }, 1));
}

}  // namespace
