// The analytics, install-attribution and social stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/LocalAttributionSdk.h"
#include "platform/sdk/LocalSocialSdk.h"

using namespace hideout;
using namespace hideout::test;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    // The clock is set to a fixed moment, so the times in the written lines do not depend on when
    // the test runs.
    AnalyticsTest() { world.GetWallClock().Simulate(*DateTime::ParseRoundTrip("2026-12-23T10:00:00+00:00")); }
    // Formats the world's current time the way the expected lines need it, so they can be built by
    // joining strings.
    std::string Now() { return world.GetWallClock().Now().ToRoundTrip(); }

    TempDir dir;
    World world;
};

TEST_F(AnalyticsTest, EventsAreWrittenAsLinesInOrderWithTheirParametersInOrder) {
    LocalAnalyticsSdk analytics(world, {dir.Path()});
    const std::string t0 = Now();
    analytics.LogEvent("show_rewarded_ads", {{"has_ads", "True"}, {"placement", "unlock_skin"}});
    // Frames pass between the first event and the other two, so a line has to carry the time of
    // its own LogEvent and not that of the common Flush at the end.
    StepFrames(world, 6);
    const std::string t1 = Now();
    analytics.LogEvent("ad_impression", {{"value", 0.025}, {"ad_source", "LocalNetwork"}, {"ImpdauPassed", 3}});
    // An event without parameters still gets an empty "params" object, so the lines have the same
    // shape.
    analytics.LogEvent("level_bonus");
    analytics.Flush();

    const std::vector<std::string> expected = {
        R"({"time":")" + t0 + R"(","name":"show_rewarded_ads","params":{"has_ads":"True","placement":"unlock_skin"}})",
        R"({"time":")" + t1 +
            R"(","name":"ad_impression","params":{"value":0.025,"ad_source":"LocalNetwork",)"
            R"("ImpdauPassed":3}})",
        R"({"time":")" + t1 + R"(","name":"level_bonus","params":{}})",
    };
    EXPECT_EQ(ReadLines(dir / "analytics.jsonl"), expected);

    // A second run appends to the same file.
    {
        LocalAnalyticsSdk again(world, {dir.Path()});
        // No Flush follows here: the event has to reach the file by the time the object is
        // destroyed at the end of the block. With the three lines from before, that makes four.
        again.LogEvent("second_run");
    }
    EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 4u);
}

TEST_F(AnalyticsTest, MemoryKeepsTheMostRecentEventsOldestFirst) {
    LocalAnalyticsOptions o;
    // With room for three, the five events push out e1 and e2. The newest is last, so index 2 of
    // the state's list is e5 with i = 5.
    o.RecentLimit = 3;
    LocalAnalyticsSdk analytics(world, o);
    for (int i = 1; i <= 5; ++i) analytics.LogEvent("e" + std::to_string(i), {{"i", i}});
    std::vector<std::string> names;
    for (const auto& e : analytics.Recent()) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"e3", "e4", "e5"}));
    EXPECT_EQ(analytics.StateJson()["recent"][2]["params"]["i"], 5);
}

TEST_F(AnalyticsTest, EventsAreDroppedWhileCollectionIsOffOrTheSdkIsUnavailable) {
    struct Case {
        bool Available, Collecting;
        size_t Kept;
    };
    // Both conditions must hold for an event to be kept; turning off either one gives zero.
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        LocalAnalyticsOptions o;
        o.Available = c.Available;
        LocalAnalyticsSdk analytics(world, o);
        analytics.SetCollectionEnabled(c.Collecting);
        analytics.LogEvent("e");
        EXPECT_EQ(analytics.Recent().size(), c.Kept);
        EXPECT_EQ(analytics.IsAvailable(), c.Available);
    }
}

TEST_F(AnalyticsTest, UserPropertiesAndSessionTimeoutAreKeptAndBadCallsRefused) {
    LocalAnalyticsSdk analytics(world, {dir.Path()});
    LogCapture log;
    analytics.SetUserProperty("sign_up_method", "Google");
    analytics.SetSessionTimeout(1800);
    analytics.LogEvent("");
    // The empty event name and the negative timeout each log one error. The refused timeout leaves
    // the earlier 1800 in place.
    analytics.SetSessionTimeout(-1);
    EXPECT_EQ(analytics.UserProperties()["sign_up_method"], "Google");
    EXPECT_EQ(analytics.SessionTimeout(), 1800);
    EXPECT_EQ(log.Errors().size(), 2u);
    analytics.Flush();
    // A flush with no accepted event creates no file, and setting a user property does not write a
    // line either.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl")) << "nothing was sent";
}

TEST_F(AnalyticsTest, AttributionIsEnabledAfterItsStartAndWritesTokenAndRevenueLines) {
    LocalAttributionOptions o;
    o.DataDir = dir.Path();
    o.StartSeconds = 0.5;
    LocalAttributionSdk attribution(world, o);
    // Half a second is 30 frames at 60 per second, so the start is still pending after 29 and done
    // with the next one.
    StepFrames(world, 29);
    EXPECT_FALSE(attribution.IsEnabled());
    StepFrames(world, 1);
    EXPECT_TRUE(attribution.IsEnabled());

    // No frame is stepped between here and the two calls, so both lines carry this one time.
    const std::string t = Now();
    attribution.TrackEvent("f1rst0");
    attribution.TrackAdRevenue({"mediation_sdk", 0.012, "USD", "LocalNetwork", "b2d5", "shop_back"});
    attribution.Flush();
    EXPECT_EQ(ReadLines(dir / "attribution.jsonl"),
              (std::vector<std::string>{
                  R"({"time":")" + t + R"(","type":"event","token":"f1rst0"})",
                  R"({"time":")" + t +
                      R"(","type":"ad_revenue","source":"mediation_sdk","revenue":0.012,)"
                      R"("currency":"USD","network":"LocalNetwork","adUnit":"b2d5","placement":"shop_back"})",
              }));

    LocalAttributionOptions off;
    off.Enabled = false;
    LocalAttributionSdk never(world, off);
    // Five seconds is ten times the start delay used above, so a disabled SDK that was merely slow
    // to start would be caught.
    StepSeconds(world, 5);
    EXPECT_FALSE(never.IsEnabled());
}

TEST_F(AnalyticsTest, SocialInitialisationIsRecordedOnceWhateverTheCalls) {
    LocalSocialSdk social(world, {0.2});
    LogCapture log;
    social.Initialize();
    // The second call comes while the first is still under way and must not start the wait again,
    // or 0.2 seconds would be too short below.
    social.Initialize();
    EXPECT_FALSE(social.IsInitialized());
    StepSeconds(world, 0.2);
    EXPECT_TRUE(social.IsInitialized());
    ASSERT_TRUE(social.InitializedAt());
    // The time is recorded in the frame that completes the wait. That is the last frame stepped,
    // so it equals the current time.
    EXPECT_EQ(*social.InitializedAt(), Now()) << "finished in this frame";
    social.Initialize();
    // Calls are counted even when they have no effect, including the one made after completion.
    EXPECT_EQ(social.InitializeCalls(), 3);
    EXPECT_TRUE(log.Contains("Social SDK: initialised"));
}

}  // namespace
