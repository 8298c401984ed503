// Remote configuration's start-up chain, the typed table, the more-games link and its failures.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// These tests follow remote configuration from the ad service's permission, through a six-second
// wait and the fetch, to the typed table and the stored more-games link. Each game reads its
// server's answer from a JSON file, and a missing file stands for a failed fetch. The file must be
// written before the game is built, and values to be found in the store must be put there before
// that too. A failed fetch still completes with the defaults, while a failed dependency check
// stops the chain for good.
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    // A game whose remote-configuration server answers `server` (nullptr: no server file).
    std::unique_ptr<ServicesGame> Game(const char* server, GameOptions o = {}) {
        // The path is set even when nothing is written to it, so a null answer leads to a failed
        // fetch and not to some other configuration source.
        o.Sdk.RemoteConfigFile = dir / "server.json";
        if (server) dir.Write("server.json", server);
        return std::make_unique<ServicesGame>(dir.Path(), o);
    }
    static const RemoteConfigManager& Remote() { return *RemoteConfigManager::Ins; }
    // Lists the values in the order of the settings, so with the usual test settings front() is
    // the "countdown" entry.
    static std::vector<std::string> Table() {
        std::vector<std::string> out;
        for (const RemoteConfigData& e : Remote().RemoteData) out.push_back(e.Data);
        return out;
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(RemoteConfigManagerTest, CompletesSixRealSecondsAfterTheAdServiceAllowsIt) {
    auto g = Game(R"({"countdown": 45})");
    int completions = 0;
    double allowedAt = -1, completedAt = -1;
    RemoteConfigManager::Ins->OnFetchComplete.Add([&] {
        ++completions;
        completedAt = g->world->GetTime().UnscaledTimeD();
    });
    ASSERT_TRUE(g->Until([&] { return AdManager::Ins->CanInitAnalytics; }));
    allowedAt = g->world->GetTime().UnscaledTimeD();
    EXPECT_EQ(Remote().Stage(), "waiting for the ad service");
    g->world->GetTime().SetTimeScale(0.f);  // real seconds: a paused game does not hold it back
    // 5.9 seconds are 354 frames at 60 per second, just short of the six-second wait. The chain
    // must still be waiting here, and then finish within the one second allowed below.
    g->Seconds(5.9);
    EXPECT_FALSE(Remote().IsFetchComplete());
    EXPECT_EQ(Remote().Stage(), "waiting");
    ASSERT_TRUE(g->UntilFetched(1));
    EXPECT_NEAR(completedAt - allowedAt, 6.0, 0.1);  // the SDK stand-ins answer on the next frame
    // Two more seconds give a second completion time to show up; the count must stay at one.
    g->Seconds(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Table().front(), "45");
    for (const char* line :
         {"FirebaseInitComplete", "Enabling data collection.", "Set user properties.", "Firebase Fetch Complete"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(g->Analytics().UserProperties()["sign_up_method"], "Google");
    EXPECT_DOUBLE_EQ(g->Analytics().SessionTimeout(), 1800);
}

TEST_F(RemoteConfigManagerTest, AFailedFetchCompletesWithTheDefaultsAsText) {
    auto g = Game(nullptr);
    ASSERT_TRUE(g->UntilFetched());
    EXPECT_EQ(Remote().ToState()["lastFetchStatus"], "failure");
    // Defaults "30", "true", "2.50", "hide\r\nand seek" read back by their types.
    EXPECT_EQ(Table(), (std::vector<std::string>{"30", "True", "2.5", "hide\nand seek"}));
}

TEST_F(RemoteConfigManagerTest, FetchedValuesAreReadByTheirEntrysType) {
    struct Case {
        RemoteConfigDataType Type;
        const char* Server;  // the JSON value on the server
        const char* Data;
    };
    // For the second row, 4294967297 is 2^32 + 1, and its low 32 bits are 1. Text is parsed as a
    // number and cut towards zero, so "2.9" gives 2, while text that is no number, and "nan", give
    // 0. String entries lose their carriage returns, and a JSON object is kept as compact text.
    const Case cases[] = {
        {RemoteConfigDataType::Int, "45", "45"},
        {RemoteConfigDataType::Int, "4294967297", "1"},  // cut to 32 bits
        {RemoteConfigDataType::Int, "\"2.9\"", "2"},
        {RemoteConfigDataType::Int, "\"soon\"", "0"},
        {RemoteConfigDataType::Bool, "\"yes\"", "True"},
        {RemoteConfigDataType::Bool, "0", "False"},
        {RemoteConfigDataType::Float, "0.1", "0.1"},
        {RemoteConfigDataType::Float, "\"nan\"", "0"},
        {RemoteConfigDataType::String, "\"line one\\r\\nline two\\r\"", "line one\nline two"},
        {RemoteConfigDataType::String, "{\"a\": 1}", "{\"a\":1}"},
    };
    GameOptions o;
    // The usual entries are removed so that entry i of the table belongs to case i, which the
    // final loop relies on.
    o.Settings.RemoteData.clear();
    std::string server = "{";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "k" + std::to_string(i);
        o.Settings.RemoteData.push_back({key, cases[i].Type, "default"});
        // The case's text goes in as raw JSON, so a string case carries its own quotes. The comma
        // is added from the second entry on, as in {"k0": 45,"k1": 4294967297.
        server += (i ? "," : "") + ("\"" + key + "\": ") + cases[i].Server;
    }
    server += "}";
    auto g = Game(server.c_str(), o);
    ASSERT_TRUE(g->UntilFetched());
    EXPECT_EQ(Remote().ToState()["lastFetchStatus"], "success");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Remote().RemoteData[i].Data, cases[i].Data) << cases[i].Server;
}

TEST_F(RemoteConfigManagerTest, TheMoreGamesLinkIsStoredOnlyWhenTheServerHasOne) {
    struct Case {
        const char* Stored;  // nullptr: none
        const char* Server;
        const char* After;
    };
    // In the first row the raw literal leaves \r as a JSON escape, so the server's link really
    // ends in a carriage return, which must not reach the store. An empty link counts as no link
    // and leaves the stored one alone.
    const Case cases[] = {
        {"https://old.example.com", R"({"test_android_more_game_link": "https://new.example.com\r"})",
         "https://new.example.com"},
        {"https://old.example.com", R"({"test_android_more_game_link": ""})", "https://old.example.com"},
        {"https://old.example.com", R"({})", "https://old.example.com"},  // the default: the stored one
        {nullptr, R"({})", ""},
    };
    for (const Case& c : cases) {
        // A folder for each case keeps a link stored by one from turning up in the next.
        TempDir fresh;
        if (c.Stored) {
            // The store lives only in this block, so it is closed before the game opens the same
            // folder.
            KeyValueStore s;
            ASSERT_TRUE(s.Open(fresh.Path()));
            s.SetString("MoreGame", c.Stored);
        }
        fresh.Write("server.json", c.Server);
        GameOptions o;
        o.Sdk.RemoteConfigFile = fresh / "server.json";
        ServicesGame g(fresh.Path(), o);
        ASSERT_TRUE(g.UntilFetched());
        EXPECT_EQ(RemoteConfigManager::MoreGameLink(*g.world), c.After) << c.Server;
    }
}

TEST_F(RemoteConfigManagerTest, TheStoredLinkOpensOnlyThroughTheUrlOpener) {
    // The literal needs its own delimiter, js, because the link contains )" and that would end a
    // plain raw string early.
    auto g = Game(R"js({"test_android_more_game_link": "javascript:alert(1)"})js");
    EXPECT_FALSE(RemoteConfigManager::OpenMoreGameLink(*g->world));  // nothing stored yet
    ASSERT_TRUE(g->UntilFetched());
    // The fetch has now delivered a link, but the opener refuses its scheme, so the call still
    // returns false.
    EXPECT_FALSE(RemoteConfigManager::OpenMoreGameLink(*g->world));
    RemoteConfigManager::SetMoreGameLink(*g->world, "https://games.example.com/more");
    EXPECT_TRUE(RemoteConfigManager::OpenMoreGameLink(*g->world));
    // The return value alone would not show what reached the opener, so its record is checked too:
    // no trace of the refused link, and the accepted one present.
    const OrderedJson urls = g->Sdk().StateJson()["urls"];
    EXPECT_EQ(DumpCompact(urls).find("javascript"), std::string::npos);
    EXPECT_NE(DumpCompact(urls).find("https://games.example.com/more"), std::string::npos);
}

TEST_F(RemoteConfigManagerTest, TheDefaultsHandedToTheSdkAreTheStoredValues) {
    {
        // Written and closed before the game starts, because the defaults given to the SDK are
        // taken from the store during start-up.
        KeyValueStore s;
        ASSERT_TRUE(s.Open(dir.Path()));
        s.SetString("AdsSetting", R"({"MaxClickFull":9})");
        s.SetString("MoreGame", "https://old.example.com");
    }
    auto g = Game(nullptr);
    ASSERT_TRUE(g->UntilFetched());
    const RemoteConfigSdk& sdk = g->Sdk().RemoteConfig();
    EXPECT_EQ(sdk.GetValue("test_android").AsString(), R"({"MaxClickFull":9})");
    EXPECT_EQ(sdk.GetValue("test_android_more_game_link").AsString(), "https://old.example.com");
    // Nothing was stored for this key, so the built-in default "O" is what the SDK holds.
    EXPECT_EQ(sdk.GetValue("test_android_notification_setting").AsString(), "O");
    EXPECT_EQ(sdk.GetValue("countdown").Source(), RemoteValueSource::Default);
}

TEST_F(RemoteConfigManagerTest, AFailedDependencyCheckIsADeadEnd) {
    GameOptions o;
    o.Sdk.RemoteConfigBroken = true;
    auto g = Game(R"({"countdown": 45})", o);
    LogEventManager::Ins->LogAnalyticsEvent("Zuro_Select_Random", AnalyticsParameter("map", "bonus"));
    // Thirty seconds is far beyond the normal six-second wait, so a false result means the chain
    // has stopped and is not just slow.
    EXPECT_FALSE(g->UntilFetched(30));
    EXPECT_TRUE(log.ContainsError("FirebaseInitFalse"));
    EXPECT_EQ(Remote().Stage(), "failed");
    // The server file offers 45, but the table keeps its configured text because no fetch took
    // place.
    EXPECT_EQ(Table().front(), "30");
    // The event is neither sent nor dropped; it stays in the queue because the completion it waits
    // for never comes.
    EXPECT_EQ(LogEventManager::Ins->PendingCount(), 1u);
    EXPECT_TRUE(g->Analytics().Recent().empty());
}

TEST_F(RemoteConfigManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsState) {
    auto g = Game(R"({"countdown": 45})");
    ASSERT_TRUE(g->UntilFetched());
    RemoteConfigManager* first = RemoteConfigManager::Ins;
    GameObject* other = g->world->CreateGameObject("NewScene");
    other->AddComponent<RemoteConfigManager>();
    // The raw pointer must not be used once the frame has ended. The handle reads as empty then,
    // which is how the test sees that the object is gone.
    const Handle<GameObject> duplicate(other);  // its memory goes at the end of the frame
    g->Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(RemoteConfigManager::Ins, first);
    EXPECT_TRUE(first->IsFetchComplete());
    EXPECT_EQ(Table().front(), "45");

    // A callback added after completion is never called.
    int late = 0;
    // Completion is raised once and not replayed for late listeners, so code that may arrive late
    // has to ask IsFetchComplete first.
    first->OnFetchComplete.Add([&] { ++late; });
    g->Seconds(10);
    EXPECT_EQ(late, 0);
}

}  // namespace
