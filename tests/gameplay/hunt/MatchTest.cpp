// The road of a Hunt match with hand-ticked time: the countdown, the role, the timer, the
// results, the second chances, leaving, and the faults mended on the way.
#include <algorithm>
#include <set>
#include <vector>

#include "MatchFixture.h"
#include "data/UIConfigKesto.h"
#include "gameplay/common/WorldMoveEffectControllerZuro.h"
#include "platform/core/Invoker.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIMenu.h"
#include "ui/CanvasManager.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// What the match raised, in order.
struct Heard {
    std::vector<HuntPhase> Phases;
    std::vector<int> Countdown, Clock;
    std::vector<TeamZuro> Roles;
    int StartGame = 0, EndGame = 0;
    double StartedAt = -1, ReadyAt = -1;
};

class Match : public MatchFixture {
public:
    void SetUp() override {
        MatchFixture::SetUp();
        gm->PhaseChanged.Add([this](HuntPhase p) {
            heard.Phases.push_back(p);
            if (p == HuntPhase::Countdown) heard.ReadyAt = world.GetTime().TimeD();
        });
        gm->WaitCountDown.Add([this](int t) { heard.Countdown.push_back(t); });
        gm->GameplayCountDown.Add([this](int t) { heard.Clock.push_back(t); });
        gm->PlayerChooseRole.Add([this](TeamZuro t) { heard.Roles.push_back(t); });
        gm->StartGame.Add([this] {
            ++heard.StartGame;
            heard.StartedAt = world.GetTime().TimeD();
        });
        gm->EndGame.Add([this] { ++heard.EndGame; });
    }
    // A screen of the screen manager that needs no template: loaded under `name`, hidden.
    BaseUIMenu* FakeScreen(const std::string& name) {
        if (!CanvasManager::Ins) world.CreateGameObject("Canvas")->AddComponent<CanvasManager>();
        CanvasManager& canvas = *CanvasManager::Ins;
        GameObject* go = world.CreateGameObject(name, &canvas.UILayerParents[0]->GetTransform());
        go->AddComponent<RectTransform>()->Stretch();
        auto* menu = go->AddComponent<BaseUIMenu>();
        menu->UIID = name;
        go->SetActive(false);
        canvas.LoadedUI[name] = menu;
        return menu;
    }
    bool LevelEvent(const std::string& state, const std::string& role) {
        for (const AnalyticsEvent& e : Analytics().Events())
            if (e.Name == "Zuro_Level_Bonus" && e.Params.size() == 2 &&
                std::get<std::string>(e.Params[0].Value) == state && std::get<std::string>(e.Params[1].Value) == role)
                return true;
        return false;
    }
    Heard heard;
};

TEST_F(Match, ASeekersRoadFromTheButtonToTheHunt) {
    PlayUntilTheHunt(TeamZuro::Seeker);
    EXPECT_EQ(heard.Phases, (std::vector<HuntPhase>{HuntPhase::Loading, HuntPhase::Countdown, HuntPhase::Playing}));
    // The start countdown: 16 - the player's slot (1 to 5) seconds, every second down to 0.
    ASSERT_FALSE(heard.Countdown.empty());
    const int c = heard.Countdown.front();
    EXPECT_GE(c, 11);
    EXPECT_LE(c, 15);
    std::vector<int> expected;
    for (int t = c; t >= 0; --t) expected.push_back(t);
    EXPECT_EQ(heard.Countdown, expected);
    EXPECT_NEAR(heard.StartedAt - heard.ReadyAt, c, 2 * kFrame);
    EXPECT_EQ(heard.StartGame, 1);
    EXPECT_EQ(heard.Roles, std::vector<TeamZuro>{TeamZuro::Seeker});
    EXPECT_EQ(gm->CurState(), GameStateZuro::Playing);
    EXPECT_TRUE(LevelEvent("start", "seeker"));
    // Every bot spawned, each with a name of its own; the seekers were put into the house.
    ASSERT_TRUE(Until([this] { return gm->NumHiders() == 10; }));
    std::set<std::string> names;
    for (auto* h : gm->Hiders()) names.insert(h->BotName());
    for (auto* s : gm->Seekers()) names.insert(s->BotName());
    EXPECT_EQ(names.size(), 11u);
    EXPECT_EQ(gm->NumSeekers(), 2);  // the bot and the player
    const MapControllerHuntZuro& map = *gm->CurMap();
    for (auto* s : gm->Seekers()) EXPECT_GT(s->GetTransform().Position().z, -15.f) << "still in the booth";
    EXPECT_LT(math::Distance(player->GetTransform().Position(), map.StartSeekerPos[1]), 1.f);
    EXPECT_FALSE(map.IsOverviewShown());
    // The match clock.
    Seconds(2.0);
    ASSERT_GE(heard.Clock.size(), 3u);
    EXPECT_EQ(heard.Clock[0], 60);
    EXPECT_EQ(heard.Clock[2], 58);
}

struct TimeOut {
    TeamZuro Role;
    HuntResult Result;
    int Cause;
};
class MatchTimeOut : public Match, public ::testing::WithParamInterface<TimeOut> {};

TEST_P(MatchTimeOut, TheTimerDecides) {
    const TimeOut& t = GetParam();
    PlayUntilTheHunt(t.Role);
    StillSeekers();
    FastSeconds(61);
    EXPECT_EQ(gm->Phase(), HuntPhase::Ended);
    EXPECT_EQ(gm->Result(), t.Result);
    EXPECT_EQ(gm->LoseCause(), t.Cause);
    EXPECT_EQ(gm->CurState(), GameStateZuro::End);
    EXPECT_EQ(heard.EndGame, 1);
    EXPECT_EQ(LevelEvent("win", "hider"), t.Result == HuntResult::Win);
    for (auto* h : gm->Hiders())
        if (!h->IsDead()) EXPECT_EQ(h->Intent(), HuntBotIntent::Ended);
}

INSTANTIATE_TEST_SUITE_P(Roles, MatchTimeOut,
                         ::testing::Values(TimeOut{TeamZuro::Hider, HuntResult::Win, -1},
                                           TimeOut{TeamZuro::Seeker, HuntResult::Lose, 1}),
                         [](const auto& info) { return std::string(EnumName(info.param.Role)); });

TEST_F(Match, TheLastHiderFoundWinsAtOnceAndTheWinScreenComesTwoSecondsLater) {
    PlayUntilTheHunt(TeamZuro::Seeker);
    StillSeekers();
    ASSERT_TRUE(Until([this] { return gm->NumHiders() == 10; }));
    LogCapture log;
    const auto bots = gm->Hiders();
    for (size_t i = 0; i + 1 < bots.size(); ++i) bots[i]->OnHit();
    EXPECT_EQ(gm->CurNumHiders(), 1);
    EXPECT_EQ(gm->Phase(), HuntPhase::Playing);
    bots.back()->OnHit();
    EXPECT_EQ(gm->Result(), HuntResult::Win);
    const int left = gm->SecondsLeft();
    Seconds(1.9);
    EXPECT_FALSE(log.Contains("no WinUI screen"));
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("no WinUI screen"));
    Seconds(2);
    EXPECT_EQ(gm->SecondsLeft(), left) << "the timer stopped";
    EXPECT_EQ(heard.EndGame, 1);
}

TEST_F(Match, ACaughtHiderIsRevivedAndTheClockGoesOnFromTheSecondsLeft) {
    PlayUntilTheHunt(TeamZuro::Hider);
    StillSeekers();
    ASSERT_TRUE(Until([this] { return gm->SecondsLeft() <= 30; }, 40));
    const int hiders = gm->CurNumHiders();
    player->OnHit();
    EXPECT_EQ(gm->Result(), HuntResult::Lose);
    EXPECT_EQ(gm->LoseCause(), 0);
    EXPECT_EQ(gm->CurNumHiders(), hiders - 1);
    Seconds(5);
    EXPECT_EQ(gm->SecondsLeft(), 30);
    LogCapture log;
    gm->AddTime(20);  // the wrong second chance for a capture
    EXPECT_TRUE(log.ContainsError("AddTime is for a match whose time ran out"));
    gm->Revival();
    EXPECT_EQ(gm->Phase(), HuntPhase::Playing);
    EXPECT_EQ(gm->CurNumHiders(), hiders);
    EXPECT_EQ(gm->Revivals(), 1);
    EXPECT_FALSE(player->IsDead());
    // Three seconds of protection.
    Seconds(2.5);
    player->OnHit();
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(gm->SecondsLeft(), 28);
    Seconds(0.6);
    player->OnHit();
    EXPECT_TRUE(player->IsDead());
}

TEST_F(Match, ExtraTimeGivesTwentyMoreSecondsAfterATimeOut) {
    PlayUntilTheHunt(TeamZuro::Seeker);
    StillSeekers();
    FastSeconds(61);
    ASSERT_EQ(gm->LoseCause(), 1);
    LogCapture log;
    gm->Revival();  // the wrong second chance for a time-out
    EXPECT_TRUE(log.ContainsError("Revival is for a player who was caught"));
    // The lose screen reaches the match through the registry of the mode's controllers.
    IMatchController* match = world.Service<MatchControllers>().For(GameMode::Hunt);
    ASSERT_EQ(match, static_cast<IMatchController*>(gm));
    match->AddTime(20);
    EXPECT_EQ(gm->Phase(), HuntPhase::Playing);
    EXPECT_EQ(gm->SecondsLeft(), 20);
    Seconds(5);
    EXPECT_EQ(gm->SecondsLeft(), 15);
    EXPECT_EQ(gm->ExtraTimes(), 1);
}

// Mended: a second role (a late video answer, another press) is ignored; the first one stands.
TEST_F(Match, TheFirstRoleAnnouncedWinsForTheMatch) {
    PlayUntilTheHunt(TeamZuro::Seeker);
    ASSERT_TRUE(Until([this] { return gm->NumHiders() == 10; }));
    gm->SetupPlayerRole(TeamZuro::Hider, true);
    EXPECT_EQ(gm->CurPlayerTeam(), TeamZuro::Seeker);
    EXPECT_FALSE(gm->IsSpecialCharacter);
    EXPECT_EQ(gm->NumHiders(), 10);
    EXPECT_EQ(gm->NumSeekers(), 2);
    EXPECT_EQ(heard.Roles.size(), 1u);
}

// A seeker chosen after the countdown would wait in the sealed booth for ever: it is put into
// the house at once. The role waits for the loading screen to close.
TEST_F(Match, ASeekerChosenAfterTheCountdownIsPutIntoTheHouse) {
    BaseUIMenu* loading = FakeScreen(UIConfigKesto::Loading);
    gm->StartMatch(TeamZuro::Seeker);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 40));
    EXPECT_FALSE(gm->IsRoleChosen()) << "the loading screen is still up";
    CanvasManager::Ins->CloseUI(loading);
    Frames(2);
    ASSERT_TRUE(gm->IsRoleChosen());
    EXPECT_LT(math::Distance(player->GetTransform().Position(), gm->CurMap()->StartSeekerPos[1]), 1.f);
}

TEST_F(Match, LeavingDuringTheCountdownReturnsEveryActorToThePool) {
    gm->StartMatch(TeamZuro::Hider);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Countdown; }));
    Seconds(1);
    ASSERT_GT(InUse(GameManagerHuntZuro::HiderBotPool), 0);
    gm->OnLeaveGame();
    const size_t ticks = heard.Countdown.size();
    Seconds(10);
    EXPECT_EQ(gm->Phase(), HuntPhase::Idle);
    EXPECT_EQ(heard.EndGame, 1);
    EXPECT_EQ(heard.Countdown.size(), ticks) << "the countdown stopped";
    for (int pool = 0; pool < static_cast<int>(PoolManagerZuro::Ins->PoolObjectPrefabs().size()); ++pool)
        EXPECT_EQ(InUse(pool), 0) << "pool " << pool;
}

struct TutorialCase {
    int Step;
    TeamZuro Asked;
    int StepAfter;
    TeamZuro Played;
};
class MatchTutorial : public Match, public ::testing::WithParamInterface<TutorialCase> {};

// The first Hunt match after the Survival tutorial (step 6) is the Hunt tutorial (step 7): the
// player seeks and the nearest hider is shown.
TEST_P(MatchTutorial, TheStepAfterTheSurvivalTutorialStartsTheHuntOne) {
    const TutorialCase& c = GetParam();
    progress->SetTutorialStep(c.Step);
    gm->StartMatch(c.Asked);
    ASSERT_TRUE(Until([this] { return gm->IsRoleChosen(); }));
    EXPECT_EQ(progress->TutorialStep(), c.StepAfter);
    EXPECT_EQ(world.Service<PlayerPrefs>().Store().GetInt(DynamicDataManagerZuro::TutorialKey, -1), c.StepAfter);
    EXPECT_EQ(gm->CurPlayerTeam(), c.Played);
    const auto hiders = gm->Hiders();
    const bool shown = std::any_of(hiders.begin(), hiders.end(), [](HiderBotControllerZuro* h) {
        return h->boosterArrow && h->boosterArrow->GetGameObject().ActiveSelf();
    });
    EXPECT_EQ(shown, c.StepAfter == GameManagerHuntZuro::HuntTutorialStep);
}

INSTANTIATE_TEST_SUITE_P(Steps, MatchTutorial,
                         ::testing::Values(TutorialCase{6, TeamZuro::Hider, 7, TeamZuro::Seeker},
                                           TutorialCase{0, TeamZuro::Hider, 0, TeamZuro::Hider}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.Step); });

// Mended: the hint of the tutorial is opened once, not every frame while it shows.
TEST_F(Match, TheTutorialHintOpensOnlyWhenItIsNotShown) {
    FakeScreen(UIConfigKesto::Tutorial);
    progress->SetTutorialStep(GameManagerHuntZuro::HuntTutorialStep);
    PlayUntilTheHunt(TeamZuro::Seeker);
    StillSeekers();
    HiderBotControllerZuro* bot = gm->Hiders().front();
    bot->EndGame(false);
    bot->Mover()->TurnOnOffMover(true);
    bot->Mover()->Teleport(player->GetTransform().Position() + player->Facing() * 2.f);
    Seconds(1);
    const auto opened = CanvasManager::Ins->OpenedNames(UILayer::Menu);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), std::string(UIConfigKesto::Tutorial)), 1);
}

// Mended: a wait for the house that does not end says so after 10 s, once, and waits on.
TEST_F(Match, AHouseThatNeverComesIsReportedAfterTenSeconds) {
    world.GetScenes().Register(GameplayConstantZuro::BonusMapSceneId, "Empty", [](World&, Scene&) {});
    LogCapture log;
    gm->StartMatch(TeamZuro::Hider);
    FastSeconds(9.8);
    EXPECT_TRUE(log.Errors().empty());
    FastSeconds(0.4);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("still waiting for the house"));
    FastSeconds(20);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(gm->Phase(), HuntPhase::Loading);
}

// Mended: a hider's death fade cut short by the pool (a match left at once) never returns the
// bot from the next match.
TEST_F(Match, ADeathFadeCutShortNeverReturnsABotOfTheNextMatch) {
    PlayUntilTheHunt(TeamZuro::Seeker);
    gm->Hiders().front()->OnHit();
    gm->OnLeaveGame();
    PlayUntilTheHunt(TeamZuro::Hider);
    StillSeekers();
    ASSERT_TRUE(Until([this] { return gm->Hiders().size() == 10; }));
    Seconds(5);  // longer than a fade
    EXPECT_EQ(InUse(GameManagerHuntZuro::HiderBotPool), 10);
}

// Mended: a seeker's chat loop is one per life: set up again it does not pile up, and returned
// to the pool it stops.
TEST_F(Match, ASeekersChatLoopIsOnePerLife) {
    gm->StartMatch(TeamZuro::Hider);
    ASSERT_TRUE(Until([this] { return !gm->Seekers().empty(); }));
    SeekerBotControllerZuro* bot = gm->Seekers().front();
    EXPECT_TRUE(bot->IsInvoking(SeekerBotControllerZuro::ChatCall));
    const size_t pending = world.GetInvoker().Count();
    bot->Setup(1, bot->GetTransform().Position(), gm->CurMap()->GetStartRoom(), {std::string("Again"), 50});
    EXPECT_EQ(world.GetInvoker().Count(), pending);
    bot->TurnOffObject();
    EXPECT_FALSE(bot->IsInvoking(SeekerBotControllerZuro::ChatCall));
}

}  // namespace
