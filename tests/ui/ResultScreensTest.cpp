// The match result screens as a match opens them: each reward paid once (the base as the screen
// opens, a video's multiplier from the band under the arrow, a double press acting once), videos
// that are not watched paying nothing, the second chances handed back to the mode's match through
// MatchControllers, the final loss reported, and the way home.
#include <gtest/gtest.h>

#include <vector>

#include "GameScreensFixture.h"
#include "data/MatchControllers.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "platform/core/Log.h"
#include "ui/RewardMeterKesto.h"
#include "ui/results/LoseCoinUIControllerKesto.h"
#include "ui/results/LoseUIControllerKesto.h"
#include "ui/results/WinUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// A match controller of the Survival slot that only remembers what it was asked.
class RecordingMatch : public Component, public IMatchController {
public:
    void OnPauseGame(bool) override {}
    void OnLeaveGame() override { ++Left; }
    void Revival() override { ++Revived; }
    void AddTime(int seconds) override { Added.push_back(seconds); }
    int Left = 0, Revived = 0;
    std::vector<int> Added;
};

class ResultScreens : public GameScreensFixture {
protected:
    RecordingMatch* RegisterSurvivalMatch() {
        auto* m = world->CreateGameObject("Survival")->AddComponent<RecordingMatch>();
        world->Service<MatchControllers>().Register(GameMode::Survival, *m);
        store->CurGameMode = GameMode::Survival;
        return m;
    }
    RewardMeterKesto* Meter(const std::string& screen) {
        GameObject* go = At(screen + "/Panel/Card/Meter");
        return go ? go->GetComponent<RewardMeterKesto>() : nullptr;
    }
    // Waits for the panel to come in, then holds the arrow at x.
    void HoldArrow(const std::string& screen, float x) {
        Seconds(0.6);
        RewardMeterKesto* meter = Meter(screen);
        ASSERT_NE(meter, nullptr);
        meter->Pause();
        meter->PlaceArrow(x);
        Frames(1);
    }
};

struct Band {
    float X;
    int Multiplier;
};
void PrintTo(const Band& b, std::ostream* os) { *os << "x=" << b.X; }

class WinVideo : public ResultScreens, public ::testing::WithParamInterface<Band> {};

// 100 coins and 2 gems: paid as the screen opens; a video with the arrow at x pays
// 100 x (multiplier - 1) more and 1 gem, once for a double press, shown in the bars when the
// icons land; then home.
TEST_P(WinVideo, PaysTheBandUnderTheArrowOnce) {
    const Band& b = GetParam();
    RecordingMatch* match = RegisterSurvivalMatch();
    store->SetNumCoin(300);
    Open(UIConfigKesto::Win, UIParams{100, 2});
    EXPECT_EQ(store->NumCoin(), 400);
    EXPECT_EQ(store->NumGem(), 2);
    EXPECT_EQ(Saved("NumCoin"), 400);
    EXPECT_EQ(Saved("NumGem"), 2);
    HoldArrow(UIConfigKesto::Win, b.X);
    EXPECT_EQ(Text("WinUI/Panel/Card/coinPlusText"), "+" + std::to_string(100 * b.Multiplier));

    ASSERT_EQ(Tap("WinUI/Panel/Card/videoButton"), TapStatus::Ok);
    ASSERT_EQ(Tap("WinUI/Panel/Card/videoButton"), TapStatus::Ok);  // the same frame
    Frames(1);
    const int total = 300 + 100 * b.Multiplier;
    EXPECT_EQ(store->NumCoin(), total);
    EXPECT_EQ(store->NumGem(), 3);
    EXPECT_EQ(Saved("NumCoin"), total);
    EXPECT_EQ(Saved("NumGem"), 3);
    EXPECT_EQ(Text("WinUI/Safe/TopBar/Bars/Coin/Value"), "400");  // the icons are on their way
    Seconds(1.3);
    EXPECT_EQ(Text("WinUI/Safe/TopBar/Bars/Coin/Value"), std::to_string(total));
    EXPECT_EQ(Text("WinUI/Safe/TopBar/Bars/Gem/Value"), "3");
    Seconds(1.2);
    EXPECT_FALSE(Shown(UIConfigKesto::Win));
    EXPECT_FALSE(WinUIControllerKesto::IsOn);
    EXPECT_EQ(match->Left, 1);
    EXPECT_EQ(store->NumCoin(), total);
}

// The bands are half-open: a bound belongs to the band above it.
INSTANTIATE_TEST_SUITE_P(Bands, WinVideo,
                         ::testing::Values(Band{1, 2}, Band{79.4f, 2}, Band{79.5f, 5}, Band{148.5f, 6}, Band{150, 6},
                                           Band{205.5f, 5}, Band{274.4f, 5}, Band{274.5f, 2}, Band{354, 2}));

// A video closed early or failing pays nothing, the meter goes on, and the screen still works.
TEST_F(ResultScreens, AWinVideoNotWatchedPaysNothingAndTheMeterGoesOn) {
    StartAds();
    RegisterSurvivalMatch();
    store->SetNumCoin(0);
    Open(UIConfigKesto::Win, UIParams{100, 2});
    Seconds(0.6);
    for (AdOutcome outcome : {AdOutcome::Close, AdOutcome::Fail}) {
        NextAd(outcome);
        ASSERT_EQ(Tap("WinUI/Panel/Card/videoButton"), TapStatus::Ok);
        Seconds(2.0);
        EXPECT_EQ(store->NumCoin(), 100);
        EXPECT_EQ(store->NumGem(), 2);
        const float x = Meter(UIConfigKesto::Win)->ArrowX();
        Seconds(0.25);
        EXPECT_NE(Meter(UIConfigKesto::Win)->ArrowX(), x) << "the meter stands still";
    }
    ASSERT_TRUE(Until([] { return AdManager::Ins->IsRewardVideoAvailable(); }, 5));
    HoldArrow(UIConfigKesto::Win, 150);
    ASSERT_EQ(Tap("WinUI/Panel/Card/videoButton"), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return store->NumGem() == 3; }, 5));
    EXPECT_EQ(store->NumCoin(), 600);
}

// "No thanks" pops in about 2 s after the panel; it keeps the base reward and goes home, leaving
// the match and closing the HUD.
TEST_F(ResultScreens, NoThanksKeepsTheBaseRewardAndLeavesTheMatch) {
    BuildMatch();
    gm->StartMatch(TeamZuro::Hider);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 40));
    for (auto* s : gm->Seekers()) s->EndGame(false);
    store->SetNumCoin(0);
    Open(UIConfigKesto::Win, UIParams{200, 1, TeamZuro::Hider});
    Seconds(1.5);
    EXPECT_EQ(Tap("WinUI/Panel/Card/NoThanks/noThanksButton"), TapStatus::Hidden);
    Seconds(1.6);
    ASSERT_EQ(Tap("WinUI/Panel/Card/NoThanks/noThanksButton"), TapStatus::Ok);
    Seconds(1.0);
    EXPECT_FALSE(Shown(UIConfigKesto::Win));
    EXPECT_FALSE(Shown(UIConfigKesto::GameplayHunt));
    EXPECT_EQ(gm->Phase(), HuntPhase::Idle);
    EXPECT_EQ(store->NumCoin(), 200);
    EXPECT_EQ(store->NumGem(), 1);
}

// The consolation coins are paid as the screen opens; a video pays the band once.
TEST_F(ResultScreens, LoseCoinsArePaidOnceAndTheVideoPaysTheBand) {
    RecordingMatch* match = RegisterSurvivalMatch();
    store->SetNumCoin(0);
    Open(UIConfigKesto::LoseCoin, UIParams{50});
    EXPECT_EQ(store->NumCoin(), 50);
    HoldArrow(UIConfigKesto::LoseCoin, 150);
    ASSERT_EQ(Tap("LoseCoinUI/Panel/Card/videoButton"), TapStatus::Ok);
    ASSERT_EQ(Tap("LoseCoinUI/Panel/Card/videoButton"), TapStatus::Ok);
    Frames(1);
    EXPECT_EQ(store->NumCoin(), 300);
    EXPECT_EQ(store->NumGem(), 0);
    Seconds(2.5);
    EXPECT_FALSE(Shown(UIConfigKesto::LoseCoin));
    EXPECT_EQ(match->Left, 1);
    EXPECT_EQ(store->NumCoin(), 300);
}

struct Chance {
    const char* Name;
    int Cause;
    const char* Button;
    int Revived;
    std::vector<int> Added;
};
void PrintTo(const Chance& c, std::ostream* os) { *os << c.Name; }

class SecondChance : public ResultScreens, public ::testing::WithParamInterface<Chance> {};

// The lose screen offers the chance of its cause; a watched video hands it to the current mode's
// match (whichever controller registered), adds a gem and slides the screen away. A video not
// watched changes nothing and the offer stays.
TEST_P(SecondChance, GoesToTheModesMatchAfterTheVideo) {
    const Chance& c = GetParam();
    StartAds();
    RecordingMatch* match = RegisterSurvivalMatch();
    Open(UIConfigKesto::Lose, UIParams{c.Cause, 2, 25});
    Seconds(0.6);
    const std::string button = std::string("LoseUI/Panel/Card/") + c.Button;
    NextAd(AdOutcome::Close);
    ASSERT_EQ(Tap(button), TapStatus::Ok);
    Seconds(2.0);
    EXPECT_EQ(match->Revived, 0);
    EXPECT_TRUE(match->Added.empty());
    EXPECT_EQ(store->NumGem(), 0);
    EXPECT_TRUE(Shown(UIConfigKesto::Lose));

    ASSERT_TRUE(Until([] { return AdManager::Ins->IsRewardVideoAvailable(); }, 5));
    ASSERT_EQ(Tap(button), TapStatus::Ok);
    ASSERT_TRUE(Until([this] { return store->NumGem() == 1; }, 5));
    EXPECT_EQ(match->Revived, c.Revived);
    EXPECT_EQ(match->Added, c.Added);
    Seconds(0.7);
    EXPECT_FALSE(Shown(UIConfigKesto::Lose));
    EXPECT_EQ(canvas->OpenedNames(UILayer::Popup), std::vector<std::string>{});
    EXPECT_EQ(match->Left, 0);
}

INSTANTIATE_TEST_SUITE_P(Causes, SecondChance,
                         ::testing::Values(Chance{"Caught", 0, "dieGroup/revivalButton", 1, {}},
                                           Chance{"TimeUp", 1, "timeupGroup/addTimeButton", 0, {20}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A Hunt seeker out of time: 20 s more, and the match plays on from 20.
TEST_F(ResultScreens, ExtraTimeHandsTheHuntMatchBackItsClock) {
    BuildMatch();
    gm->StartMatch(TeamZuro::Seeker);
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 40));
    for (auto* s : gm->Seekers()) s->EndGame(false);
    FastSeconds(61);
    ASSERT_EQ(gm->LoseCause(), 1);
    ASSERT_TRUE(Shown(UIConfigKesto::Lose));
    EXPECT_TRUE(Visible("LoseUI/Panel/Card/timeupGroup"));
    EXPECT_FALSE(Visible("LoseUI/Panel/Card/dieGroup"));
    Seconds(0.6);
    ASSERT_EQ(Tap("LoseUI/Panel/Card/timeupGroup/addTimeButton"), TapStatus::Ok);
    Frames(2);
    EXPECT_EQ(gm->Phase(), HuntPhase::Playing);
    EXPECT_EQ(gm->SecondsLeft(), 20);
    EXPECT_EQ(gm->ExtraTimes(), 1);
    EXPECT_EQ(store->NumGem(), 1);
}

// Declining in Survival records the mode's loss, reports it and opens the lose-coin screen with
// the consolation coins already paid.
TEST_F(ResultScreens, DecliningASurvivalLossRecordsItAndPaysTheConsolation) {
    RegisterSurvivalMatch();
    const int row = 1;
    const std::string mode = StaticDataManagerZuro::Ins->ModeData->Data[row].ModeName;
    store->SetNumCoin(0);
    Open(UIConfigKesto::Lose, UIParams{1, row, 38});
    Seconds(1.6);
    ASSERT_EQ(Tap("LoseUI/Panel/Card/NoThanks/noThanksButton"), TapStatus::Ok);
    Frames(1);
    EXPECT_EQ(store->ModeSaveData[row].NumLose, 1);
    EXPECT_EQ(Events("Zuro_Level_" + mode), 1);
    EXPECT_EQ(Events("Level_" + mode + "_Lose"), 1);
    EXPECT_TRUE(Shown(UIConfigKesto::LoseCoin));
    EXPECT_EQ(store->NumCoin(), 38);
    Seconds(0.7);
    EXPECT_FALSE(Shown(UIConfigKesto::Lose));
}

}  // namespace
