// The services in the real program: remote configuration from a file, analytics written only
// after the fetch, scripted videos, the reminders listed by `hideout notifications`.
#include "CliFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using hideout::test::ReadFile;
using hideout::test::RunResult;

// Parses each non-empty line as a JSON document of its own, keeping their order, so the index in
// the result is the order of writing. Blank lines are skipped because parse throws on empty text,
// and a malformed line throws too, which fails the test. Empty text gives an empty vector.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// This Run hides ProgramTest's and always passes the same environment prefix. A test that needs
// another environment has to call ProgramTest::Run itself. Runs within one test share Data(),
// which is how a later prefs or notifications command sees what a game run left behind.
class ServicesCli : public hideout::test::ProgramTest {
protected:
    // Runs the program in UTC, so local times in the checks are the clock's.
    RunResult Run(const std::vector<std::string>& args) { return ProgramTest::Run(args, "TZ=UTC "); }
    // Runs the script text with a fixed seed, clock and data folder, so the timestamps the checks
    // compare come from kClock and not from the day the test is run. The script goes through a
    // file because --script takes a path.
    RunResult Headless(const std::string& script, std::vector<std::string> extra = {}) {
        const fs::path p = Script(script);
        std::vector<std::string> args = {"--headless", "--quiet", "--seed", "5",        "--data-dir",
                                         Data(),       "--clock", kClock,   "--script", p.string()};
        // The extra options go after the complete fixed list, so an option and its value, such as
        // --remote-config and its path, stay next to each other.
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
    // The checks below depend on this moment. At 10:00 both of the day's reminders, 12:00 and
    // 20:30, are still ahead, so the first day counts in full. Moving the clock past noon would
    // change the number of reminders and the first and last dates expected.
    static constexpr const char* kClock = "2026-12-23T10:00:00Z";
    // A player who has said yes to analytics (events wait for the answer otherwise).
    bool Agreed() {
        // The prefs commands below run before any game run in the test, so the folder is made here
        // first.
        fs::create_directories(Data());
        // Each prefs run sets one key, and the second is skipped when the first fails. Call this
        // before Headless, so that both answers are already stored when the game starts, and
        // assert the result: without them the events stay pending whatever the fetch does.
        return Run({"prefs", "--data-dir", Data(), "--set", "IsConsentOn=1", "--type", "int"}).Code == 0 &&
               Run({"prefs", "--data-dir", Data(), "--set", "IsConsentAsked=1", "--type", "int"}).Code == 0;
    }
};

TEST_F(ServicesCli, HelpListsTheServicesOptions) {
    const RunResult r = Run({"--help"});
    EXPECT_EQ(r.Code, 0);
    for (const char* opt : {"--remote-config", "--remote-config-broken", "notifications"})
        EXPECT_NE(r.Out.find(opt), std::string::npos) << opt;
}

// Follows one fetched value through three places: the live tuning the script reads, the dumped
// state, and the preferences left on disk after the program has ended.
TEST_F(ServicesCli, ARemoteConfigFileChangesTheAdTuningAndTheTable) {
    const fs::path server = dir / "remote.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program opens the file. In the raw string \r is a JSON escape, so the value parses as 12
    // followed by a carriage return. The script expects plain "12", which shows that the trailing
    // character is dropped.
    std::ofstream(server) << R"({"test_android": {"TimeBetweenShowFull": 45, "IsShowBanner": true},
                                 "gameplay_ads_countdown": "12\r"})";
    // The first line must run before the fetch completes: it pins the built-in value 20, so the
    // later 45 can only have come from the file. One more frame runs after completion before the
    // tuning is read.
    const RunResult r = Headless(
        "expect ads.tuning.TimeBetweenShowFull == 20\n"
        "until remote.IsFetchComplete == true timeout 15\n"
        "frames 1\n"
        "expect remote.lastFetchStatus == success\n"
        "expect ads.tuningSource == remote\n"
        "expect ads.tuning.TimeBetweenShowFull == 45\n"
        "expect ads.tuning.IsShowBanner == true\n"
        "expect remote.RemoteData[0].Key == gameplay_ads_countdown\n"
        "expect remote.RemoteData[0].Data == \"12\"\n"
        "dump " +
            (dir / "state.json").string() + "\n",
        {"--remote-config", server.string()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    // Read back from the dump, the two values also show their types: 45 is a number, while the
    // other value is the string "12".
    const auto state = nlohmann::json::parse(ReadFile(dir / "state.json"));
    EXPECT_EQ(state["ads"]["tuning"]["TimeBetweenShowFull"], 45);
    EXPECT_EQ(state["remote"]["RemoteData"][0]["Data"], "12");
    // The stored copy is what the next start begins with.
    const RunResult prefs = Run({"prefs", "--data-dir", Data()});
    EXPECT_NE(prefs.Out.find(R"({\"TimeBetweenShowFull\":45,\"IsShowBanner\":true})"), std::string::npos) << prefs.Out;
}

TEST_F(ServicesCli, AnalyticsAreWrittenNormalisedAndInOrderOnlyAfterTheFetch) {
    // With no consent the queue would not empty after the fetch, so the rest of the test would
    // mean nothing.
    ASSERT_TRUE(Agreed());
    // The rewarded video is watched before the fetch is complete, so its two events are seen
    // waiting in order and then leaving the queue. The interstitial comes after the fetch, when
    // nothing holds its events back. The last wait gives them time to reach the file before the
    // script ends.
    const RunResult r = Headless(
        "until ads.loaded.rewarded == true timeout 5\n"
        "ads rewarded lucky_spin\n"
        "until ads.answers[0].answered == true timeout 5\n"
        "expect analytics.fetchComplete == false\n"
        "expect analytics.pending[0].name == show_rewarded_ads\n"
        "expect analytics.pending[1].name == ad_impression\n"
        "until remote.IsFetchComplete == true timeout 15\n"
        "expect analytics.pending == []\n"
        "ads full shop_back\n"
        "wait 2\n");
    EXPECT_EQ(r.Code, 0) << r.Err;
    const auto lines = JsonLines(ReadFile(fs::path(Data()) / "analytics.jsonl"));
    std::vector<std::string> names;
    // Times are compared as text, which works because ISO timestamps of one form sort by time. A
    // time with a fraction, such as 10:00:07.5, is longer than the bound it starts with and so
    // counts as later, while 10:00:06.9 is refused.
    for (const auto& e : lines) {
        names.push_back(e["name"]);
        // Nothing goes out before remote configuration completes, 6 s after the ad SDK's go-ahead.
        EXPECT_GE(e["time"].get<std::string>(), "2026-12-23T10:00:07") << e.dump();
    }
    // Each ad gives a show event followed by its impression. The rewarded pair was queued first
    // and must stay ahead of the interstitial pair.
    EXPECT_EQ(names, (std::vector<std::string>{"show_rewarded_ads", "ad_impression", "show_interstitial_ads",
                                               "ad_impression"}));
    // The whole object is compared, so an additional parameter fails the test as well. The flag is
    // the text "True", not a JSON boolean.
    EXPECT_EQ(lines[0]["params"], nlohmann::json({{"has_ads", "True"}, {"placement", "lucky_spin"}}));
    EXPECT_EQ(lines[1]["params"]["ad_format"], "rewarded");
    // Revenue reached attribution at once, without waiting for remote configuration.
    const auto attribution = JsonLines(ReadFile(fs::path(Data()) / "attribution.jsonl"));
    // Takes the first revenue entry wherever it stands. The assertion after it has to stop the
    // test when there is none, since the end iterator must not be dereferenced.
    const auto revenue = std::find_if(attribution.begin(), attribution.end(),
                                      [](const nlohmann::json& a) { return a["type"] == "ad_revenue"; });
    ASSERT_NE(revenue, attribution.end());
    EXPECT_LT((*revenue)["time"].get<std::string>(), lines[0]["time"].get<std::string>());
}

TEST_F(ServicesCli, AScriptedRewardedVideoAnswersTrueWhenWatchedAndFalseWhenClosed) {
    // Answers are indexed in the order of the requests, so the watched video is 0 and the closed
    // one is 1. The script waits for a loaded video again before the second request. The closing
    // wait leaves room for a repeated answer to turn up in the dump.
    const RunResult r = Headless(
        "until ads.loaded.rewarded == true timeout 5\n"
        "ad next complete\n"
        "ads rewarded revival_lose\n"
        "until ads.answers[0].answered == true timeout 5\n"
        "expect ads.answers[0].answer == true\n"
        "until ads.loaded.rewarded == true timeout 5\n"
        "ad next close\n"
        "ads rewarded add_time_lose\n"
        "until ads.answers[1].answered == true timeout 5\n"
        "expect ads.answers[1].answer == false\n"
        "wait 2\n"
        "dump " +
        (dir / "state.json").string() + "\n");
    EXPECT_EQ(r.Code, 0) << r.Err;
    const auto answers = nlohmann::json::parse(ReadFile(dir / "state.json"))["ads"]["answers"];
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& a : answers) EXPECT_EQ(a["answers"].size(), 1u) << a.dump();  // exactly once each
}

TEST_F(ServicesCli, TheNotificationsCommandListsThirtyOneDaysOfReminders) {
    // The listing is read from what this run saved in the data folder, so a failed run ends the
    // test here.
    ASSERT_EQ(Headless("wait 12\n").Code, 0);
    const RunResult r = Run({"notifications", "--data-dir", Data()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    const auto lines = JsonLines(r.Out);
    ASSERT_EQ(lines.size(), 62u);  // 12:00 and 20:30, from 10:00 today: every one of 31 days
    // The first ten characters of a due time are its date. The set drops the second reminder of
    // each day and sorts the rest, so its ends are the earliest and latest days: 9 days from 23 to
    // 31 December and 22 in January make 31.
    std::set<std::string> days;
    for (const auto& n : lines) {
        days.insert(n["due"].get<std::string>().substr(0, 10));
        EXPECT_EQ(n["title"], "Hideout");
        EXPECT_EQ(n["sound"], false);
    }
    EXPECT_EQ(days.size(), 31u);
    EXPECT_EQ(*days.begin(), "2026-12-23");
    EXPECT_EQ(*days.rbegin(), "2027-01-22");
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(lines[0]["message"].get<std::string>().rfind("\u2b50 ", 0), 0u);
    EXPECT_EQ(lines[1]["message"].get<std::string>().rfind("\u23f0 ", 0), 0u);
    for (const auto& n : lines) {  // on the minute, not a fraction before it
        const std::string due = n["due"].get<std::string>();
        EXPECT_TRUE(due.find("T12:00:00.0000000") != std::string::npos ||
                    due.find("T20:30:00.0000000") != std::string::npos)
            << due;
    }
}

TEST_F(ServicesCli, TheToolsTakeTheGamesDefaultDataFolder) {
    // No --data-dir anywhere: the game, prefs and notifications all use $XDG_DATA_HOME/hideout.
    const std::string env = "TZ=UTC XDG_DATA_HOME=" + hideout::test::Quote((dir / "xdg").string()) + " ";
    // Called on ProgramTest directly, because the fixture's own Run would not pass XDG_DATA_HOME
    // on.
    ASSERT_EQ(
        ProgramTest::Run({"--headless", "--quiet", "--seed", "5", "--clock", kClock, "--seconds", "12"}, env).Code, 0);
    const RunResult listed = ProgramTest::Run({"notifications"}, env);
    EXPECT_EQ(listed.Code, 0) << listed.Err;
    EXPECT_EQ(JsonLines(listed.Out).size(), 62u);
    const RunResult prefs = ProgramTest::Run({"prefs"}, env);
    EXPECT_EQ(prefs.Code, 0) << prefs.Err;
    EXPECT_NE(prefs.Out.find("\"DailyAlarm_0_12_0\""), std::string::npos);
    // A data folder that was never created is an error with its own exit code, not an empty list.
    // No time is checked here, so the time zone is left out.
    const RunResult none = ProgramTest::Run({"notifications"}, "XDG_DATA_HOME=" + (dir / "none").string() + " ");
    EXPECT_EQ(none.Code, 3);
    EXPECT_NE(none.Err.find("does not exist"), std::string::npos) << none.Err;
}

TEST_F(ServicesCli, ABrokenRemoteConfigurationSendsNoAnalyticsAtAll) {
    // Twelve seconds is well past the moment a working fetch would have completed, so an event
    // still pending then was not merely early.
    const RunResult r = Headless(
        "until ads.loaded.rewarded == true timeout 5\n"
        "ads rewarded lucky_spin\n"
        "wait 12\n"
        "expect remote.stage == failed\n"
        "expect remote.IsFetchComplete == false\n"
        "expect analytics.pending[0].name == show_rewarded_ads\n",
        {"--remote-config-broken"});
    // The failed configuration is reported on the error stream, yet the program still runs its
    // script to the end and exits with 0.
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("FirebaseInitFalse"), std::string::npos);
    EXPECT_TRUE(ReadFile(fs::path(Data()) / "analytics.jsonl").empty());
}

}  // namespace
