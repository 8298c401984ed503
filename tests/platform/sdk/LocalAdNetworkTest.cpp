/*
 * Drives the local ad network frame by frame and checks which notifications it raises, in which
 * order and at which frame. The fixture subscribes to the network's events and turns them into
 * short strings in a journal, which the tests compare as whole lists, so an extra or repeated
 * notification fails as surely as a missing one. An ad goes through initialising, loading, showing
 * and hiding, and the answers to these requests are awaited by stepping the world. Headless ads
 * end by themselves after a set display time, while interactive ones can be clicked and closed by
 * the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalAdNetwork.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using Entries = std::vector<std::string>;

// A network with round latencies, and every notification written into a journal.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    // At 60 frames per second these waits are 30, 60, 12 and 60 frames, which lets tests check the
    // exact frame of an answer.
    static LocalAdNetworkOptions Timed() {
        LocalAdNetworkOptions o;
        o.InitSeconds = 0.5;
        o.LoadSeconds = 1.0;
        o.ShowSeconds = 0.2;
        o.HeadlessDisplaySeconds = 1.0;
        return o;
    }
    // Only the three waits for answers become zero. A shown headless ad still stays up for the one
    // second taken from Timed, and tests still step a frame to receive an answer.
    static LocalAdNetworkOptions Instant() {
        LocalAdNetworkOptions o = Timed();
        o.InitSeconds = o.LoadSeconds = o.ShowSeconds = 0;
        return o;
    }

    // Handlers are attached before the network is initialised, so the journal misses nothing.
    // Calling this again replaces the network, which is how one test can go through several cases
    // in the same world.
    void Make(LocalAdNetworkOptions o) {
        ads = std::make_unique<LocalAdNetwork>(world, o);
        // The handlers outlive this function, so they capture `fmt` by copy; a reference to the
        // local would dangle.
        auto fmt = [](const AdInfo& i) { return std::string(AdFormatName(i.Format)); };
        ads->Initialized.Add([this] { journal.Note("Initialized"); });
        ads->Loaded.Add([this, fmt](const AdInfo& i) { journal.Note("Loaded:" + fmt(i)); });
        ads->LoadFailed.Add([this, fmt](const AdInfo& i, const AdError& e) {
            journal.Note("LoadFailed:" + fmt(i) + ":" + std::string(AdErrorCodeName(e.Code)));
        });
        ads->Displayed.Add([this](const AdInfo&) { journal.Note("Displayed"); });
        ads->DisplayFailed.Add([this](const AdInfo&, const AdError& e) {
            journal.Note("DisplayFailed:" + std::string(AdErrorCodeName(e.Code)));
        });
        ads->Clicked.Add([this](const AdInfo&) { journal.Note("Clicked"); });
        ads->RewardReceived.Add([this](const AdInfo&, const AdReward&) { journal.Note("Reward"); });
        ads->Hidden.Add([this](const AdInfo&) { journal.Note("Hidden"); });
        ads->RevenuePaid.Add([this](const AdInfo& i) {
            // The journal holds only the word "Revenue", so the full record is kept aside for
            // tests that look into it.
            revenue.push_back(i);
            journal.Note("Revenue");
        });
        ads->FullScreenAdShowingChanged.Add([this](bool on) { journal.Note(on ? "Showing:on" : "Showing:off"); });
    }

    // Initialised and one ad of `format` loaded, journal cleared.
    void Ready(AdFormat format, LocalAdNetworkOptions o = Instant()) {
        Make(o);
        ads->Initialize("key");
        // The extra frame matters when the latency is zero: stepping 0 seconds would run no frame,
        // and the answer could not arrive.
        StepSeconds(world, o.InitSeconds + kStep);
        ads->Load(format, "unit-" + std::string(AdFormatName(format)));
        StepSeconds(world, o.LoadSeconds + kStep);
        // An ASSERT in a helper returns only from the helper. The failure is recorded, but the
        // calling test goes on without a loaded ad.
        ASSERT_TRUE(ads->IsReady(format));
        journal.Clear();
    }

    // Runs after each test of the fixture, so the rule that notifications arrive on the main
    // thread is checked without the tests mentioning it.
    void TearDown() override { EXPECT_EQ(journal.OffMainThread(), 0) << "a notification ran off the main thread"; }

    World world;
    Journal journal;
    std::vector<AdInfo> revenue;
    // Members are destroyed in reverse order. Being last, the network goes first, while the world
    // it was built on and the journal its handlers write to still exist.
    std::unique_ptr<LocalAdNetwork> ads;
};

TEST_F(LocalAdNetworkTest, InitialisesAfterItsLatencyAndThenKnowsTheCountry) {
    Make(Timed());
    ads->Initialize("key");
    // The country is empty until initialisation has finished, so a caller cannot rely on it right
    // after Initialize.
    EXPECT_EQ(ads->CountryCode(), "");
    StepFrames(world, 29);
    EXPECT_FALSE(ads->IsInitialized());
    StepFrames(world, 1);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(ads->CountryCode(), "US");
    ads->Initialize("key");  // a second call changes nothing
    StepFrames(world, 60);
    EXPECT_EQ(journal.Entries(), (Entries{"Initialized"}));
}

TEST_F(LocalAdNetworkTest, AnEmptyKeyIsRefusedAndTheNetworkNeverStarts) {
    Make(Instant());
    LogCapture log;
    ads->Initialize("");
    // Ten frames are ample for an instant network, so a refused start is not mistaken for one that
    // is still waiting.
    StepFrames(world, 10);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_TRUE(log.ContainsError("no SDK key"));
}

TEST_F(LocalAdNetworkTest, ALoadIsAnsweredAtTheFrameItsLatencyEnds) {
    Make(Timed());
    ads->Initialize("key");
    StepSeconds(world, 0.5);
    ads->Load(AdFormat::Rewarded, "unit-r");
    ads->Load(AdFormat::Rewarded, "unit-r");  // already loading: nothing more
    // The load began as initialisation ended, and its one second is 60 frames: not ready after 59,
    // ready with the next. The single "Loaded" entry shows that the second request was absorbed.
    StepFrames(world, 59);
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded));
    StepFrames(world, 1);
    EXPECT_TRUE(ads->IsReady(AdFormat::Rewarded));
    EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial));
    EXPECT_EQ(journal.Entries(), (Entries{"Initialized", "Loaded:rewarded"}));
}

TEST_F(LocalAdNetworkTest, LoadsFailWithNoFillAtFillRateZeroAndBeforeInitialisation) {
    LocalAdNetworkOptions o = Instant();
    o.FillRate = 0;
    Make(o);
    // A request made too early is not kept for later: it is answered with its own failure, and the
    // load has to be requested again after initialisation.
    ads->Load(AdFormat::Interstitial, "unit-i");
    StepFrames(world, 1);
    ads->Initialize("key");
    StepFrames(world, 1);
    ads->Load(AdFormat::Interstitial, "unit-i");
    StepFrames(world, 1);
    EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial));
    EXPECT_EQ(journal.Entries(),
              (Entries{"LoadFailed:interstitial:NOT_INITIALIZED", "Initialized", "LoadFailed:interstitial:NO_FILL"}));
    EXPECT_EQ(AdErrorCodeNumber(AdErrorCode::NoFill), 204);
}

TEST_F(LocalAdNetworkTest, FillDecisionsRepeatForTheSameSeed) {
    // Runs a complete network in its own world and returns one digit per answered load, 1 for
    // filled and 0 for not, so that two runs can be compared as strings.
    auto draws = [](uint64_t seed) {
        World w;
        LocalAdNetworkOptions o = Instant();
        o.FillRate = 0.5;
        o.Seed = seed;
        LocalAdNetwork net(w, o);
        std::string filled;
        net.Loaded.Add([&](const AdInfo&) { filled += '1'; });
        net.LoadFailed.Add([&](const AdInfo&, const AdError&) { filled += '0'; });
        net.Initialize("key");
        w.Step(kStep);
        for (int i = 0; i < 24; ++i) {
            net.Load(AdFormat::Interstitial, "unit-i");
            w.Step(kStep);
            // A filled ad has to be shown and finished before the next round, or the next Load
            // would find one already in hand. The 1.5 seconds cover the one second of display.
            if (net.IsReady(AdFormat::Interstitial)) {
                net.Show(AdFormat::Interstitial, "p");
                StepSeconds(w, 1.5);
            }
        }
        return filled;
    };
    const std::string a = draws(7);
    EXPECT_EQ(a, draws(7));
    // Both digits must occur, since a network that always or never filled would also repeat itself
    // and pass the comparison above.
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

struct OutcomeCase {
    AdOutcome Outcome;
    AdFormat Format;
    Entries Expected;
};

TEST_F(LocalAdNetworkTest, EachForcedOutcomeRaisesItsSequenceOnceThenAdsCompleteAgain) {
    // The entries common to ads that reach the screen. A failed display raises none of them, so
    // its cases below list their single entry without `with`.
    const Entries shown = {"Showing:on", "Displayed", "Revenue"};
    auto with = [&](Entries tail) {
        Entries e = shown;
        e.insert(e.end(), tail.begin(), tail.end());
        return e;
    };
    // The first two rows must stay the completed rewarded and the completed interstitial ad,
    // because the end of the loop picks its expectation from them by index.
    const OutcomeCase cases[] = {
        {AdOutcome::Complete, AdFormat::Rewarded, with({"Reward", "Showing:off", "Hidden"})},
        {AdOutcome::Complete, AdFormat::Interstitial, with({"Showing:off", "Hidden"})},
        {AdOutcome::Close, AdFormat::Rewarded, with({"Showing:off", "Hidden"})},
        {AdOutcome::Close, AdFormat::Interstitial, with({"Showing:off", "Hidden"})},
        {AdOutcome::Fail, AdFormat::Rewarded, {"DisplayFailed:DISPLAY_FAILED"}},
        {AdOutcome::Fail, AdFormat::Interstitial, {"DisplayFailed:DISPLAY_FAILED"}},
        {AdOutcome::Click, AdFormat::Rewarded, with({"Clicked", "Reward", "Showing:off", "Hidden"})},
        {AdOutcome::Click, AdFormat::Interstitial, with({"Clicked", "Showing:off", "Hidden"})},
        {AdOutcome::Complete, AdFormat::AppOpen, with({"Showing:off", "Hidden"})},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(std::string(AdOutcomeName(c.Outcome)) + " " + std::string(AdFormatName(c.Format)));
        Ready(c.Format);
        // The outcome is forced after Ready has made a new network and loaded its ad, so it
        // applies to the Show that follows.
        ads->ForceNextOutcome(c.Outcome);
        ads->Show(c.Format, "placement");
        EXPECT_FALSE(ads->IsReady(c.Format)) << "a shown ad is used up";
        // One second of display plus the opening frame fits into 1.5 seconds, so the sequence is
        // over when the journal is read.
        StepSeconds(world, 1.5);
        EXPECT_EQ(journal.Entries(), c.Expected);
        EXPECT_FALSE(ads->IsFullScreenAdShowing());

        // Used once: the next ad of a rewarded format earns its reward again.
        ads->Load(c.Format, "unit");
        StepFrames(world, 1);
        journal.Clear();
        ads->Show(c.Format, "placement");
        StepSeconds(world, 1.5);
        // The second ad must behave as completed whatever was forced before. An app-open ad is
        // compared with the interstitial row, as neither earns a reward.
        EXPECT_EQ(journal.Entries(), cases[c.Format == AdFormat::Rewarded ? 0 : 1].Expected);
    }
}

TEST_F(LocalAdNetworkTest, NoFillMakesOnlyTheNextLoadFail) {
    Make(Instant());
    ads->Initialize("key");
    StepFrames(world, 1);
    // Unlike the outcomes that shape a display, this one is used up by a Load: the first request
    // fails and the second, with nothing else changed, succeeds.
    ads->ForceNextOutcome(AdOutcome::NoFill);
    EXPECT_TRUE(ads->NoFillNext());
    ads->Load(AdFormat::Rewarded, "unit-r");
    StepFrames(world, 1);
    ads->Load(AdFormat::Rewarded, "unit-r");
    StepFrames(world, 1);
    EXPECT_EQ(journal.Entries(), (Entries{"Initialized", "LoadFailed:rewarded:NO_FILL", "Loaded:rewarded"}));
}

TEST_F(LocalAdNetworkTest, AHeadlessAdIsDisplayedAfterItsOpeningAndHiddenAfterItsDisplayTime) {
    Ready(AdFormat::Interstitial, Timed());
    ads->Show(AdFormat::Interstitial, "shop_back");
    StepFrames(world, 11);
    // The ad does not count as showing while it opens, so code that pauses the game on this flag
    // would react only at the twelfth frame.
    EXPECT_FALSE(ads->IsFullScreenAdShowing()) << "0.2 s of opening is 12 frames";
    StepFrames(world, 1);
    EXPECT_TRUE(ads->IsFullScreenAdShowing());
    const AdOverlayState o = ads->Overlay();
    EXPECT_TRUE(o.FullScreen);
    EXPECT_EQ(o.Placement, "shop_back");
    // The countdown starts with the display and not with the call to Show, so the full second is
    // left at this frame.
    EXPECT_NEAR(o.SecondsRemaining, 1.0, 1e-9);
    // The display lasts 60 frames: the ad is still up after 59 and gone with the next.
    StepFrames(world, 59);
    EXPECT_TRUE(ads->IsFullScreenAdShowing());
    StepFrames(world, 1);
    EXPECT_FALSE(ads->IsFullScreenAdShowing());
    EXPECT_EQ(journal.Entries(), (Entries{"Showing:on", "Displayed", "Revenue", "Showing:off", "Hidden"}));
}

TEST_F(LocalAdNetworkTest, TheRevenueRecordDescribesTheImpression) {
    LocalAdNetworkOptions o = Instant();
    o.NetworkName = "TestNet";
    o.RevenuePrecision = "exact";
    // The revenue is changed through the reference For returns, before Ready hands the options to
    // the network, so the reported amount has to come from them.
    o.For(AdFormat::Rewarded).RevenueUsd = 0.031;
    Ready(AdFormat::Rewarded, o);
    ads->Show(AdFormat::Rewarded, "unlock_skin");
    StepSeconds(world, 1.5);
    ASSERT_EQ(revenue.size(), 1u);
    const AdInfo& r = revenue[0];
    EXPECT_EQ(r.Format, AdFormat::Rewarded);
    // Ready builds the unit id from the format's name, which gives "unit-rewarded" here.
    EXPECT_EQ(r.AdUnitId, "unit-rewarded");
    EXPECT_EQ(r.NetworkName, "TestNet");
    EXPECT_EQ(r.Placement, "unlock_skin");
    EXPECT_DOUBLE_EQ(r.RevenueUsd, 0.031);
    EXPECT_EQ(r.RevenuePrecision, "exact");
}

TEST_F(LocalAdNetworkTest, ShowingWithoutAnAdOrOverAnotherFailsToDisplay) {
    Ready(AdFormat::Interstitial);
    LogCapture log;
    // Only an interstitial is loaded, so this request fails for want of an ad, and the failure
    // does not stand in the way of the next Show.
    ads->Show(AdFormat::Rewarded, "p");
    ads->Show(AdFormat::Interstitial, "p");
    ads->Show(AdFormat::Interstitial, "p");  // the first interstitial is still up
    StepFrames(world, 1);
    EXPECT_EQ(journal.Entries(), (Entries{"DisplayFailed:NOT_LOADED", "Showing:on", "Displayed", "Revenue",
                                          "DisplayFailed:ALREADY_SHOWING"}));
    EXPECT_TRUE(log.ContainsError("no rewarded ad loaded"));
}

TEST_F(LocalAdNetworkTest, InWindowModeTheOverlayCanClickAndARewardedAdClosedEarlyGrantsNoReward) {
    LocalAdNetworkOptions o = Instant();
    o.Display = AdDisplayMode::Interactive;
    Ready(AdFormat::Rewarded, o);
    ads->Show(AdFormat::Rewarded, "daily_video");
    StepFrames(world, 1);
    AdOverlayState overlay = ads->Overlay();
    EXPECT_TRUE(overlay.FullScreen);
    // Interactive mode uses the format's own length of 15 seconds, not the one second of headless
    // display.
    EXPECT_NEAR(overlay.SecondsRemaining, 15.0, 1e-9);
    // A rewarded ad can be closed at once; what holds the player is the pending reward, which
    // closing gives up.
    EXPECT_EQ(overlay.ClosableInSeconds, 0.0);
    EXPECT_TRUE(overlay.RewardPending);
    StepSeconds(world, 5);
    EXPECT_TRUE(ads->ClickFullScreenAd());
    // The click and the closing are separated by a frame, and the journal is read after one more,
    // so both have been delivered by then.
    StepFrames(world, 1);
    EXPECT_TRUE(ads->CloseFullScreenAd());
    // The first close was accepted but the ad leaves only in a later frame, so a second close in
    // between must be refused, or "Hidden" could come twice.
    EXPECT_FALSE(ads->CloseFullScreenAd()) << "already closing";
    StepFrames(world, 1);
    EXPECT_FALSE(ads->ClickFullScreenAd()) << "nothing on screen";
    EXPECT_EQ(journal.Entries(), (Entries{"Showing:on", "Displayed", "Revenue", "Clicked", "Showing:off", "Hidden"}));
}

TEST_F(LocalAdNetworkTest, InWindowModeAnInterstitialClosesAfterFiveSecondsAndARewardedAdEndsWithItsReward) {
    LocalAdNetworkOptions o = Instant();
    o.Display = AdDisplayMode::Interactive;
    Ready(AdFormat::Interstitial, o);
    ads->Show(AdFormat::Interstitial, "win_no_thanks");
    StepFrames(world, 1);
    // The wait before closing is counted from the display, and it has just begun in this frame.
    EXPECT_NEAR(ads->Overlay().ClosableInSeconds, 5.0, 1e-9);
    StepSeconds(world, 4);
    EXPECT_FALSE(ads->CloseFullScreenAd()) << "not closable before 5 s";
    // Four seconds were too few; this fifth one completes the wait, and the same call is now
    // accepted.
    StepSeconds(world, 1);
    EXPECT_TRUE(ads->CloseFullScreenAd());
    StepFrames(world, 1);
    EXPECT_FALSE(ads->IsFullScreenAdShowing());

    ads->Load(AdFormat::Rewarded, "unit-r");
    StepFrames(world, 1);
    journal.Clear();
    ads->Show(AdFormat::Rewarded, "win_ads");
    // One frame goes to opening the ad, so after 15 seconds of stepping its own 15 seconds are not
    // quite over. The next frame ends it, and the reward comes before the hiding.
    StepSeconds(world, 15);
    EXPECT_TRUE(ads->IsFullScreenAdShowing());
    StepFrames(world, 1);
    EXPECT_EQ(journal.Entries(), (Entries{"Showing:on", "Displayed", "Revenue", "Reward", "Showing:off", "Hidden"}));
}

TEST_F(LocalAdNetworkTest, TheBannerLoadsShowsItsColourEarnsPerImpressionAndHides) {
    LocalAdNetworkOptions o = Instant();
    o.BannerRefreshSeconds = 30;
    Make(o);
    ads->Initialize("key");
    StepFrames(world, 1);
    // Creating the banner also requests its ad, but nothing appears or earns until ShowBanner:
    // "Loaded" comes first, "Revenue" only with the display.
    ads->CreateBanner("unit-b", BannerPosition::BottomCenter, Color::Clear());
    StepFrames(world, 1);
    EXPECT_FALSE(ads->Overlay().BannerVisible) << "loaded but not shown yet";
    // A banner that is loaded but not visible takes no click.
    EXPECT_FALSE(ads->ClickBanner());
    ads->ShowBanner();
    StepFrames(world, 1);
    AdOverlayState overlay = ads->Overlay();
    EXPECT_TRUE(overlay.BannerVisible);
    EXPECT_EQ(overlay.BannerPlace, BannerPosition::BottomCenter);
    EXPECT_EQ(overlay.BannerColor, Color::Clear());
    EXPECT_TRUE(ads->ClickBanner());
    StepSeconds(world, 30);  // one refresh: a new ad, a new impression
    ads->HideBanner();
    EXPECT_FALSE(ads->Overlay().BannerVisible);
    // Sixty seconds would be two refreshes, so a banner that kept its timer while hidden would add
    // entries to the journal.
    StepSeconds(world, 60);  // a hidden banner does not refresh
    ads->DestroyBanner();
    EXPECT_FALSE(ads->Overlay().BannerVisible);
    EXPECT_EQ(journal.Entries(),
              (Entries{"Initialized", "Loaded:banner", "Revenue", "Clicked", "Loaded:banner", "Revenue"}));
    EXPECT_EQ(revenue[0].Format, AdFormat::Banner);
}

TEST_F(LocalAdNetworkTest, BannerCallsWithoutABannerAreErrors) {
    Make(Instant());
    LogCapture log;
    ads->CreateBanner("unit-b", BannerPosition::BottomCenter, Color::Black());  // not initialised
    ads->ShowBanner();
    ads->Load(AdFormat::Banner, "unit-b");
    // Each of the three calls logs one error: creating before initialisation, showing a banner
    // that was not created, and asking Load for a format that goes through CreateBanner.
    EXPECT_EQ(log.Errors().size(), 3u);
}

}  // namespace
