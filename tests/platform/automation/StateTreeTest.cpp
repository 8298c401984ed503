/*
 * Checks the JSON tree that describes a running world, which script conditions read by path.
 * StateTree is a service of the World: time, frame and log are there from the start, and other
 * code registers named provider functions beside them. Build() calls the registered providers and
 * returns one object, while Build(name) calls a single provider and returns an optional. Refused
 * registrations and failing providers show up as error lines in the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/automation/StateTree.h"
#include "platform/core/Log.h"

using namespace hideout;
using Json = nlohmann::ordered_json;

TEST(StateTreeRules, BuiltInTimeFrameAndLogDescribeTheWorld) {
    World w;
    const DateTime start = DateTime::FromUtcTicks(1'800'000'000LL * DateTime::TicksPerSecond);
    w.GetWallClock().Simulate(start);
    w.GetTime().SetTimeScale(0.5f);
    // Both lines are logged before this test first asks for the StateTree service, yet they must
    // appear in the tree.
    Log::Info("hello");
    Log::Error("broken");
    for (int i = 0; i < 3; ++i) w.Step(0.05);

    const Json tree = w.Service<StateTree>().Build();
    std::vector<std::string> keys;
    for (auto it = tree.begin(); it != tree.end(); ++it) keys.push_back(it.key());
    // ordered_json iterates keys in insertion order, so this checks the order of the branches as
    // well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "frame", "log"}));

    // Three steps of 0.05 s give 0.15 s unscaled and 0.075 s at half speed. The simulated wall
    // clock follows the unscaled value.
    EXPECT_NEAR(tree["time"]["unscaledTime"].get<double>(), 0.15, 1e-9);
    EXPECT_NEAR(tree["time"]["time"].get<double>(), 0.075, 1e-9);
    EXPECT_FLOAT_EQ(tree["time"]["timeScale"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(tree["time"]["deltaTime"].get<float>(), 0.025f);
    EXPECT_FLOAT_EQ(tree["time"]["unscaledDeltaTime"].get<float>(), 0.05f);
    EXPECT_EQ(tree["time"]["now"], start.AddSeconds(0.15).ToRoundTrip());
    EXPECT_EQ(tree["frame"], 3);
    ASSERT_EQ(tree["log"].size(), 2u);
    EXPECT_EQ(tree["log"][0], (Json{{"error", false}, {"text", "hello"}}));
    EXPECT_EQ(tree["log"][1], (Json{{"error", true}, {"text", "broken"}}));
}

TEST(StateTreeRules, TheLogKeepsOnlyTheMostRecentLines) {
    World w;
    for (int i = 0; i < 60; ++i) Log::Info("line " + std::to_string(i));
    const Json log = *w.Service<StateTree>().Build("log");
    ASSERT_EQ(log.size(), StateTree::LogLines);
    EXPECT_EQ(log.back()["text"], "line 59");
    EXPECT_EQ(log.front()["text"], "line 10");
}

TEST(StateTreeRules, ProvidersKeepRegistrationOrderAndOnlyTheOneAskedForIsCalled) {
    World w;
    StateTree& tree = w.Service<StateTree>();
    int progressCalls = 0, matchCalls = 0;
    // The counters reveal when a provider runs. The first call yields 10, and 'match' must still
    // be at 0 after only 'progress' was requested.
    tree.Register("progress", [&] { return Json{{"NumCoin", 10 * ++progressCalls}}; });
    tree.Register("match", [&] { return Json(++matchCalls); });
    EXPECT_EQ(tree.Names(), (std::vector<std::string>{"time", "frame", "log", "progress", "match"}));

    EXPECT_EQ(tree.Build("progress"), (Json{{"NumCoin", 10}}));
    EXPECT_EQ(matchCalls, 0);
    EXPECT_EQ(tree.Build("ads"), std::nullopt);

    tree.Unregister("progress");
    // Removing a name that was never registered is allowed and changes nothing.
    tree.Unregister("never-registered");
    const Json all = tree.Build();
    EXPECT_FALSE(all.contains("progress"));
    EXPECT_EQ(all["match"], 1);
}

TEST(StateTreeRules, BadRegistrationsAreRefusedWithAnError) {
    World w;
    StateTree& tree = w.Service<StateTree>();
    const auto names = tree.Names();
    const StateTree::Provider ok = [] { return Json(1); };
    struct Case {
        std::string Name;
        StateTree::Provider Fn;
        const char* Error;
    };
    // '.' and '[' are part of the path syntax in scripts, so a name containing them could not be
    // addressed. A built-in name counts as taken.
    const Case cases[] = {
        {"", ok, "is not a usable name"},
        {"ui.layers", ok, "is not a usable name"},
        {"list[0]", ok, "is not a usable name"},
        {"time", ok, "'time' is already registered"},
        {"progress", nullptr, "no provider function"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier error from satisfying a later check.
        LogCapture log;
        tree.Register(c.Name, c.Fn);
        EXPECT_TRUE(log.ContainsError(c.Error)) << c.Name;
    }
    EXPECT_EQ(tree.Names(), names);
}

TEST(StateTreeRules, AProviderThatThrowsGivesNullAndAnErrorLineNotACrash) {
    World w;
    StateTree& tree = w.Service<StateTree>();
    // at() with a key throws on a JSON string. The exception must stay inside Build, so that the
    // remaining branches are still filled in.
    tree.Register("broken", []() -> Json { return Json("text").at("key"); });
    LogCapture log;
    const Json all = tree.Build();
    EXPECT_TRUE(all["broken"].is_null());
    EXPECT_EQ(all["frame"], 0);
    EXPECT_TRUE(log.ContainsError("provider 'broken' failed"));
}
