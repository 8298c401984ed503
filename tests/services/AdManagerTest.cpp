// The ad service's rules: the tuning and its stored copy, the interstitial interval in game time,
// milestones, the return-to-game ad, the banner, retries, and the game paused below an ad.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Compared with the stored text character by character, so field order and the absence of spaces
// matter. The adjacent raw literals join into one string.
const char* kBuiltInJson =
    R"({"IsUseAppOpenAd":false,"IsShowBanner":false,"IsBannerInStart":false,"BannerColor":0,)"
    R"("MaxClickBanner":3,"IsRefocusShowAds":true,"TimeBetweenRefocusShow":5,"TimeBetweenShowFull":20,)"
    R"("MaxClickFull":3,"MaxClickVideo":3})";

class AdManagerTest : public ::testing::Test {
protected:
    // Writes keys into the store before a game opens it.
    void Stored(const std::string& key, const std::string& value) {
        KeyValueStore s;
        ASSERT_TRUE(s.Open(dir.Path()));
        s.SetString(key, value);
    }
    // The order of the tests matters: Ins() dereferences AdManager::Ins, so the null check has to
    // come first. Tests poll this while the ad service is still starting.
    static bool Loaded(AdFormat f) { return AdManager::Ins && AdManager::Ins->IsAdsInited && Ins().IsReady(f); }
    // The network belonging to the world of the current AdManager; it needs AdManager::Ins to be
    // set.
    static AdNetwork& Ins() { return AdManager::Ins->GetWorld().Service<Sdks>().Ads(); }

    // The store's directory for tests that run one game. Tests that loop over cases create a fresh
    // one per case, so nothing stored by one case reaches the next.
    TempDir dir;
    LogCapture log;
};

TEST_F(AdManagerTest, AFreshInstallStoresTheBuiltInTuningAsJson) {
    GameOptions o;
    // Set explicitly to match both the 20 in kBuiltInJson and the default record compared below.
    o.Settings.Ads.AndroidSetting.TimeBetweenShowFull = 20;
    ServicesGame g(dir.Path(), o);
    EXPECT_EQ(g.Store().GetString("AdsSetting"), kBuiltInJson);
    EXPECT_EQ(g.Ads().CurSetting(), AdsRemoteSetting{});
}

TEST_F(AdManagerTest, TheStoredTuningIsUsedAndBrokenTextNeverCrashes) {
    // A default record with one field changed, shared by the rows where that field is read
    // correctly even if another one is rejected.
    AdsRemoteSetting nine;
    nine.MaxClickFull = 9;
    struct Case {
        const char* Stored;
        AdsRemoteSetting Expected;
        const char* Error;  // nullptr: none
        bool RewrittenWithBuiltIn;
    };
    // Damage is handled at two levels. Text that is not a JSON object is replaced by the built-in
    // tuning, in use and in the store. A bad field inside an object is reported and takes its
    // default, while the good fields count and the stored text stays: "soon" is refused but
    // MaxClickFull is still 9.
    const Case cases[] = {
        {R"({"MaxClickFull":9})", nine, nullptr, false},  // missing fields take the record's defaults
        {"{not json", {}, "not valid JSON", true},
        {"[1,2]", {}, "not a JSON object", true},
        {R"({"MaxClickFull":9,"TimeBetweenShowFull":"soon"})", nine, "TimeBetweenShowFull: expected an integer", false},
        {R"({"MaxClickFull":9,"BannerColor":4})", nine, "BannerColor", false},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        {
            // The enclosing braces destroy this store before the game opens the same directory.
            KeyValueStore s;
            ASSERT_TRUE(s.Open(fresh.Path()));
            s.SetString("AdsSetting", c.Stored);
        }
        // The log is shared by all cases, so earlier errors must go. It is cleared before the game
        // is built because the stored text is read during construction.
        log.Clear();
        ServicesGame g(fresh.Path());
        EXPECT_EQ(g.Ads().CurSetting(), c.Expected) << c.Stored;
        if (c.Error)
            EXPECT_TRUE(log.ContainsError(c.Error)) << c.Stored;
        else
            EXPECT_TRUE(log.Errors().empty()) << c.Stored;
        // Checks the store itself, so a rewrite of text that should have been left alone is
        // noticed even when the tuning in use is right.
        EXPECT_EQ(g.Store().GetString("AdsSetting"), c.RewrittenWithBuiltIn ? kBuiltInJson : c.Stored);
    }
}

TEST_F(AdManagerTest, TheRemoteTuningTakesOverAndBrokenRemoteTextKeepsTheOneInForce) {
    struct Case {
        const char* Server;  // the server file's content; nullptr: no file (the fetch fails)
        const char* Stored;  // "AdsSetting" before the run; nullptr: none
        int TimeBetweenShowFull;
        const char* Source;
        const char* StoredAfter;  // nullptr: unchanged
    };
    // The first two rows send the tuning once as a string containing JSON and once as a nested
    // object. Both end up stored as compact text, without the trailing \r or the space before the
    // 6. In the other rows the server gives nothing usable, so the stored 7 or 8 stays in force.
    const Case cases[] = {
        {R"({"test_android": "{\"TimeBetweenShowFull\":5}\r"})", nullptr, 5, "remote", R"({"TimeBetweenShowFull":5})"},
        {R"({"test_android": {"TimeBetweenShowFull": 6}})", nullptr, 6, "remote", R"({"TimeBetweenShowFull":6})"},
        {R"({"test_android": "O"})", R"({"TimeBetweenShowFull":7})", 7, "stored", nullptr},
        {R"({"test_android": "{broken"})", R"({"TimeBetweenShowFull":7})", 7, "stored", nullptr},
        {nullptr, R"({"TimeBetweenShowFull":8})", 8, "stored", nullptr},  // the default is the stored copy
    };
    for (const Case& c : cases) {
        TempDir fresh;
        if (c.Stored) {
            KeyValueStore s;
            ASSERT_TRUE(s.Open(fresh.Path()));
            s.SetString("AdsSetting", c.Stored);
        }
        GameOptions o;
        // The path is set in every case; without a file behind it the fetch fails, which is the
        // last row.
        o.Sdk.RemoteConfigFile = fresh / "server.json";
        if (c.Server) fresh.Write("server.json", c.Server);
        ServicesGame g(fresh.Path(), o);
        // Read before the fetch is awaited, so rows with no StoredAfter can show that the fetch
        // left the store alone.
        const std::string before = g.Store().GetString("AdsSetting");
        ASSERT_TRUE(g.UntilFetched()) << c.Server;
        g.Frames(1);
        EXPECT_EQ(g.Ads().CurSetting().TimeBetweenShowFull, c.TimeBetweenShowFull) << (c.Server ? c.Server : "none");
        EXPECT_EQ(g.Ads().ToState()["tuningSource"], c.Source);
        EXPECT_EQ(g.Store().GetString("AdsSetting"), c.StoredAfter ? std::string(c.StoredAfter) : before);
    }
}

TEST_F(AdManagerTest, TheFirstInterstitialShowsAtOnceAndTheIntervalCountsGameTimeOnly) {
    ServicesGame g(dir.Path());
    ASSERT_TRUE(g.UntilFetched());
    ASSERT_TRUE(g.Until([] { return Loaded(AdFormat::Interstitial); }));
    int closed = 0;
    g.Ads().ShowFull("shop_back", [&] { ++closed; });
    // An interstitial that is shown answers only when it closes, so the wait is for the callback
    // and not for a number of frames.
    ASSERT_TRUE(g.Until([&] { return closed == 1; }));
    EXPECT_EQ(g.Ads().NumInterShowed(), 1);
    ASSERT_TRUE(g.Until([] { return Loaded(AdFormat::Interstitial); }));  // loaded again after the close

    // Thirty seconds paused (time scale 0) do not count towards the interval.
    g.world->GetTime().SetTimeScale(0.f);
    // Longer than the 20 seconds that are enough further down, so an interval measured in real
    // time would let the next ad through.
    g.Seconds(30);
    g.world->GetTime().SetTimeScale(1.f);
    int refused = 0;
    // The frame of the request, kept to show that a refusal is answered on exactly the next frame.
    const int64_t asked = g.Frame();
    int64_t answeredAt = 0;
    g.Ads().ShowFull("win_no_thanks", [&] {
        ++refused;
        answeredAt = g.Frame();
    });
    // More frames than the answer needs, so a second call of the callback would show up in the
    // count.
    g.Frames(3);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(answeredAt, asked + 1);  // one frame after the decision
    EXPECT_FALSE(g.Net().IsFullScreenAdShowing());
    // The refused request must be the newest event recorded, so no other event may follow it
    // during the three frames above.
    const OrderedJson& asked2 = g.Analytics().Recent().back();
    EXPECT_EQ(asked2["name"], "show_interstitial_ads");
    EXPECT_EQ(asked2["params"]["has_ads"], "True");  // one was loaded, the rule said no
    EXPECT_EQ(asked2["params"]["placement"], "win_no_thanks");

    // Now the time scale is back at 1 and these seconds count, so the same placement that was
    // refused is shown.
    g.Seconds(20);
    EXPECT_TRUE(g.Ads().CanShowFull());
    g.Ads().ShowFull("win_no_thanks", [&] { ++closed; });
    ASSERT_TRUE(g.Until([&] { return closed == 2; }));
    EXPECT_EQ(g.Ads().NumInterShowed(), 2);
}

// Runs the same script for interstitials and for rewarded videos: four ads in one run, then a
// restart on the same directory and one more ad.
TEST_F(AdManagerTest, MilestonesAreReportedOnceAcrossRestarts) {
    for (bool rewarded : {false, true}) {
        TempDir fresh;
        const char* event = rewarded ? "impdau_reward_passed" : "impdau_inter_passed";
        // Shows the given number of ads one after another, each time waiting for a loaded ad and
        // then for the answer. A failing ASSERT leaves only this lambda, not the test.
        auto watch = [&](ServicesGame& g, int times) {
            for (int i = 0; i < times; ++i) {
                const AdFormat f = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
                ASSERT_TRUE(g.Until([f] { return Loaded(f); }));
                bool done = false;
                if (rewarded)
                    g.Ads().ShowRewardedVideo("win_ads", [&](bool) { done = true; });
                else
                    g.Ads().ShowFull("win_no_thanks", [&] { done = true; });
                // Waiting here also keeps done alive until the callback, which holds a reference
                // to it, has run.
                ASSERT_TRUE(g.Until([&] { return done; }));
            }
        };
        GameOptions o;
        // With an interval, later interstitials would be refused yet still answered, so watch
        // would go on without an ad being shown or counted.
        o.Settings.Ads.AndroidSetting.TimeBetweenShowFull = 0;
        {
            // The braces end the first run completely before the second one opens the same
            // directory, which is what makes it a restart.
            ServicesGame g(fresh.Path(), o);
            ASSERT_TRUE(g.UntilFetched());
            // One more than the milestone of 3, so the count of 1 below also proves that the
            // fourth ad does not report it again.
            watch(g, 4);
            const auto sent = g.Sent();
            EXPECT_EQ(std::count(sent.begin(), sent.end(), event), 1) << event;
            const OrderedJson* reach = nullptr;
            for (const OrderedJson& e : g.Analytics().Recent())
                if (e["name"] == event) reach = &e;
            ASSERT_NE(reach, nullptr);
            EXPECT_EQ((*reach)["params"]["ImpdauPassed"], 3);
        }
        ServicesGame again(fresh.Path(), o);
        ASSERT_TRUE(again.UntilFetched());
        watch(again, 1);
        const auto sent = again.Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), event), 0) << event;
        // Five ads have been shown over both runs, but the stored counter stops at the milestone
        // of 3.
        EXPECT_EQ(again.Store().GetInt(rewarded ? "NumRewardShowed" : "NumInterShowed"), 3);
    }
}

TEST_F(AdManagerTest, ReturningToTheGame) {
    struct Case {
        const char* Name;
        double LastReturnSecondsAgo;  // < 0: never
        bool LeftForAnAd;
        bool RefocusOn;
        bool AppOpen;
        const char* Shown;  // placement of the interstitial or "app-open"; nullptr: nothing
    };
    // The first two rows lie on either side of the 5 seconds that TimeBetweenRefocusShow has in
    // kBuiltInJson. The rest have no earlier return ad, so the interval cannot be what decides
    // them.
    const Case cases[] = {
        {"3 s after the last return ad", 3, false, true, false, nullptr},
        {"6 s after the last return ad", 6, false, true, false, "app_unpause"},
        {"first return of the run", -1, false, true, false, "app_unpause"},
        {"back from an ad", -1, true, true, false, nullptr},
        {"return ads switched off", -1, false, false, false, nullptr},
        {"app-open ads in use", -1, false, true, true, "app-open"},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        if (c.LastReturnSecondsAgo >= 0) {
            KeyValueStore s;
            ASSERT_TRUE(s.Open(fresh.Path()));
            // Written in the same round-trip text form that the checks below expect from the game.
            s.SetString("LastTimeRefocusShow", DefaultNow().AddSeconds(-c.LastReturnSecondsAgo).ToRoundTrip());
        }
        GameOptions o;
        o.FakeAds = true;
        o.Settings.Ads.AndroidSetting.IsRefocusShowAds = c.RefocusOn;
        o.Settings.Ads.AndroidSetting.IsUseAppOpenAd = c.AppOpen;
        ServicesGame g(fresh.Path(), o);
        g.Fake->Ready();
        // An interstitial is loaded in every case, so a row that expects nothing proves a decision
        // and not a lack of ads.
        g.Fake->Fill(AdFormat::Interstitial);
        if (c.AppOpen) {
            // The first app-open ad is shown at launch; its own pause and resume follow.
            g.Fake->Fill(AdFormat::AppOpen);
            ASSERT_EQ(g.Fake->Shows.size(), 1u);
            g.world->SetApplicationPause(true);
            g.world->SetApplicationPause(false);
            g.Fake->Fill(AdFormat::AppOpen);
        }
        // Drops what was shown at launch, so the list holds only what the return itself causes.
        g.Fake->Shows.clear();
        if (c.LeftForAnAd) {
            g.Fake->Fill(AdFormat::Rewarded);
            // The video is left open, so the pause that follows counts as leaving for an ad. Its
            // own entry is then cleared from the list of shows.
            g.Ads().ShowRewardedVideo("lucky_spin", [](bool) {});
            g.Fake->Shows.clear();
        }
        // The second argument stands in for a missing key, so a key that is absent both before and
        // after compares as equal.
        const std::string lastBefore = g.Store().GetString("LastTimeRefocusShow", "O");
        g.world->SetApplicationPause(true);
        g.world->SetApplicationPause(false);
        // Taken before any frame runs, because the stored stamp is compared with it as exact text.
        const std::string resumedAt = g.world->GetWallClock().Now().ToRoundTrip();
        g.Frames(2);
        if (!c.Shown) {
            EXPECT_TRUE(g.Fake->Shows.empty()) << c.Name;
            EXPECT_EQ(g.Store().GetString("LastTimeRefocusShow", "O"), lastBefore) << c.Name;
        } else {
            ASSERT_EQ(g.Fake->Shows.size(), 1u) << c.Name;
            EXPECT_EQ(g.Fake->Shows[0].Format, c.AppOpen ? AdFormat::AppOpen : AdFormat::Interstitial) << c.Name;
            // For an interstitial the recorded text is the placement, which tells a return ad from
            // any other.
            if (!c.AppOpen) EXPECT_EQ(g.Fake->Shows[0].Text, c.Shown);
            EXPECT_EQ(g.Store().GetString("LastTimeRefocusShow"), resumedAt) << c.Name;
        }
        if (c.LeftForAnAd) EXPECT_FALSE(g.Ads().IsAdsLeaveApp()) << c.Name;  // only the flag is cleared
    }
}

// Counts what the game below an ad gets while the ad is up.
class GameProbe : public Component {
public:
    // Stands still while the world is suspended, which the test uses to see that the game below is
    // stopped.
    void Update() override { ++updates; }
    // Keeps the whole sequence and not just the last state, so a doubled pause or resume would be
    // noticed.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    int updates = 0;
    std::vector<bool> pauses;
};

TEST_F(AdManagerTest, AFullScreenAdPausesTheGameBelowIt) {
    ServicesGame g(dir.Path());
    auto* probe = g.world->CreateGameObject("Game")->AddComponent<GameProbe>();
    ASSERT_TRUE(g.Until([] { return Loaded(AdFormat::Rewarded); }));
    bool granted = false;
    g.Ads().ShowRewardedVideo("revival_lose", [&](bool r) { granted = r; });
    // The ad does not appear within the call, so the test waits until it is up before looking at
    // the pause.
    ASSERT_TRUE(g.Until([&] { return g.Net().IsFullScreenAdShowing(); }));
    EXPECT_TRUE(g.world->IsSuspended());
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    // Both values are taken while the ad is up. The half second that follows must end before the
    // ad does, or the game would already be running again.
    const int updates = probe->updates;
    const double gameTime = g.world->GetTime().TimeD();
    g.Seconds(0.5);
    EXPECT_EQ(probe->updates, updates);
    EXPECT_DOUBLE_EQ(g.world->GetTime().TimeD(), gameTime);
    // The answer is true only if the reward was granted, and by then the world must be running
    // again, with exactly one pause and one resume.
    ASSERT_TRUE(g.Until([&] { return granted; }));
    EXPECT_FALSE(g.world->IsSuspended());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_GT(probe->updates, updates);
    EXPECT_FALSE(g.Ads().IsAdsLeaveApp());  // the ad's own resume is not a return to the game
}

TEST_F(AdManagerTest, TheBannerTakesItsTuningsColour) {
    struct Case {
        BannerColor Tuned;
        Color Background;
        bool HiddenBeforeReady;
    };
    const Case cases[] = {
        {BannerColor::Black, {0, 0, 0, 1}, false},
        {BannerColor::NoColor, {1, 1, 1, 0}, false},  // fully transparent
        {BannerColor::Black, {0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        GameOptions o;
        o.Settings.Ads.AndroidSetting.IsShowBanner = true;
        o.Settings.Ads.AndroidSetting.IsBannerInStart = true;
        o.Settings.Ads.AndroidSetting.BannerColor = c.Tuned;
        ServicesGame g(fresh.Path(), o);
        // Called before the network is ready, so the wish to hide has to be remembered until the
        // banner exists.
        if (c.HiddenBeforeReady) g.Ads().HideBanner();
        ASSERT_TRUE(g.Until([] { return AdManager::Ins->IsAdsInited; }));
        g.Seconds(0.5);
        const AdOverlayState banner = g.Net().Overlay();
        // Colour and place are checked for the hidden banner too: hiding changes its visibility
        // and nothing else.
        EXPECT_EQ(banner.BannerColor, c.Background);
        EXPECT_EQ(banner.BannerPlace, BannerPosition::BottomCenter);
        EXPECT_EQ(banner.BannerVisible, !c.HiddenBeforeReady);
        EXPECT_EQ(g.Ads().IsHideBanner, c.HiddenBeforeReady);
    }
}

// Each format gets its own game and goes through the same steps, so a format with a different
// retry rule fails under its own name.
TEST_F(AdManagerTest, EveryFormatRetriesAFailedLoadWithTheSameBoundedBackOff) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        TempDir fresh;
        GameOptions o;
        o.FakeAds = true;
        o.Settings.Ads.AndroidSetting.IsUseAppOpenAd = true;
        ServicesGame g(fresh.Path(), o);
        g.Fake->Ready();
        const char* name = AdFormatName(format).data();
        // 2, 4, 8, 16, 32, 64, 64 game seconds, for as long as loads fail; nothing loads between.
        std::vector<double> delays;
        // The delay doubles from 2 and reaches 64 on the sixth failure; the seventh round shows
        // that it stays there.
        for (int i = 0; i < 7; ++i) {
            const int before = g.Fake->LoadsOf(format);
            const double failedAt = g.world->GetTime().TimeD();
            g.Fake->FailLoad(format);
            EXPECT_EQ(g.Ads().Slot(format).State(), AdSlotState::WaitingToRetry) << name;
            // The limit of 70 leaves room for the longest delay of 64.
            ASSERT_TRUE(g.Until([&] { return g.Fake->LoadsOf(format) > before; }, 70)) << name;
            // Exactly one new load, so a retry must not start a second request beside it.
            EXPECT_EQ(g.Fake->LoadsOf(format), before + 1) << name;
            EXPECT_EQ(g.Ads().Slot(format).State(), AdSlotState::Loading) << name;
            // The load starts on a frame boundary, slightly after the delay is up; rounding takes
            // that off, so 2.02 becomes 2.
            delays.push_back(std::round(g.Fake->Loads.back().GameTime - failedAt));
        }
        EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64})) << name;
        g.Fake->Fill(format);
        EXPECT_EQ(g.Ads().Slot(format).State(), AdSlotState::Ready) << name;
        // A successful load resets the count, so a later failure starts from the shortest delay
        // again.
        EXPECT_EQ(g.Ads().Slot(format).Failures(), 0) << name;
        EXPECT_EQ(g.Ads().ToState()["formats"][name]["state"], "Ready") << name;
    }
    // Doubling a thousand times would overflow any integer type, so the cap must hold for large
    // counts as well.
    EXPECT_EQ(AdRetryPolicy::DelayAfter(1000), 64);  // the cap holds however long loads fail
}

TEST_F(AdManagerTest, APlayerAskingForAVideoLoadsOneAtOnceEvenWhileARetryWaits) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    // Leaves the slot waiting for its first retry, two game seconds away.
    g.Fake->FailLoad(AdFormat::Rewarded);
    const int before = g.Fake->LoadsOf(AdFormat::Rewarded);
    std::vector<bool> answers;
    g.Ads().ShowRewardedVideo("shop_add_coin", [&](bool r) { answers.push_back(r); });
    // No frame has run since the call, so the answer and the new load below both happen inside
    // ShowRewardedVideo.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(g.Fake->LoadsOf(AdFormat::Rewarded), before + 1);
    // Three seconds go past the two-second delay, so a retry that was still waiting would have
    // fired by now.
    g.Seconds(3);  // the dropped retry does not load a second time
    EXPECT_EQ(g.Fake->LoadsOf(AdFormat::Rewarded), before + 1);
}

TEST_F(AdManagerTest, EachFormatMovesThroughItsStatesAndLogsEveryChange) {
    GameOptions o;
    o.FakeAds = true;
    // No interval, so the request below is decided only by whether an ad is loaded.
    o.Settings.Ads.AndroidSetting.TimeBetweenShowFull = 0;
    ServicesGame g(dir.Path(), o);
    // Cleared after the game is built, so the lines checked at the end come from the steps below.
    log.Clear();
    g.Fake->Ready();
    // A reference to the live slot, so each State() call below reads the state at that moment.
    const AdLoadSlot& full = g.Ads().Slot(AdFormat::Interstitial);
    EXPECT_EQ(full.State(), AdSlotState::Loading);
    g.Fake->Fill(AdFormat::Interstitial);
    EXPECT_EQ(full.State(), AdSlotState::Ready);
    bool closed = false;
    g.Ads().ShowFull("shop_back", [&] { closed = true; });
    EXPECT_EQ(full.State(), AdSlotState::Showing);
    // Displayed and Hidden are raised by hand with no frame between them: the slot changes state
    // inside the events, and only the caller's callback waits for the next frame.
    g.Fake->Displayed.Raise(g.Fake->Info(AdFormat::Interstitial, "shop_back"));
    g.Fake->Hidden.Raise(g.Fake->Info(AdFormat::Interstitial, "shop_back"));
    EXPECT_EQ(full.State(), AdSlotState::Loading);  // closed, and the next one asked for at once
    g.Frames(1);
    EXPECT_TRUE(closed);
    for (const char* line :
         {"Ads interstitial: Idle -> Loading (request)", "Ads interstitial: Loading -> Ready",
          "Ads interstitial: Ready -> Showing (shop_back)", "Ads interstitial: Showing -> Idle (closed)",
          "Ads interstitial: Idle -> Loading (request)"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(AdManagerTest, WithoutAnSdkKeyThereAreNoAds) {
    GameOptions o;
    o.Sdk.Ads->SdkKey.clear();
    ServicesGame g(dir.Path(), o);
    g.Seconds(3);
    EXPECT_FALSE(g.Ads().IsAdsInited);
    EXPECT_FALSE(g.Net().IsInitialized());
    int closed = 0;
    std::vector<bool> answers;
    // Both calls still answer without a network, so a screen that waits for its callback can go
    // on. The video answers within the call and the interstitial on the next frame.
    g.Ads().ShowFull("shop_back", [&] { ++closed; });
    g.Ads().ShowRewardedVideo("shop_add_coin", [&](bool r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<bool>{false});  // at once
    EXPECT_EQ(closed, 0);
    g.Frames(1);
    EXPECT_EQ(closed, 1);  // one frame later
    EXPECT_FALSE(g.Ads().CanInitAnalytics);
}

}  // namespace
