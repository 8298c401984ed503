// hideout --hunt and the script command `hunt start` (how tools and tests start a match), and
// hideout sim --mode hunt (whole matches with the automatic player).
#include <nlohmann/json.hpp>

#include "CliFixture.h"

namespace hideout::test {
namespace {

using Hunt = ProgramTest;

TEST_F(Hunt, AMatchStartsFromTheCommandLineAndAScriptPlaysAnother) {
    const std::string script =
        "until match.phase == countdown timeout 20\n"
        "until match.role == Seeker timeout 5\n"
        "until match.phase == playing timeout 20\n"
        "expect match.state == Playing\n"
        "expect match.secondsLeft <= 60\n"
        "expect match.bots[10].kind == seeker\n"
        "expect match.player.alive == true\n"
        "hunt start hider\n"
        "until match.role == Hider timeout 20\n"
        "until match.hiders == 11 timeout 20\n"
        "expect match.seekers == 1\n";
    const RunResult r = Run({"--headless", "--quiet", "--hunt", "seeker", "--seed", "4", "--data-dir", Data(),
                             "--script", Script(script).string()});
    EXPECT_EQ(r.Code, 0) << r.Err;
}

// The road of a match through its screens, as tests/app/scripts/hunt-road.txt plays it: the role
// screen, the HUD, a win with its video (coins and gems paid, shown in the bars as they land),
// then a loss with 20 s more and the consolation coins, each time back to no match running.
TEST_F(Hunt, TwoMatchesGoTheWholeRoadThroughTheScreens) {
    const RunResult r = Run({"--headless", "--quiet", "--hunt", "--seed", "24", "--window", "720x1280", "--data-dir",
                             Data(), "--script", std::string(HIDEOUT_SCRIPTS) + "/hunt-road.txt"});
    EXPECT_EQ(r.Code, 0) << r.Err;
}

struct Usage {
    const char* Name;
    std::vector<std::string> Args;
    std::string Script;
    int Code;
    const char* Says;
};

void PrintTo(const Usage& u, std::ostream* os) { *os << u.Name; }

class HuntUsage : public ProgramTest, public ::testing::WithParamInterface<Usage> {};

TEST_P(HuntUsage, IsCheckedAndNamed) {
    const Usage& u = GetParam();
    std::vector<std::string> args = u.Args;
    args.insert(args.end(), {"--headless", "--quiet", "--data-dir", Data()});
    if (!u.Script.empty()) args.insert(args.end(), {"--script", Script(u.Script).string()});
    const RunResult r = Run(args);
    EXPECT_EQ(r.Code, u.Code) << r.Err;
    EXPECT_NE((r.Out + r.Err).find(u.Says), std::string::npos) << r.Out << r.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HuntUsage,
    ::testing::Values(
        Usage{"ARoleThatIsNot", {"--hunt", "wizard"}, "", 2, "--hunt takes hider or seeker"},
        Usage{"AScriptRoleThatIsNot", {"--hunt"}, "hunt start wizard\n", 2, "usage: hunt start hider|seeker"},
        Usage{"NoMatchToPlayWithoutTheGame", {}, "hunt play\n", 1, "no Hunt match here"},
        Usage{"NoMatchWithoutTheGame", {}, "hunt start hider\n", 1, "no Hunt match here"},
        Usage{"ASimOfAnUnknownMode", {"sim", "--mode", "chess"}, "", 2, "--mode"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A seeded sim: every bot makes progress, no match ends by an error, and the same seed plays
// the same matches again.
TEST_F(Hunt, ASeededSimPlaysWholeMatchesWithNoBotStuck) {
    const fs::path first = dir / "first.json", again = dir / "again.json";
    const RunResult r = Run({"sim", "--mode", "hunt", "--matches", "10", "--seed", "3", "--json", first.string()});
    EXPECT_EQ(r.Code, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("PASS  no bot stuck with a target"), std::string::npos) << r.Out;
    const auto j = nlohmann::json::parse(ReadFile(first));
    ASSERT_EQ(j["matches"].size(), 10u);
    EXPECT_LT(j["totals"]["longestStuckSeconds"].get<double>(), 10.0);
    EXPECT_EQ(j["totals"]["matchesWithErrors"], 0);
    EXPECT_EQ(j["totals"]["matchesHung"], 0);
    for (const auto& m : j["matches"]) {
        EXPECT_TRUE(m["result"] == "win" || m["result"] == "lose") << m.dump();
        EXPECT_GT(m["secondsPlayed"].get<double>(), 0.0);
        EXPECT_GT(m["frameMicros"]["p50"].get<double>(), 0.0);
    }
    const RunResult r2 = Run({"sim", "--mode", "hunt", "--matches", "3", "--seed", "3", "--json", again.string()});
    ASSERT_EQ(r2.Code, 0) << r2.Err;
    const auto k = nlohmann::json::parse(ReadFile(again));
    for (size_t i = 0; i < 3; ++i)
        for (const char* field : {"role", "result", "secondsPlayed", "foundByPlayer", "foundBySeekerBots", "revivals"})
            EXPECT_EQ(j["matches"][i][field], k["matches"][i][field]) << "match " << i << " " << field;
}

}  // namespace
}  // namespace hideout::test
