// The daily gift's screen: the day of today claimed by its card, the next one by a video watched
// to the end, the prizes shown on the prize screen, and the prize screen's own close, which every
// opening replaces.
#include <gtest/gtest.h>

#include "MenuScreensFixture.h"
#include "data/UIConfigKesto.h"
#include "ui/DailyGiftItemController.h"
#include "ui/DailyGiftUIControllerKesto.h"
#include "ui/PrizeItemControllerKesto.h"
#include "ui/PrizeUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

const std::string Days = "DailyGiftUI/Panel/Card/Days/";

class GiftScreen : public MenuScreensFixture {
protected:
    // The base set-up has to come first, and the store must be loaded before a gift screen opens
    // on it.
    void SetUp() override {
        MenuScreensFixture::SetUp();
        LoadStore();
    }
    // Writes one letter for each day, picked by the state's numeric value, so the order of "PCLV"
    // must match the order of the enum. P is a day already claimed, C one its card can claim, L a
    // locked one and V one offered for a video.
    std::string States(DailyGiftUIControllerKesto& screen) {
        std::string out;
        for (const auto& d : screen.dailyItem) out += "PCLV"[static_cast<int>(d->State())];
        return out;
    }
    PrizeUIControllerKesto* Prize() {
        return dynamic_cast<PrizeUIControllerKesto*>(canvas->GetLoaded(UIConfigKesto::Prize));
    }
};

TEST_F(GiftScreen, TodaysDayIsClaimedByItsCardAndTheNextByAVideoWatchedToTheEnd) {
    ASSERT_TRUE(StartAds());
    LogCapture log;
    auto* screen = Open<DailyGiftUIControllerKesto>(UIConfigKesto::DailyGift);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->dailyItem.size(), 7u);
    EXPECT_EQ(States(*screen), "CLLLLLL");
    EXPECT_EQ(TextAt(Days + "Day1/DayText"), "Day1");
    // Day 2 is still locked, so its card refuses the tap until day 1 has been claimed.
    EXPECT_EQ(Tap(Days + "Day2"), TapStatus::NotInteractable);

    const int coins = store->NumCoin();
    Press(Days + "Day1");
    EXPECT_EQ(store->NumCoin(), coins + 200);
    // Claiming day 1 turns it from C to P and moves day 2 from L to V in the same go.
    EXPECT_EQ(States(*screen), "PVLLLLL");
    ASSERT_TRUE(Shown(UIConfigKesto::Prize));
    EXPECT_EQ(Prize()->ShownCount(), 1);
    // Closing the prize screen here also makes sure that the Shown check at the end can only be
    // met by the second gift.
    Press("PrizeUI/Panel/Card/ClaimButton");
    EXPECT_FALSE(Shown(UIConfigKesto::Prize));

    // The outcome has to be chosen before the button starts the video.
    NextAd(AdOutcome::Close);
    Press(Days + "Day2/Footer/WatchButton");
    // Waits for the screen to finish, but for 600 steps at most, so that a flag stuck at true
    // cannot hang the test.
    for (int i = 0; i < 600 && screen->isAnimRuning; ++i) Step();
    EXPECT_EQ(States(*screen), "PVLLLLL") << "a video closed early claims nothing";
    // After the first video another one has to become available before the button is pressed
    // again.
    for (int i = 0; i < 600 && !AdManager::Ins->IsRewardVideoAvailable(); ++i) Step();
    NextAd(AdOutcome::Complete);
    const int gems = store->NumGem();
    Press(Days + "Day2/Footer/WatchButton");
    for (int i = 0; i < 600 && screen->isAnimRuning; ++i) Step();
    EXPECT_EQ(store->NumGem(), gems + 3);
    EXPECT_EQ(States(*screen), "PPVLLLL");
    EXPECT_TRUE(Shown(UIConfigKesto::Prize));
    // The streamed part is evaluated only when the check fails, so Errors()[0] is never read from
    // an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

TEST_F(GiftScreen, ThePrizeScreenGrowsItsItemsAndEveryOpeningReplacesTheEarlierClose) {
    const std::vector<PrizeDataZuro> five(5, PrizeDataZuro{{"icon_prize_coins"}, PrizeTypeZuro::Coin, "10"});
    auto* prize = dynamic_cast<PrizeUIControllerKesto*>(canvas->OpenUI(UIConfigKesto::Prize, UIParams{five}));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->items.size(), 5u);
    const double firstClose = prize->AutoCloseAt();
    // The screen closes itself 3 to 5 s after opening. The tiny margin only absorbs rounding in
    // the sum.
    EXPECT_GE(firstClose, world->GetTime().TimeD() + 3 - 1e-6);
    EXPECT_LE(firstClose, world->GetTime().TimeD() + 5 + 1e-6);

    Seconds(2.5);
    // At 2.5 s the first close cannot have come yet, so this opening meets a screen that is still
    // shown and must cancel the pending close.
    canvas->OpenUI(UIConfigKesto::Prize, UIParams{std::vector<PrizeDataZuro>(five.begin(), five.begin() + 2)});
    EXPECT_EQ(prize->ShownCount(), 2);
    EXPECT_EQ(prize->items.size(), 5u) << "kept, the surplus hidden";
    EXPECT_FALSE(prize->items[2]->GetGameObject().ActiveSelf());
    // Past the latest moment the first opening's close could come: the second showing stays.
    Seconds(5.1 - 2.5);
    // 5.1 s after the first opening its close would be overdue, while the second showing is only
    // 2.6 s old, below its own minimum of 3 s.
    EXPECT_TRUE(Shown(UIConfigKesto::Prize));
    // The second showing is now 5.6 s old, past its latest close at 5 s.
    Seconds(3);
    EXPECT_FALSE(Shown(UIConfigKesto::Prize)) << "its own close came";
}

}  // namespace
