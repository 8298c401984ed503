// The lucky spin's screen as a player uses it: the free spin pays before the wheel turns, the
// wheel stops on the drawn slot, the prize screen shows the prize, the timer replaces the label;
// a video spin needs a video watched to the end; presses are ignored while the wheel turns.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuScreensFixture.h"
#include "data/LuckySpinZuro.h"
#include "data/PlayerSettings.h"
#include "data/UIConfigKesto.h"
#include "ui/LuckySpinControllerKesto.h"
#include "ui/LuckySpinUIControllerKesto.h"
#include "ui/PrizeUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// The path starts with the screen's name and goes down through its children; the tests add /Label
// to reach the button's text.
const std::string FreeSpin = "LuckySpinUI/Panel/Safe/Buttons/FreeSpinButton";
const std::string VideoSpin = "LuckySpinUI/Panel/Safe/Buttons/VideoSpinButton";

class SpinScreen : public MenuScreensFixture {
protected:
    void SetUp() override {
        // An override replaces the base's SetUp, so it has to be called here, and before the store
        // is loaded.
        MenuScreensFixture::SetUp();
        LoadStore();
    }
    LuckySpinUIControllerKesto* OpenSpin() { return Open<LuckySpinUIControllerKesto>(UIConfigKesto::LuckySpin); }
    // The angle a slot rests at, in [0, 360).
    static float Rest(float degrees) {
        // fmod keeps the sign of its first argument and the wheel's angle runs negative: -2025
        // leaves -225, which becomes 135, the place of slot 3.
        const float a = std::fmod(degrees, 360.f);
        return a < 0 ? a + 360.f : a;
    }
};

TEST(Wheel, TurnsFiveTimesAndTheWayToTheSlotOrOnceWithReducedMotion) {
    struct Case {
        int Order, Total;
        bool Reduced;
        float Degrees;
    };
    // Five turns are 1800 degrees, and slot k adds the remaining (8 - k) x 45: slot 3 gives 1800 +
    // 225 = 2025, slot 7 gives 1845. Slot 0 adds nothing rather than a sixth turn. Reduced motion
    // keeps the way to the slot but makes one turn: 360 + 225 = 585.
    for (const Case& c : {Case{0, 8, false, 1800}, Case{3, 8, false, 2025}, Case{7, 8, false, 1845},
                          Case{3, 8, true, 585}, Case{0, 8, true, 360}}) {
        EXPECT_FLOAT_EQ(LuckySpinControllerKesto::TurnDegrees(c.Order, c.Total, c.Reduced), c.Degrees) << c.Order;
        // Slot k comes to rest k x 45 degrees round, where it was drawn from the pointer.
        EXPECT_NEAR(std::fmod(360.f - std::fmod(c.Degrees, 360.f), 360.f), 45.f * static_cast<float>(c.Order), 1e-3f);
    }
    // Only the two ends of the curve are fixed here; its shape between them is free to change.
    EXPECT_FLOAT_EQ(LuckySpinControllerKesto::Curve(0), 0.f);
    EXPECT_FLOAT_EQ(LuckySpinControllerKesto::Curve(1), 1.f);
}

TEST_F(SpinScreen, AFreeSpinPaysAtOnceTurnsToTheDrawnSlotAndShowsThePrize) {
    LogCapture log;
    auto* screen = OpenSpin();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(FreeSpin + "/Label"), "Free Spin");
    // The prize is drawn and may be coins, gems, a skin or a box. This counts the unlock entries
    // above zero, so the check below can accept whichever was paid.
    auto owned = [&] {
        int n = 0;
        for (int v : store->SkinUnlockData) n += v > 0;
        for (int v : store->BoxUnlockData) n += v > 0;
        return n;
    };
    const int coins = store->NumCoin(), gems = store->NumGem(), things = owned();
    Press(FreeSpin);
    EXPECT_EQ(store->CurNumSpin(), 1) << "counted and paid before the wheel turns";
    EXPECT_TRUE(store->NumCoin() > coins || store->NumGem() > gems || owned() > things);
    EXPECT_EQ(TextAt(FreeSpin + "/Label"), "02:00:00");
    EXPECT_TRUE(screen->isAnimRuning);
    EXPECT_TRUE(screen->spin->IsSpinning());

    // Presses while it turns do nothing.
    Press(VideoSpin);
    // Still 1, so the video button neither counted nor paid a second spin.
    EXPECT_EQ(store->CurNumSpin(), 1);
    Seconds(2);
    EXPECT_FALSE(Shown(UIConfigKesto::Prize));
    Seconds(3.2);
    EXPECT_FALSE(screen->spin->IsSpinning());
    EXPECT_FALSE(screen->isAnimRuning);
    EXPECT_NEAR(Rest(screen->spin->Angle()), 45.f * static_cast<float>(screen->curPrizeId), 1e-3f);
    // Rest drops whole turns, so only this check shows that the wheel really went round five
    // times.
    EXPECT_LE(screen->spin->Angle(), -1800.f);
    ASSERT_TRUE(Shown(UIConfigKesto::Prize));
    auto* prize = dynamic_cast<PrizeUIControllerKesto*>(canvas->GetLoaded(UIConfigKesto::Prize));
    EXPECT_EQ(prize->ShownCount(), 1);
    // The last digit is left out, so any time from 01:59:50 to 01:59:59 passes.
    EXPECT_EQ(TextAt(FreeSpin + "/Label").substr(0, 7), "01:59:5");
    EXPECT_FALSE(screen->freeSpinButton->IsInteractable());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

TEST_F(SpinScreen, AVideoSpinNeedsTheVideoWatchedToTheEndAndLeavesTheTimerAlone) {
    ASSERT_TRUE(StartAds());
    auto* screen = OpenSpin();
    Press(FreeSpin);
    Seconds(5.5);
    canvas->CloseUI(UIConfigKesto::Prize);
    const std::string timer = TextAt(FreeSpin + "/Label");

    for (AdOutcome failed : {AdOutcome::Close, AdOutcome::Fail}) {
        NextAd(failed);
        Press(VideoSpin);
        // The wait ends when the screen is free again, and its limit of 600 frames keeps a stuck
        // screen from hanging the test.
        for (int i = 0; i < 600 && screen->isAnimRuning; ++i) Step();
        EXPECT_EQ(store->CurNumSpin(), 1) << "a video that did not complete grants nothing";
        // The next round needs a new video loaded before its press.
        for (int i = 0; i < 600 && !AdManager::Ins->IsRewardVideoAvailable(); ++i) Step();
    }
    NextAd(AdOutcome::Complete);
    Press(VideoSpin);
    // The spin counts before the wheel stops, so leaving the loop at that moment finds it still
    // turning.
    for (int i = 0; i < 600 && store->CurNumSpin() < 2; ++i) Step();
    EXPECT_EQ(store->CurNumSpin(), 2);
    EXPECT_TRUE(screen->spin->IsSpinning());
    EXPECT_NE(TextAt(FreeSpin + "/Label"), "Free Spin") << "the timer still runs: " << timer;
}

TEST_F(SpinScreen, ExtraPrizesOpenAtTheirThresholdsAndAreClaimedOnce) {
    // Twelve spins are enough for the first two extras but not for the third.
    store->SetCurNumSpin(12);
    OpenSpin();
    const std::string extras = "LuckySpinUI/Panel/Safe/Progress/Bar/Extras/";
    EXPECT_EQ(Tap(extras + "Extra2"), TapStatus::NotInteractable) << "25 spins needed";
    const int gems = store->NumGem();
    Press(extras + "Extra0");
    EXPECT_EQ(store->NumGem(), gems + 5);
    EXPECT_TRUE(Shown(UIConfigKesto::Prize));
    Press("PrizeUI/Panel/Card/ClaimButton");
    EXPECT_EQ(Tap(extras + "Extra0"), TapStatus::NotInteractable) << "claimed";
    // Claiming the first extra must leave the second one open.
    EXPECT_EQ(Tap(extras + "Extra1"), TapStatus::Ok);
}

TEST_F(SpinScreen, WithReducedMotionTheWheelStopsWithinTwoSeconds) {
    world->Service<PlayerSettings>().SetReducedMotion(true);
    auto* screen = OpenSpin();
    Press(FreeSpin);
    // In full motion the prize is not yet shown after 2 s, so a wheel that ignored the setting
    // would fail here.
    Seconds(1.6);
    EXPECT_FALSE(screen->spin->IsSpinning());
    EXPECT_NEAR(Rest(screen->spin->Angle()), 45.f * static_cast<float>(screen->curPrizeId), 1e-3f);
    EXPECT_TRUE(Shown(UIConfigKesto::Prize));
}

}  // namespace
