// The daily gift's calendar: one free day per local date, further days for videos, the restart
// after the last day, the midnight rule and the clock set back or forward.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/DailyGiftZuro.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using test::DataWorld;
using test::TempFolder;

namespace {

using S = DailyItemState;
// Noon leaves twelve hours to the next date, so a shift of 12 * 3600 seconds lands on midnight.
const DateTime kNoon = DateTime::FromLocal(2026, 6, 1, 12, 0, 0);

class Gift : public ::testing::Test {
protected:
    void Start(const DateTime& now = kNoon) {
        w = std::make_unique<DataWorld>(dir.path, now);
        ASSERT_TRUE(w->Load());
        gift = std::make_unique<DailyGiftZuro>(*w->dynamic, *w->statics->DailyGiftData);
    }
    DynamicDataManagerZuro& P() { return *w->dynamic; }
    // The frame after the shift gives per-frame code a turn on the new time before a test reads
    // the states.
    void Clock(double seconds) {
        w->world->GetWallClock().Shift(seconds);
        w->world->Step(1.0 / 60);
    }
    // The states as one word per day: "CLLLLLL".
    std::string States() {
        std::string out;
        // The enumerator's number picks the letter, so this string has to follow the order of
        // DailyItemState: 0 gives P (paid), 1 gives C (claimable free), 2 gives L (locked) and 3
        // gives V (claimable for a video).
        for (S s : gift->States()) out += "PCLV"[static_cast<int>(s)];
        return out;
    }
    // Members are destroyed from the last to the first: the gift, then the world with its open
    // store, and only then the folder that holds the files.
    TempFolder dir;
    std::unique_ptr<DataWorld> w;
    std::unique_ptr<DailyGiftZuro> gift;
};

TEST_F(Gift, OneFreeDayPerDateAndFurtherDaysForVideos) {
    Start();
    EXPECT_EQ(States(), "CLLLLLL");
    EXPECT_FALSE(gift->Claim(0, true)) << "the free day is not a video day";
    const int coins = P().NumCoin();
    const auto paid = gift->Claim(0, false);
    ASSERT_TRUE(paid);
    ASSERT_EQ(paid->size(), 1u);
    EXPECT_EQ(P().NumCoin(), coins + 200);
    EXPECT_EQ(States(), "PVLLLLL");
    EXPECT_FALSE(gift->Claim(1, false)) << "a second free claim the same day";
    const int gems = P().NumGem();
    ASSERT_TRUE(gift->Claim(1, true));
    EXPECT_EQ(P().NumGem(), gems + 3);
    EXPECT_EQ(States(), "PPVLLLL");
    EXPECT_EQ(gift->ClaimableDay(), 2);
}

TEST_F(Gift, AfterTheLastDayEverythingIsClaimedUntilTheNextDateStartsItOver) {
    Start();
    ASSERT_TRUE(gift->Claim(0, false));
    // The claims go in day order because each one opens the next day as V. Day 0 used up the
    // date's free claim, so these pass true.
    for (int day = 1; day < 7; ++day) ASSERT_TRUE(gift->Claim(day, true)) << day;
    EXPECT_EQ(States(), "PPPPPPP");
    EXPECT_FALSE(gift->ClaimableDay());
    EXPECT_TRUE(P().IsSkinUnlock("Starlight Pip")) << "day 7 pays the skin";
    Clock(12 * 3600.0);  // past midnight
    EXPECT_EQ(States(), "CLLLLLL");
    EXPECT_EQ(P().CurDailyGift(), 0);
    EXPECT_EQ(w->Store().GetInt("CurDailyGift"), 0);
}

TEST_F(Gift, AClaimAtOneMinuteToMidnightOpensTheNextDayAtOneMinutePast) {
    Start(DateTime::FromLocal(2026, 6, 1, 23, 59, 0));
    ASSERT_TRUE(gift->Claim(0, false));
    EXPECT_EQ(States(), "PVLLLLL");
    Clock(2 * 60);
    EXPECT_EQ(States(), "PCLLLLL");
}

TEST_F(Gift, DaysAwayAdvanceOnlyOneDay) {
    Start();
    ASSERT_TRUE(gift->Claim(0, false));
    // Noon on 1 June plus five days is 6 June, yet only the second day opens: missed dates do not
    // use up days.
    Clock(5 * 86400.0);
    EXPECT_EQ(States(), "PCLLLLL");
}

TEST_F(Gift, AnOwnedBoxPaysItsBackup) {
    Start();
    P().UnlockBox(std::string("Hay Bale"));
    // Days count from 0, so this makes the fourth one current. The free claim of a fresh install
    // is still unused, so Claim(3, false) can pay.
    P().SetCurDailyGift(3);
    EXPECT_FALSE(gift->IsPrimaryOffered(3, 0));
    const int gems = P().NumGem();
    const auto paid = gift->Claim(3, false);
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)[0].Value, "5");
    EXPECT_EQ(P().NumGem(), gems + 5);
}

TEST_F(Gift, EveryClaimIsOneStoreTransaction) {
    Start();
    P().SetCurDailyGift(6);  // day 7: a skin and 10 gems, the day and its date
    const uint64_t before = w->Store().CommittedWrites();
    ASSERT_TRUE(gift->Claim(6, false));
    EXPECT_EQ(w->Store().CommittedWrites() - before, 1u);
}

// The clock changed after claiming day 1 at noon.
struct ClockCase {
    const char* Name;
    double Move;
    const char* After;      // right after the change
    // BackOneHour stands at 11:00 on 1 June, 13 hours before midnight. BackThreeDays stands at
    // noon on 29 May, so 12 hours lead to 30 May, where the gift opens although the claim was made
    // on 1 June. ForwardTwentyFiveHours is already in 2 June and needs 0.
    double ToNextMidnight;  // from the moved clock
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.Name; }

class GiftClock : public Gift, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(GiftClock, ASetBackClockLocksAtMostUntilTheNextDateAndASetForwardOneGivesOneDay) {
    const ClockCase& c = GetParam();
    Start();
    ASSERT_TRUE(gift->Claim(0, false));
    Clock(c.Move);
    EXPECT_EQ(States(), std::string(c.After));
    Clock(c.ToNextMidnight);
    EXPECT_EQ(States(), "PCLLLLL");
    ASSERT_TRUE(gift->Claim(1, false));
    EXPECT_EQ(States(), "PPVLLLL") << "one free day, not more";
}

INSTANTIATE_TEST_SUITE_P(Moves, GiftClock,
                         ::testing::Values(ClockCase{"BackOneHour", -3600, "PVLLLLL", 13 * 3600.0},
                                           ClockCase{"BackThreeDays", -3 * 86400.0, "PVLLLLL", 12 * 3600.0},
                                           ClockCase{"ForwardTwentyFiveHours", 25 * 3600.0, "PCLLLLL", 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
