// The in-match ad countdown and the window's ad overlay.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "services/AdOverlayView.h"
#include "services/GameplayAdsShowControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Runs the in-match countdown and the ad overlay inside a small game whose time moves only when a
// test steps it. The countdown tests write an entry into the remote table, activate the widget's
// root, step time, and then read the text, the fill and the fake network's list of shows. The
// overlay tests look at what is drawn or at the toast's state, and one closes an ad by touch.
// Widget fills the pointers `fill` and `text`, so a test must call it before reading either.
class AdWidgetsTest : public ::testing::Test {
protected:
    // The countdown widget with its two elements, made inactive; the table's entry 0 is `entry`.
    GameplayAdsShowControllerKesto* Widget(ServicesGame& g, const std::optional<std::string>& entry) {
        // The table is reached through RemoteConfigManager's static instance, so the ServicesGame
        // must exist before this runs. Replacing the whole table also drops the entry of an
        // earlier call, which the loop over bad entries relies on.
        if (entry)
            RemoteConfigManager::Ins->RemoteData = {{"countdown", RemoteConfigDataType::Int, *entry}};
        else
            RemoteConfigManager::Ins->RemoteData.clear();
        GameObject* root = g.world->CreateGameObject("GameplayAds");
        // Inactive before the component is added, so the count begins only when a test calls
        // SetActive(true), with both child elements already in place.
        root->SetActive(false);
        fill = g.world->CreateGameObject("Fill", &root->transform)->AddComponent<UIImage>();
        text = g.world->CreateGameObject("CountDownText", &root->transform)->AddComponent<UIText>();
        return root->AddComponent<GameplayAdsShowControllerKesto>();
    }

    // The fixture outlives the game each test builds as a local, so the directory is still there
    // while that game shuts down.
    TempDir dir;
    LogCapture log;
    UIImage* fill = nullptr;
    UIText* text = nullptr;
};

TEST(AdCountdownRules, RoundsHalvesToEvenAndTakesOnlyPositiveWholeSeconds) {
    // 2.5 and 3.5 are ties and go to the even neighbour, 2 and 4; 2.6 and 0.4 are not ties and go
    // to the nearest whole number.
    EXPECT_EQ(GameplayAdsShowControllerKesto::RoundHalfEven(2.5f), 2);
    EXPECT_EQ(GameplayAdsShowControllerKesto::RoundHalfEven(3.5f), 4);
    EXPECT_EQ(GameplayAdsShowControllerKesto::RoundHalfEven(2.6f), 3);
    EXPECT_EQ(GameplayAdsShowControllerKesto::RoundHalfEven(0.4f), 0);
    EXPECT_EQ(GameplayAdsShowControllerKesto::ParseSeconds("30"), 30);
    // Each one fails for its own reason: 0 and -3 are not positive, +3 and the leading space are
    // forms a lenient parser would take, and 99999999999 does not fit in 32 bits.
    for (const char* bad : {"0", "-3", "+3", "2.5", "abc", "", " 5", "99999999999"})
        EXPECT_FALSE(GameplayAdsShowControllerKesto::ParseSeconds(bad)) << bad;
}

TEST_F(AdWidgetsTest, TheCountdownCountsTheTableSecondsThenAsksForTheGameplayAd) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    // An interstitial is on hand from the start, so an empty Shows list further down means that
    // nobody asked, not that there was no ad to show.
    g.Fake->Fill(AdFormat::Interstitial);
    auto* widget = Widget(g, "4");
    widget->GetGameObject().SetActive(true);
    EXPECT_EQ(text->Text, "Ads in 4 seconds");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.f);
    g.Seconds(1.5);  // 2.5 left: rounds to 2
    EXPECT_EQ(text->Text, "Ads in 2 seconds");
    // 0.375 is 1.5 / 4. The tolerance of 0.01 stands for 0.04 s of the four seconds, a little over
    // two frames at 60 a second.
    EXPECT_NEAR(fill->FillAmount(), 0.375f, 0.01f);
    g.world->GetTime().SetTimeScale(0.f);  // a paused match holds the count
    // Ten seconds is far more than the 2.5 left, so a count that ignored the time scale would have
    // asked for its ad by now.
    g.Seconds(10);
    EXPECT_TRUE(g.Fake->Shows.empty());
    g.world->GetTime().SetTimeScale(1.f);
    // The 2.5 seconds left plus 0.1 to spare for the rounding to whole frames.
    g.Seconds(2.6);
    ASSERT_EQ(g.Fake->Shows.size(), 1u);
    EXPECT_EQ(g.Fake->Shows[0].Text, "gameplay");
    EXPECT_FALSE(widget->GetGameObject().ActiveSelf());
    EXPECT_EQ(text->Text, "Ads in 0 seconds");
}

TEST_F(AdWidgetsTest, ATableEntryThatIsNotAPositiveWholeNumberGivesNoCountdown) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    g.Fake->Fill(AdFormat::Interstitial);
    for (const std::optional<std::string>& entry :
         std::initializer_list<std::optional<std::string>>{"0", "-5", "ten", "2.5", "", std::nullopt}) {
        // Cleared on each pass, so the error found below belongs to this entry and not to the one
        // before.
        log.Clear();
        auto* widget = Widget(g, entry);
        widget->GetGameObject().SetActive(true);
        EXPECT_FALSE(widget->IsCounting()) << entry.value_or("(no entry)");
        EXPECT_TRUE(log.ContainsError("Ad countdown")) << entry.value_or("(no entry)");
        // Enough to expose 0 or -5 taken as a count that is already over; a longer count is caught
        // by IsCounting above.
        g.Seconds(1);
        EXPECT_TRUE(g.Fake->Shows.empty());
    }
}

TEST_F(AdWidgetsTest, DisablingTheCountdownStopsIt) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    g.Fake->Fill(AdFormat::Interstitial);
    auto* widget = Widget(g, "2");
    widget->GetGameObject().SetActive(true);
    g.Seconds(1);
    widget->GetGameObject().SetActive(false);
    // Only one second was left when the object was disabled, so three would have finished a count
    // that went on running.
    g.Seconds(3);
    EXPECT_TRUE(g.Fake->Shows.empty());
    widget->GetGameObject().SetActive(true);  // enabled again: from the start
    EXPECT_EQ(text->Text, "Ads in 2 seconds");
}

TEST_F(AdWidgetsTest, TheOverlayDrawsTheAdAndItsCloseButtonClosesIt) {
    GameOptions o;
    o.Sdk.Ads->LocalNetwork.Display = AdDisplayMode::Interactive;  // the window's real ad length
    ServicesGame g(dir.Path(), o);
    // CloseButtonRect and the flip of y below use the same 540 by 960; change one and the touch
    // misses the button.
    g.world->Service<Screen>().SetSize(540, 960);
    g.world->CreateGameObject("AdOverlay")->AddComponent<AdOverlayView>();
    Canvas2D& canvas = g.world->Service<RenderSystem>().Canvas();
    ASSERT_TRUE(g.Until([] {
        return AdManager::Ins->IsAdsInited &&
               AdManager::Ins->GetWorld().Service<Sdks>().Ads().IsReady(AdFormat::Rewarded);
    }));
    // One frame with the ad loaded but not shown gives the quad count that the panel's drawing is
    // compared with.
    g.Frames(1);
    const int idle = canvas.QuadCount();
    std::vector<bool> answers;
    g.Ads().ShowRewardedVideo("use_magnet", [&](bool r) { answers.push_back(r); });
    ASSERT_TRUE(g.Until([&] { return g.Net().Overlay().FullScreen; }));
    g.Frames(1);
    EXPECT_GT(canvas.QuadCount(), idle + 20);  // the panel and its lines of text

    // Finger 0 on the close button: an early close, so no reward.
    const Rect b = AdOverlayView::CloseButtonRect(540, 960);
    const Vector2 at{b.X + b.Width / 2, 960 - (b.Y + b.Height / 2)};  // touches count from the bottom
    auto& input = g.world->Service<InputSystem>();
    input.InjectTouch(0, TouchAction::Down, at);
    // The press gets a frame of its own before the release, so the two are not handled within the
    // same frame.
    g.Frames(1);
    input.InjectTouch(0, TouchAction::Up, at);
    ASSERT_TRUE(g.Until([&] { return !answers.empty(); }, 2));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(g.world->IsSuspended());
}

TEST_F(AdWidgetsTest, ADeliveredNotificationShowsAsAToast) {
    ServicesGame g(dir.Path());
    auto* overlay = g.world->CreateGameObject("AdOverlay")->AddComponent<AdOverlayView>();
    g.Seconds(2);  // after the reminders' start (which cancels everything pending)
    g.Sdk().Notifications().Show(99, 2000, "Hideout", "\u2b50 Come back \u2b50", false);
    g.Seconds(2.5);
    EXPECT_TRUE(overlay->ToastVisible());
    EXPECT_EQ(overlay->ToastText(), "Hideout\n\u2b50 Come back \u2b50");
    // The toast was already up at the check above, so a further ToastSeconds is sure to reach past
    // its end.
    g.Seconds(AdOverlayView::ToastSeconds);
    EXPECT_FALSE(overlay->ToastVisible());
}

}  // namespace
