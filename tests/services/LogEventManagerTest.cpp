// The analytics sink: names normalised, events held in one queue until remote configuration
// completes, the first-open event once per installation, ad revenue to both SDKs.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "data/AnalyticsLog.h"

#include <fstream>

using namespace hideout;
using namespace hideout::test;

namespace {

class LogEventManagerTest : public ::testing::Test {
protected:
    TempDir dir;
    LogCapture log;
};

TEST(LogEventNames, AreNormalisedToLowerCaseWithSingleUnderscores) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // Letters are lowered and each run of other characters becomes one underscore, so ": " in the
    // fifth row gives a single "_". Runs at either end are kept rather than trimmed: "Mint Bean!"
    // ends as "mint_bean_".
    const Case cases[] = {
        {"show_rewarded_ads", "show_rewarded_ads"},
        {"LevelBonus__UseSpeed_Hider", "levelbonus_usespeed_hider"},
        {"LevelBonus__UseSpeed_Seeker", "levelbonus_usespeed_seeker"},
        {"Equip_Skin_Mint Bean!", "equip_skin_mint_bean_"},
        {"  Zuro Level: Sunny Park ", "_zuro_level_sunny_park_"},
        {"Unlock_Skin_Caf\xc3\xa9", "unlock_skin_caf_"},  // bytes outside ASCII are one run
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LogEventManager::NormalizeEventName(c.In), c.Out) << c.In;
}

TEST_F(LogEventManagerTest, EventsWaitInOneQueueForRemoteConfigurationAndGoOutOnceInOrder) {
    ServicesGame g(dir.Path());
    LogEventManager& events = *LogEventManager::Ins;
    // Other managers may already have routines running, so only the growth from this count is
    // compared.
    const size_t routinesBefore = g.world->GetRoutines().Count();
    events.LogAnalyticsEvent("Zuro_Use_Speed_Booster");
    events.LogAnalyticsEvent("Zuro_Select_Hider", AnalyticsParameter("map", "bonus"));
    // The progress store's way in: through the hub.
    g.world->Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Zuro_Unlock_Skin", {{"skin_name", "Mint_Bean"}});
    for (int i = 0; i < 200; ++i) events.LogAnalyticsEvent("Filler");
    EXPECT_LE(g.world->GetRoutines().Count(), routinesBefore + 1);  // one waiting routine, not one per event
    // Two direct events, one through the hub and 200 fillers make 203. Repeated names are neither
    // merged nor dropped.
    EXPECT_EQ(events.PendingCount(), 203u);

    // Stays -1 unless the completion callback runs, so the frame comparison below cannot pass by
    // accident.
    int64_t completedFrame = -1;
    RemoteConfigManager::Ins->OnFetchComplete.Add([&] { completedFrame = g.Frame(); });
    // Until tests its condition before each step, so it returns without going beyond the frame in
    // which the first event arrived. That makes the exact frame comparison possible.
    ASSERT_TRUE(g.Until([&] { return !g.Analytics().Recent().empty(); }));
    EXPECT_EQ(g.Frame(), completedFrame);  // sent in the frame the fetch completed
    g.Seconds(1);
    EXPECT_EQ(events.PendingCount(), 0u);
    g.Sdk().Flush();
    std::vector<std::string> lines;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 203u);  // each once
    EXPECT_NE(lines[0].find(R"("name":"zuro_use_speed_booster")"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("name":"zuro_select_hider","params":{"map":"bonus"})"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("name":"zuro_unlock_skin","params":{"skin_name":"Mint_Bean"})"), std::string::npos);

    // Afterwards an event goes out at once.
    events.LogAnalyticsEvent("Zuro_Select_Random", AnalyticsParameter("map", "bonus"));
    EXPECT_EQ(g.Analytics().Recent().back()["name"], "zuro_select_random");
    EXPECT_EQ(g.Analytics().Recent().back()["params"]["map"], "bonus");
}

TEST_F(LogEventManagerTest, TheFirstEventsKeepTheirOrderAndFormsThroughTheQueue) {
    ServicesGame g(dir.Path());
    LogEventManager& events = *LogEventManager::Ins;
    events.LogAnalyticsEvent("Zuro_Use_Gun", std::vector<AnalyticsParameter>{
                                                 {"map", "Sunny_Park"}, {"gun", "Water_Gun"}, {"use_type", "ads"}});
    events.LogAnalyticsEvent("Use_Water Gun");
    std::vector<std::string> order;
    // The callback joins the wait behind two queued events. The vector must end up holding exactly
    // one "finish", which shows that it ran and ran only once.
    events.WaitForAnalyticsInit([&] { order.push_back("finish"); });
    EXPECT_FALSE(log.Contains("LogEvent zuro_use_gun"));  // written when it goes out
    ASSERT_TRUE(g.UntilFetched());
    g.Frames(1);
    EXPECT_EQ(g.Sent(), (std::vector<std::string>{"zuro_use_gun", "use_water_gun"}));
    EXPECT_EQ(order, std::vector<std::string>{"finish"});
    EXPECT_TRUE(log.Contains("LogEvent zuro_use_gun"));
    EXPECT_FALSE(log.Contains("LogEvent use_water_gun"));  // only the array form writes it
    // OrderedJson keeps insertion order, so comparing the dumped text also checks that the
    // parameters stay in the order given: map, gun, use_type.
    const OrderedJson params = g.Analytics().Recent().front()["params"];
    EXPECT_EQ(DumpCompact(params), R"({"map":"Sunny_Park","gun":"Water_Gun","use_type":"ads"})");
}

TEST_F(LogEventManagerTest, ItIsTheProgressStoresSinkWhileItLives) {
    ServicesGame g(dir.Path());
    AnalyticsLogHub& hub = g.world->Service<AnalyticsLogHub>();
    // The hub hands out the interface, so the manager is cast to it before the addresses are
    // compared; a base part need not share the address of the whole object.
    EXPECT_EQ(&hub.Log(), static_cast<IAnalyticsLog*>(LogEventManager::Ins));
    // A second one in a newly loaded scene destroys itself; the first keeps serving.
    GameObject* other = g.world->CreateGameObject("NewScene");
    // The new object is active, so the component wakes inside AddComponent and the result can be
    // checked without stepping a frame.
    other->AddComponent<LogEventManager>();
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_EQ(&hub.Log(), static_cast<IAnalyticsLog*>(LogEventManager::Ins));
    // Destroying the manager must hand the hub back to its own recorder at once. Otherwise the hub
    // would keep a pointer to a dead sink, and the next event would go through it.
    g.world->Destroy(LogEventManager::Ins);
    EXPECT_EQ(&hub.Log(), static_cast<IAnalyticsLog*>(&hub.Recorder()));
    hub.Log().LogAnalyticsEvent("Zuro_Equip_Box");
    EXPECT_EQ(hub.Recorder().Events().size(), 1u);
}

TEST_F(LogEventManagerTest, TheFirstOpenEventIsSentOncePerInstallation) {
    // Collects only the tokens of "event" records, because the same list also holds other types
    // such as ad revenue.
    auto tokens = [](ServicesGame& g) {
        std::vector<std::string> out;
        for (const OrderedJson& e : g.Sdk().LocalAttribution()->Recent())
            if (e["type"] == "event") out.push_back(e["token"].get<std::string>());
        return out;
    };
    {
        // The inner scope ends the first run before the second opens the same folder, so the
        // stored FirstOpenEvent flag is all that carries over.
        ServicesGame g(dir.Path());
        // The limit of two seconds is shorter than the six-second wait before remote configuration
        // completes, so the event can only pass here if it does not depend on the fetch.
        ASSERT_TRUE(g.Until([&] { return !tokens(g).empty(); }, 2));
        EXPECT_EQ(tokens(g), std::vector<std::string>{"first-open-token"});
        EXPECT_EQ(g.Store().GetInt("FirstOpenEvent"), 1);
        EXPECT_FALSE(RemoteConfigManager::Ins->IsFetchComplete());  // it does not wait for that
        EXPECT_TRUE(g.Sdk().Social().IsInitialized());
    }
    // Drops the first run's lines, so the log checks below speak for the second run alone.
    log.Clear();
    ServicesGame again(dir.Path());
    again.Seconds(2);
    EXPECT_TRUE(tokens(again).empty());
    EXPECT_TRUE(log.Contains("LogFirstEvent"));
    EXPECT_FALSE(log.Contains("LogFirstOpenEvent"));
}

TEST_F(LogEventManagerTest, AnAdImpressionGoesToAnalyticsWithEightParametersAndToAttribution) {
    GameOptions o;
    o.FakeAds = true;
    ServicesGame g(dir.Path(), o);
    // The fake network raises nothing by itself, so the test reports it initialised. This also
    // makes its country code "DE", which the parameters below expect.
    g.Fake->Ready();
    ASSERT_TRUE(g.UntilFetched());
    g.Fake->RevenuePaid.Raise(g.Fake->Info(AdFormat::Rewarded, "revival_lose"));
    const auto& sent = g.Analytics().Recent();
    ASSERT_EQ(
        std::count_if(sent.begin(), sent.end(), [](const OrderedJson& e) { return e["name"] == "ad_impression"; }), 1);
    EXPECT_EQ(DumpCompact(sent.back()["params"]),
              R"({"ad_platform":"Applovin","ad_source":"FakeNet","ad_unit_name":"unit-rewarded","currency":"USD",)"
              R"("value":0.5,"placement":"revival_lose","country_code":"DE","ad_format":"rewarded"})");
    const OrderedJson& revenue = g.Sdk().LocalAttribution()->Recent().back();
    EXPECT_EQ(revenue["type"], "ad_revenue");
    EXPECT_EQ(revenue["source"], "applovin_max_sdk");
    EXPECT_EQ(revenue["revenue"], 0.5);
    EXPECT_EQ(revenue["currency"], "USD");
    EXPECT_EQ(revenue["network"], "FakeNet");
    EXPECT_EQ(revenue["placement"], "revival_lose");
    EXPECT_TRUE(log.Contains("FirebaseRevenue "));
    EXPECT_TRUE(log.Contains("AdjustRevenue "));
}

TEST_F(LogEventManagerTest, AdRevenueReachesAttributionBeforeRemoteConfigurationCompletes) {
    GameOptions o;
    o.FakeAds = true;
    // The dependency check fails and the fetch never completes, so analytics stays held back for
    // the whole test.
    o.Sdk.RemoteConfigBroken = true;
    ServicesGame g(dir.Path(), o);
    g.Fake->Ready();
    g.Fake->RevenuePaid.Raise(g.Fake->Info(AdFormat::Banner));
    // No frame is stepped after the revenue is raised: attribution has the record as soon as the
    // call returns.
    EXPECT_EQ(g.Sdk().LocalAttribution()->Recent().back()["type"], "ad_revenue");
    EXPECT_TRUE(g.Analytics().Recent().empty());
}

}  // namespace
