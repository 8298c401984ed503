// The role screen of a Hunt match: each choice and its video, the random side when the countdown
// ends or the player declines, and the first announced role winning over a late video answer or
// a press during the announcement.
#include <gtest/gtest.h>

#include <optional>

#include "GameScreensFixture.h"
#include "data/UIConfigKesto.h"
#include "ui/hunt/SelectRoleHuntUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

class SelectRole : public GameScreensFixture {
protected:
    // A match that asks for the role, with the role screen in and its countdown running.
    void OpenRoleScreen(double adShowSeconds = 0) {
        StartAds(adShowSeconds);
        BuildMatch();
        gm->StartMatch(std::nullopt);
        ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::SelectRole); }, 40));
        screen = Loaded<SelectRoleHuntUIControllerKesto>(UIConfigKesto::SelectRole);
        ASSERT_NE(screen, nullptr);
        Seconds(0.6);
        ASSERT_FALSE(screen->IsPopupMoving());
        EXPECT_EQ(gm->Phase(), HuntPhase::Countdown);
        EXPECT_FALSE(gm->IsRoleChosen());
    }
    std::string Card(const char* button) const { return std::string("SelectRoleUI/Panel/selectGroup/Cards/") + button; }
    std::string Announced() const { return Text("SelectRoleUI/Panel/showTeamGroup/showTeamText"); }

    SelectRoleHuntUIControllerKesto* screen = nullptr;
};

struct Choice {
    const char* Name;
    const char* Button;  // null: No thanks
    AdOutcome Video;
    std::optional<TeamZuro> Team;  // none: not announced; a random side for No thanks
    bool Special;
    const char* Title;
    const char* Event;
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.Name; }

class RoleChoice : public SelectRole, public ::testing::WithParamInterface<Choice> {};

// A watched video gives its role (the seeker is given whatever the video's answer); the
// announcement shows for 2 s, then the match has the role and the screen slides away. A hider or
// baby video not watched leaves the choice open with the countdown running.
TEST_P(RoleChoice, AnnouncesTheRoleAndSetsItUp) {
    const Choice& c = GetParam();
    OpenRoleScreen();
    NextAd(c.Video);
    ASSERT_EQ(Tap(c.Button ? Card(c.Button) : "SelectRoleUI/Panel/selectGroup/noThankButton"), TapStatus::Ok);
    Seconds(1.3);  // the stand-in video plays for 1 s
    EXPECT_EQ(Events(c.Event), 1);
    if (!c.Team && c.Button) {
        EXPECT_FALSE(screen->IsAnnouncing());
        EXPECT_TRUE(Visible("SelectRoleUI/Panel/selectGroup"));
        EXPECT_EQ(Tap(Card(c.Button)), TapStatus::Ok) << "the choice stays open";
        return;
    }
    ASSERT_TRUE(screen->IsAnnouncing());
    const TeamZuro team = c.Team ? *c.Team : screen->curSelectTeam;
    EXPECT_EQ(Announced(), c.Title ? std::string(c.Title)
                                   : std::string(team == TeamZuro::Seeker ? "You Are Seeker" : "You Are Hider"));
    EXPECT_EQ(Text("SelectRoleUI/Panel/showTeamGroup/teamMissionText"),
              team == TeamZuro::Seeker ? "Smash everything you doubt" : "Disguised to not buster");
    EXPECT_FALSE(gm->IsRoleChosen());
    Seconds(2.0);
    ASSERT_TRUE(gm->IsRoleChosen());
    EXPECT_EQ(gm->CurPlayerTeam(), team);
    EXPECT_EQ(gm->IsSpecialCharacter, c.Special);
    Seconds(0.6);
    EXPECT_FALSE(Shown(UIConfigKesto::SelectRole));
}

INSTANTIATE_TEST_SUITE_P(Choices, RoleChoice,
                         ::testing::Values(Choice{"HiderWatched", "hiderButton", AdOutcome::Complete, TeamZuro::Hider,
                                                  false, "You Are Hider", "Zuro_Select_Hider"},
                                           Choice{"HiderClosed", "hiderButton", AdOutcome::Close, std::nullopt, false,
                                                  nullptr, "LevelBonus_SelectHider"},
                                           Choice{"SeekerWatched", "seekerButton", AdOutcome::Complete,
                                                  TeamZuro::Seeker, false, "You Are Seeker", "Zuro_Select_Seeker"},
                                           Choice{"SeekerFailed", "seekerButton", AdOutcome::Fail, TeamZuro::Seeker,
                                                  false, "You Are Seeker", "LevelBonus_SelectSeeker"},
                                           Choice{"BabyWatched", "babyButton", AdOutcome::Complete, TeamZuro::Hider,
                                                  true, "You Are Baby Hider", "Zuro_Select_Baby"},
                                           Choice{"BabyClosed", "babyButton", AdOutcome::Close, std::nullopt, false,
                                                  nullptr, "LevelBonus_SelectBaby"},
                                           Choice{"NoThanks", nullptr, AdOutcome::Complete, std::nullopt, false,
                                                  nullptr, "Zuro_Select_Random"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Left alone, the countdown draws a side within 5 s, never the baby (even after a baby match),
// with the tick at 2, 1 and 0.
TEST_F(SelectRole, TheCountdownDrawsASideNeverTheBaby) {
    OpenRoleScreen();
    EXPECT_EQ(Text("SelectRoleUI/Panel/selectGroup/waitCountDownText"), "5");
    Seconds(2.05);
    EXPECT_EQ(Text("SelectRoleUI/Panel/selectGroup/waitCountDownText"), "3");
    ASSERT_TRUE(Until([this] { return screen->IsAnnouncing(); }, 3.5));
    EXPECT_FALSE(screen->isSpecial);
    EXPECT_NE(Announced(), "You Are Baby Hider");
    ASSERT_TRUE(Until([this] { return gm->IsRoleChosen(); }, 3));
    EXPECT_FALSE(gm->IsSpecialCharacter);
}

// A press during the announcement changes nothing; two presses in one frame act once (the first
// asks for its video, the second waits for nothing).
TEST_F(SelectRole, APressDuringTheAnnouncementOrWithAVideoOutIsIgnored) {
    OpenRoleScreen();
    ASSERT_EQ(Tap(Card("hiderButton")), TapStatus::Ok);
    ASSERT_EQ(Tap("SelectRoleUI/Panel/selectGroup/noThankButton"), TapStatus::Ok);  // the same frame
    ASSERT_TRUE(Until([this] { return screen->IsAnnouncing(); }, 3));
    EXPECT_EQ(Announced(), "You Are Hider");
    EXPECT_EQ(Events("Zuro_Select_Random"), 0);
    screen->OnSeekerClick();
    screen->OnBabyClick();
    screen->OnNoThanksClick();
    Seconds(2.1);
    EXPECT_EQ(gm->CurPlayerTeam(), TeamZuro::Hider);
    EXPECT_FALSE(gm->IsSpecialCharacter);
    EXPECT_EQ(Events("Zuro_Select_Seeker"), 0);
}

// A video asked for just before the countdown ends: the side drawn at 0 is announced, and the
// video's answer, coming after, is ignored (the baby it would give never comes).
TEST_F(SelectRole, AVideoAnswerAfterTheDrawIsIgnored) {
    OpenRoleScreen(1.5);  // an ad takes 1.5 s to come up
    ASSERT_TRUE(Until([this] { return Text("SelectRoleUI/Panel/selectGroup/waitCountDownText") == "1"; }, 6));
    ASSERT_EQ(Tap(Card("babyButton")), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return screen->IsAnnouncing(); }, 1.4));
    const TeamZuro drawn = screen->curSelectTeam;
    ASSERT_TRUE(Until([] { return !AdManager::Ins->IsRewardVideoAvailable(); }, 2));  // the video plays
    Seconds(3.0);
    EXPECT_TRUE(gm->IsRoleChosen());
    EXPECT_EQ(gm->CurPlayerTeam(), drawn);
    EXPECT_FALSE(gm->IsSpecialCharacter);
    EXPECT_NE(Announced(), "You Are Baby Hider");
}

}  // namespace
