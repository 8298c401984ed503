// The lucky spin's rules: the free spin and its timer, video spins, the weighted draw, backups
// for owned prizes, the extra prizes and the clock set back or forward.
#include <gtest/gtest.h>

#include <array>

#include "DataFixture.h"
#include "data/LuckySpinZuro.h"
#include "platform/core/Random.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using test::DataWorld;
using test::TempFolder;

namespace {

const DateTime kMorning = DateTime::FromLocal(2026, 6, 1, 10, 0, 0);

class Spin : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<DataWorld>(dir.path, kMorning);
        ASSERT_TRUE(w->Load());
        // Built after loading, on the same progress object that P() returns, so tests can set
        // counts through P() and see the spin follow.
        spin = std::make_unique<LuckySpinZuro>(P(), *w->statics->LuckySpinData);
    }
    DynamicDataManagerZuro& P() { return *w->dynamic; }
    Random& Draws() { return w->world->GetRandom(); }
    // Moves the wall clock and lets one frame pass, as a player changing it would.
    void Clock(double seconds) {
        w->world->GetWallClock().Shift(seconds);
        w->world->Step(1.0 / 60);
    }
    // Destroyed last, after the spin and the world, so the store is closed before its folder is
    // deleted.
    TempFolder dir;
    std::unique_ptr<DataWorld> w;
    std::unique_ptr<LuckySpinZuro> spin;
};

TEST_F(Spin, TheFreeSpinIsReadyOnAFreshInstallAndThenWaitsTwoHours) {
    EXPECT_TRUE(spin->IsFreeSpinReady());
    const int coins = P().NumCoin(), gems = P().NumGem();
    const auto result = spin->Spin(true, Draws());
    ASSERT_TRUE(result);
    EXPECT_EQ(P().CurNumSpin(), 1);
    // The prize depends on the draw. Coins or gems show in the totals; for other prizes the check
    // relies on the enum placing them from Skin upward.
    EXPECT_TRUE(P().NumCoin() > coins || P().NumGem() > gems || result->Prize.Type >= PrizeTypeZuro::Skin);
    EXPECT_EQ(LuckySpinZuro::TimerText(spin->FreeSpinSecondsLeft()), "02:00:00");
    // Runs 60 frames, which also move the simulated wall clock on by one second.
    w->Advance(1);
    EXPECT_EQ(LuckySpinZuro::TimerText(spin->FreeSpinSecondsLeft()), "01:59:59");
    EXPECT_FALSE(spin->Spin(true, Draws())) << "no second free spin while the timer runs";
    EXPECT_EQ(P().CurNumSpin(), 1);

    // A video spin needs no timer and leaves it alone.
    ASSERT_TRUE(spin->Spin(false, Draws()));
    EXPECT_EQ(P().CurNumSpin(), 2);
    EXPECT_EQ(spin->FreeSpinSecondsLeft(), 7199);

    // The 7199 seconds plus the frame that Clock steps use up what was left of the two hours.
    Clock(7199);
    EXPECT_TRUE(spin->IsFreeSpinReady());
    EXPECT_EQ(LuckySpinZuro::TimerText(spin->FreeSpinSecondsLeft()), "00:00:00");
}

TEST(SpinTimer, ShowsHoursMinutesAndSecondsWithTwoDigitsEach) {
    // 7199 is 1 hour, 59 minutes and 59 seconds. Negative times show as zero, and 360000 seconds
    // show 100 hours: the hour field grows instead of wrapping.
    const std::pair<int, const char*> cases[] = {{7199, "01:59:59"}, {7200, "02:00:00"}, {61, "00:01:01"},
                                                 {0, "00:00:00"},    {-5, "00:00:00"},   {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(LuckySpinZuro::TimerText(seconds), text) << seconds;
}

TEST(SpinDraw, TheFirstRunningTotalAtLeastTheDrawWins) {
    std::vector<LuckySpinPrizeDataZuro> rows(3);
    rows[0].Percent = 10, rows[1].Percent = 20, rows[2].Percent = 70;
    const std::vector<int> totals = LuckySpinZuro::RunningTotals(rows);
    EXPECT_EQ(totals, (std::vector<int>{10, 30, 100}));
    // For a draw of 11 the total 10 is too small and 30 is the first to reach it, so slot 1 wins.
    // Slot 0 takes 0 to 10, one draw more than its weight, and also 101, which no total reaches.
    const std::pair<int, int> cases[] = {{0, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {100, 2}, {101, 0}};
    for (const auto& [draw, slot] : cases) EXPECT_EQ(LuckySpinZuro::SlotForDraw(totals, draw), slot) << draw;
}

TEST_F(Spin, TenThousandSeededDrawsFollowTheWeightsWithinTwoPercent) {
    const auto& rows = w->statics->LuckySpinData->NormalPrizeData;
    const int total = LuckySpinZuro::RunningTotals(rows).back();
    // A fixed seed of its own gives the same counts on every run, so the tolerance cannot fail by
    // chance.
    Random random(2026);
    std::vector<int> wins(rows.size(), 0);
    constexpr int Draws = 10000;
    for (int i = 0; i < Draws; ++i) ++wins[static_cast<size_t>(spin->DrawSlot(random))];
    // Draws run from 0 to the total inclusive, hence total + 1 outcomes. With weights 10, 20 and
    // 70 the shares would be 11/101, 20/101 and 70/101.
    for (size_t i = 0; i < rows.size(); ++i) {
        // Slot 0 also wins the draw 0.
        const double expected = (rows[i].Percent + (i == 0 ? 1.0 : 0.0)) / (total + 1.0);
        EXPECT_NEAR(wins[i] / double(Draws), expected, 0.02) << "slot " << i;
    }
}

TEST_F(Spin, AnOwnedSkinOrBoxOffersAndPaysItsBackup) {
    // Slot 6 is the Golden Bot skin (backup 10 gems), slot 3 the Gift Box (backup 200 coins).
    EXPECT_TRUE(spin->IsPrimaryOffered(6));
    // The offer is worked out from what the player owns at the moment of asking: the same spin
    // object answers differently after the unlocks below.
    EXPECT_EQ(spin->OfferedPrize(6).Value, "Golden Bot");
    P().UnlockSkin(std::string("Golden Bot"));
    P().UnlockBox(std::string("Gift Box"));
    EXPECT_FALSE(spin->IsPrimaryOffered(6));
    EXPECT_EQ(spin->OfferedPrize(6).Type, PrizeTypeZuro::Gem);
    EXPECT_EQ(spin->OfferedPrize(6).Value, "10");
    EXPECT_EQ(spin->OfferedPrize(3).Value, "200");

    // A wheel of that one slot: the spin pays the backup.
    LuckySpinDatabaseZuro oneSlot;
    // With a single row every draw ends in slot 0, so the result does not depend on the random
    // numbers.
    oneSlot.NormalPrizeData = {w->statics->LuckySpinData->NormalPrizeData[6]};
    LuckySpinZuro single(P(), oneSlot);
    const int gems = P().NumGem();
    const auto result = single.Spin(false, Draws());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Prize.Value, "10");
    EXPECT_EQ(P().NumGem(), gems + 10);
}

TEST_F(Spin, ExtraPrizesOpenAtTheirThresholdsAndPayOnce) {
    // Thresholds 5, 12, 25, 40.
    const std::pair<int, std::array<bool, 4>> cases[] = {{4, {false, false, false, false}},
                                                         {5, {true, false, false, false}},
                                                         {12, {true, true, false, false}},
                                                         {40, {true, true, true, true}}};
    for (const auto& [spins, open] : cases) {
        // A threshold counts as reached at equality: 5 spins open the first prize, 4 do not, and
        // 12 open the second as well.
        P().SetCurNumSpin(spins);
        for (int id = 0; id < 4; ++id)
            EXPECT_EQ(spin->CanClaimExtra(id), open[static_cast<size_t>(id)]) << spins << " " << id;
    }
    EXPECT_EQ(spin->LastThreshold(), 40);
    // The loop left the count at 40, where every prize is open. Going back to 5 leaves only prize
    // 0 claimable, so the claim of prize 1 must fail.
    P().SetCurNumSpin(5);
    const int gems = P().NumGem();
    const auto prize = spin->ClaimExtra(0);
    ASSERT_TRUE(prize);
    EXPECT_EQ(P().NumGem(), gems + 5);
    EXPECT_TRUE(spin->IsExtraClaimed(0));
    EXPECT_EQ(w->Store().GetInt("LuckySpinExtraGift_0"), 1);
    EXPECT_FALSE(spin->ClaimExtra(0)) << "claimed once";
    EXPECT_FALSE(spin->ClaimExtra(1)) << "12 spins needed";
    EXPECT_EQ(P().NumGem(), gems + 5);
}

TEST_F(Spin, EverySpinAndClaimIsOneStoreTransaction) {
    KeyValueStore& saved = w->Store();
    uint64_t before = saved.CommittedWrites();
    ASSERT_TRUE(spin->Spin(true, Draws()));  // count, prize, next free time
    EXPECT_EQ(saved.CommittedWrites() - before, 1u);
    before = saved.CommittedWrites();
    ASSERT_TRUE(spin->Spin(false, Draws()));
    EXPECT_EQ(saved.CommittedWrites() - before, 1u);
    P().SetCurNumSpin(12);
    // Read again after SetCurNumSpin, so the setup write is not counted with the claim.
    before = saved.CommittedWrites();
    ASSERT_TRUE(spin->ClaimExtra(1));  // the chest (or its coins) and the claimed mark
    EXPECT_EQ(saved.CommittedWrites() - before, 1u);
}

// The clock changed after a free spin at 10:00: how long the next free spin waits.
struct ClockCase {
    const char* Name;
    double Move;  // seconds
    int SecondsLeft;
};
// GoogleTest finds this overload through the namespace of ClockCase and prints the name instead of
// raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.Name; }

class SpinClock : public Spin, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SpinClock, ASetBackClockWaitsAtMostTwoHoursAndASetForwardOneGivesOneSpin) {
    ASSERT_TRUE(spin->Spin(true, Draws()));
    Clock(GetParam().Move);
    // An hour back would leave 10800 seconds, which is cut to 7200. An hour forward leaves 3600
    // less the one frame stepped by Clock, shown as 3599 whole seconds.
    EXPECT_EQ(spin->FreeSpinSecondsLeft(), GetParam().SecondsLeft);
    EXPECT_LE(P().NextSpinTime().SecondsSince(w->world->GetWallClock().Now()), 7200.0) << "saved, not only shown";
    // Two hours on the clock from here always bring it back, and only one spin comes of it.
    Clock(7200);
    EXPECT_TRUE(spin->IsFreeSpinReady());
    ASSERT_TRUE(spin->Spin(true, Draws()));
    // A jump of 25 hours spans twelve waits of two hours, yet they do not add up: the spin just
    // taken starts a new wait.
    EXPECT_FALSE(spin->IsFreeSpinReady());
}

// The lambda puts each case's name into its test name, so the names have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Moves, SpinClock,
                         ::testing::Values(ClockCase{"BackOneHour", -3600, 7200},
                                           ClockCase{"BackThreeDays", -3 * 86400.0, 7200},
                                           ClockCase{"ForwardTwentyFiveHours", 25 * 3600.0, 0},
                                           ClockCase{"ForwardOneHour", 3600, 3599}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
