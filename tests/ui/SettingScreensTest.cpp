// The settings screen from home and as the pause menu, the profile screen with the name rule and
// the consent question, and the rating screen.
#include <gtest/gtest.h>

#include "MenuScreensFixture.h"
#include "data/MatchControllers.h"
#include "data/PlayerName.h"
#include "data/PlayerSettings.h"
#include "data/UIConfigKesto.h"
#include "platform/sdk/LocalStoreReview.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/UIPreferences.h"
#include "ui/ProfileUIControllerKesto.h"
#include "ui/RateUIControllerKesto.h"
#include "ui/SettingUIControllerKesto.h"
#include "ui/StaticClass.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Prefixes of element paths, both ending in a slash. Name is built from Card, so it has to stay
// below it: constants in one file are initialised in order.
const std::string Card = "SettingUI/Panel/Card/";
const std::string Name = Card + "Right/SettingGroup/NameRow/";

// A match controller that remembers what the pause menu told it.
struct FakeMatch : Component, IMatchController {
    // Kept in call order and compared whole, so a missing, repeated or misplaced notice fails the
    // test.
    std::vector<std::string> Heard;
    void OnPauseGame(bool isPause) override { Heard.push_back(isPause ? "pause" : "resume"); }
    void OnLeaveGame() override { Heard.push_back("leave"); }
    void Revival() override { Heard.push_back("revival"); }
    void AddTime(int) override { Heard.push_back("addTime"); }
};

class SettingScreens : public MenuScreensFixture {
protected:
    void SetUp() override {
        // The base fixture creates the world and the canvas, so it runs before the store is loaded
        // and the match is added.
        MenuScreensFixture::SetUp();
        LoadStore();
        match = world->CreateGameObject("Match")->AddComponent<FakeMatch>();
        world->Service<MatchControllers>().Register(GameMode::Survival, *match);
    }
    // A screen that stands for one not built here (the home screen, a match's HUD).
    void Stand(const std::string& name, bool open) {
        GameObject* go = world->CreateGameObject(name, &canvas->UILayerParents[0]->GetTransform());
        go->AddComponent<RectTransform>()->Stretch();
        // Entered in LoadedUI by hand, under the same name as its UIID, so that the canvas finds
        // it by name without a template.
        canvas->LoadedUI[name] = go->AddComponent<BaseUIMenu>();
        canvas->LoadedUI[name]->UIID = name;
        // Starts hidden: with open false the screen is loaded but Shown is false until something
        // opens it.
        go->SetActive(false);
        if (open) canvas->OpenUI(name);
    }
    // Belongs to its game object in the world, so it is valid only until TearDown.
    FakeMatch* match = nullptr;
};

// The parameter 0 opens the screen as plain settings, 1 as the pause menu. The rows are pressed on
// one open screen, and each saved value is read back without closing it.
TEST_F(SettingScreens, FromHomeNothingPausesAndTheSwitchesAreSavedAtOnce) {
    auto* screen = Open<SettingUIControllerKesto>(UIConfigKesto::Setting, UIParams{0});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsPauseMenu());
    EXPECT_EQ(Tap(Card + "Right/PauseGroup/HomeButton"), TapStatus::Hidden);
    EXPECT_EQ(world->GetTime().TimeScale(), 1.f);
    EXPECT_TRUE(match->Heard.empty());

    Press(Card + "Left/SoundRow/SfxButton");
    // The fallback is 1, so a switch that was never saved reads as on and fails here; only a
    // stored 0 passes.
    EXPECT_EQ(Saved().GetInt("IsSFXOn", 1), 0);
    EXPECT_EQ(TextAt(Card + "Left/SoundRow/SfxButton/State"), "Off");
    Press(Card + "Left/TextSizeRow/Size150");
    EXPECT_EQ(Saved().GetInt("TextSize"), 150);
    // The saved percentage becomes a factor: 150 gives 1.5.
    EXPECT_FLOAT_EQ(UIPreferences::TextScaleOf(*world), 1.5f) << "every screen's text follows";
    Press(Card + "Left/MotionRow/MotionButton");
    EXPECT_TRUE(UIPreferences::ReducedMotionOf(*world));
    Press(Card + "Right/SettingGroup/ConsentRow/ConsentButton");
    EXPECT_EQ(world->Service<PlayerSettings>().Consent(), ConsentAnswer::On);
}

TEST_F(SettingScreens, ARefusedNameSaysWhyAndKeepsTheOldOne) {
    // A known old name, so that a refusal can be told from a change.
    store->SetUserName("Player7");
    Open<SettingUIControllerKesto>(UIConfigKesto::Setting, UIParams{0});
    const std::string hint = Card + "Right/SettingGroup/NameHint/Text";
    struct Case {
        std::string Typed;
        std::string Stored;
        std::string Hint;
    };
    // Both rows use the same open screen, and the order matters: five spaces trim to nothing and
    // leave Player7, then "  Zed  " is trimmed and stored as Zed. The other way round, the refused
    // row would find Zed.
    for (const Case& c :
         {Case{"     ", "Player7", PlayerName::Hint(NameProblem::Empty)}, Case{"  Zed  ", "Zed", "Saved."}}) {
        ASSERT_EQ(UIAutomation::Type(*world, Name + "NameInput", c.Typed).Status, TapStatus::Ok);
        Press(Name + "ChangeNameButton");
        EXPECT_EQ(store->UserName(), c.Stored) << c.Typed;
        EXPECT_EQ(TextAt(hint), c.Hint) << c.Typed;
    }
    // The field stops at 16 characters; a longer name from elsewhere is refused whole.
    ASSERT_EQ(UIAutomation::Type(*world, Name + "NameInput", std::string(10000, 'a')).Status, TapStatus::Ok);
    EXPECT_EQ(TextAt(Name + "NameInput/Text"), std::string(16, 'a'));
    // The rule is asked directly because the field has already cut its text to 16 characters and
    // can't deliver a longer one.
    EXPECT_FALSE(PlayerName::Check(std::string(10000, 'a')).Ok());
}

TEST_F(SettingScreens, AsThePauseMenuItPausesResumesAndLeavesForHome) {
    // Home is loaded but closed, and the HUD is open, so that leaving can be seen to swap them.
    Stand(UIConfigKesto::Home, false);
    Stand(UIConfigKesto::Gameplay, true);
    auto* screen = Open<SettingUIControllerKesto>(UIConfigKesto::Setting, UIParams{1});
    EXPECT_TRUE(screen->IsPauseMenu());
    // Time stands still from here, yet the screen has to slide and its buttons answer, so neither
    // may depend on scaled time.
    EXPECT_EQ(world->GetTime().TimeScale(), 0.f);
    EXPECT_EQ(match->Heard, std::vector<std::string>{"pause"});
    EXPECT_EQ(TextAt(Card + "Title"), "Paused");
    Press(Card + "Right/PauseGroup/ResumeButton");
    // Press still requires the tap to be accepted, so what is checked is that the second way out
    // sends no second "resume" to the match.
    Press(Card + "CloseButton");  // during the slide out: nothing more
    Seconds(0.7);
    EXPECT_FALSE(Shown(UIConfigKesto::Setting));
    EXPECT_EQ(world->GetTime().TimeScale(), 1.f);
    EXPECT_EQ(match->Heard, (std::vector<std::string>{"pause", "resume"}));

    // Opened again in the same test: the list of notices goes on from the first round, and the
    // screen has to pause afresh after a resume.
    Open<SettingUIControllerKesto>(UIConfigKesto::Setting, UIParams{1});
    Press(Card + "Right/PauseGroup/HomeButton");
    Seconds(0.7);
    EXPECT_EQ(world->GetTime().TimeScale(), 1.f);
    EXPECT_TRUE(Shown(UIConfigKesto::Home));
    EXPECT_FALSE(Shown(UIConfigKesto::Gameplay));
    // Leaving sends "leave" alone, with no "resume" before it, although the time scale is back at
    // 1.
    EXPECT_EQ(match->Heard, (std::vector<std::string>{"pause", "resume", "pause", "leave"}));
}

TEST_F(SettingScreens, TheProfileAsksForConsentOnceAndKeepsTheScreenForABadName) {
    store->SetUserName("Player7");
    auto* profile = Open<ProfileUIControllerKesto>(UIConfigKesto::ProfileSetup);
    // The consent question shows because no answer is stored yet; the rest of the test depends on
    // starting from that state.
    ASSERT_TRUE(profile->IsAskingConsent());
    // A tab counts as blank, just as spaces do.
    ASSERT_EQ(UIAutomation::Type(*world, "ProfileUI/Panel/Card/NameSide/NameInput", "\t").Status, TapStatus::Ok);
    Press("ProfileUI/Panel/Card/OkButton");
    Seconds(0.7);
    EXPECT_TRUE(Shown(UIConfigKesto::ProfileSetup)) << "refused: the player fixes it";
    EXPECT_EQ(TextAt("ProfileUI/Panel/Card/NameSide/NameHint/Text"), PlayerName::Hint(NameProblem::Empty));
    // A refused name holds back the whole form: the consent answer is not stored either.
    EXPECT_EQ(world->Service<PlayerSettings>().Consent(), ConsentAnswer::Unanswered);

    Press("ProfileUI/Panel/Card/ConsentGroup/ConsentButton");
    // One press moves the unanswered question to Allow, but the answer is read from the settings
    // only after OK.
    EXPECT_EQ(TextAt("ProfileUI/Panel/Card/ConsentGroup/ConsentButton/State"), "Allow");
    // Typed into the screen that stayed open after the refusal; the spaces around the name are
    // trimmed before it is stored.
    ASSERT_EQ(UIAutomation::Type(*world, "ProfileUI/Panel/Card/NameSide/NameInput", " Ada ").Status, TapStatus::Ok);
    Press("ProfileUI/Panel/Card/OkButton");
    Seconds(0.7);
    EXPECT_FALSE(Shown(UIConfigKesto::ProfileSetup));
    EXPECT_EQ(store->UserName(), "Ada");
    EXPECT_EQ(world->Service<PlayerSettings>().Consent(), ConsentAnswer::On);

    // The stored answer, not the screen's own state, has to suppress the question, so the screen
    // is opened a second time.
    profile = Open<ProfileUIControllerKesto>(UIConfigKesto::ProfileSetup);
    EXPECT_FALSE(profile->IsAskingConsent()) << "asked once";
    ASSERT_EQ(UIAutomation::Type(*world, "ProfileUI/Panel/Card/NameSide/NameInput", "   ").Status, TapStatus::Ok);
    // The same kind of blank name kept the screen open under OK. Closing drops the typed text, so
    // Ada stays.
    Press("ProfileUI/Panel/Card/CloseButton");
    Seconds(0.7);
    EXPECT_FALSE(Shown(UIConfigKesto::ProfileSetup)) << "the close button always closes";
    EXPECT_EQ(store->UserName(), "Ada");
}

TEST_F(SettingScreens, RatingIsRememberedOnlyWhenThePlayerAgrees) {
    // Started before the screen opens, since agreeing asks the review service; the ad manager
    // isn't needed, so StartAds is not used.
    world->Service<Sdks>().Start(SdksOptions::Instant());
    Open<RateUIControllerKesto>(UIConfigKesto::Rate);
    Press("RateUI/Panel/Card/CloseButton");
    Seconds(0.7);
    // Checked before the agreeing round, because the rating is remembered from then on.
    EXPECT_FALSE(StaticClass::IsRated(*world));
    Open<RateUIControllerKesto>(UIConfigKesto::Rate);
    Press("RateUI/Panel/Card/RateButton");
    Seconds(0.7);
    EXPECT_TRUE(StaticClass::IsRated(*world));
    // The count covers both rounds, so 1 also shows that closing the screen requested no review.
    EXPECT_EQ(world->Service<Sdks>().LocalReview()->ReviewRequests(), 1);
    EXPECT_FALSE(Shown(UIConfigKesto::Rate));
}

}  // namespace
