// hideout --survival MODE and hideout --tour 1..5: a match started without the home screen,
// played by script (walked, items delivered, decided on the clock), the next mode started, a
// first-time player's tutorial and guns, the tour's pictures and keys, and a broken map stopping
// the program.
#include <nlohmann/json.hpp>

#include "CliFixture.h"

namespace hideout::test {
namespace {

using Survival = ProgramTest;

TEST_F(Survival, AMatchStartsIsWalkedAndIsLostOnTheClock) {
    // The park's clock is 120 s; a second chance gives 20 s more.
    const std::string script =
        "until match.ready == true timeout 10\n"
        // A fresh install: the first match opens on the tutorial's page, the game frozen until
        // it is closed.
        "until ui.screens contains GameplayUI timeout 20\n"
        "expect time.timeScale == 0\n"
        "tap GameplayUI/tutorialGroup/Step0/Card/closeButton\n"
        "until match.phase == Countdown timeout 20\n"
        "expect match.mode == \"Sunny Park\"\n"
        "expect match.gatesOpen == false\n"
        "expect match.player.alive == true\n"
        "until match.phase == Playing timeout 20\n"
        "expect match.secondsLeft == 120\n"
        "stick 0 1 1\n"
        "expect match.player.position[2] > 8\n"
        "expect match.gatesOpen == true\n"
        // Back into a corner of the pen as a box: standing still, no one the monsters can see,
        // and away from where they go, the player waits out the clock.
        "stick 0 -1 0.6\n"
        "stick -1 0 0.6\n"
        "expect match.player.position[2] < 6\n"
        "key e\n"
        "frames 2\n"
        "expect match.player.form == Box\n"
        "until match.itemsDelivered >= 5 timeout 60\n"
        "until match.phase == Lost timeout 130\n"
        "expect match.loseCause == timeUp\n"
        "expect match.secondsLeft == 0\n"
        // 20 s more for a video, as the lose screen offers.
        "until ui.screens contains LoseUI timeout 5\n"
        "wait 1.5\n"
        "tap LoseUI/Panel/Card/timeupGroup/addTimeButton\n"
        "until match.phase == Playing timeout 10\n"
        "expect match.secondsLeft == 20\n"
        "until match.phase == Lost timeout 25\n"
        "expect match.extraTimes == 1\n"
        // No thanks twice: the consolation coins without their video, and the way home.
        "until ui.screens contains LoseUI timeout 5\n"
        "wait 1.5\n"
        "tap LoseUI/Panel/Card/NoThanks/noThanksButton\n"
        "until ui.screens contains LoseCoinUI timeout 5\n"
        "wait 2.6\n"  // No thanks pops in after 2 s
        "tap LoseCoinUI/Panel/Card/NoThanks/noThanksButton\n"
        "until match.phase == Idle timeout 10\n"
        "expect ui.screens == []\n"
        "survival start 1\n"
        "until match.phase == Countdown timeout 30\n"
        "expect match.mode == \"Toy Factory\"\n"
        "expect match.dropOffs[0].kind == Rack\n"
        "expect match.collectorsTotal == 10\n";
    const RunResult r = Run({"--headless", "--quiet", "--survival", "0", "--data-dir", Data(), "--seed", "5",
                             "--script", Script(script).string()});
    EXPECT_EQ(r.Code, 0) << r.Out << r.Err;
}

// A first-time player on a fresh install, as tests/app/scripts/survival-first-run.txt plays it:
// taught by the first match's pages with the game frozen, given the free gun after the first
// delivery and taught to shoot, then a second match with a gun bought for a video and fired, each
// match to its result screen.
TEST_F(Survival, AFirstTimePlayerIsTaughtBuysAGunAndFiresIt) {
    const RunResult r =
        Run({"--headless", "--quiet", "--survival", "0", "--seed", "3", "--window", "720x1280", "--data-dir", Data(),
             "--script", std::string(HIDEOUT_SCRIPTS) + "/survival-first-run.txt"});
    EXPECT_EQ(r.Code, 0) << r.Out << r.Err;
}

TEST_F(Survival, AnUnknownModeIsBadUsageNamingTheModes) {
    const RunResult r =
        Run({"--headless", "--quiet", "--survival", "Atlantis", "--data-dir", Data(), "--seconds", "5"});
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find("no mode 'Atlantis' (the modes: 0 'Sunny Park', 1 'Toy Factory'"), std::string::npos) << r.Err;
}

TEST_F(Survival, TheTourShowsAMapFromAboveAndStepsThroughItsViews) {
    const fs::path shot = dir / "farm.png";
    RunResult r =
        Run({"--tour", "3", "--quiet", "--window", "360x640", "--data-dir", Data(), "--screenshot", shot.string()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    ExpectPng(shot, 360, 640);
    const std::string script =
        "until tour.ready == true timeout 10\n"
        "expect tour.view == overview\n"
        "expect tour.map == \"Snowy Village\"\n"
        "expect tour.dropOffKind == Rack\n"
        "expect tour.items == 63\n"  // 48 item points, the tutorial's 3 and 4 decorative ones on each of three racks
        "key right\nframes 1\nexpect tour.view == pen\n"
        "key right\nframes 2\nexpect tour.view == follow\n"
        "key right\nframes 2\nexpect tour.view == \"Rack West gift shelf\"\n"
        "key space\nwait 0.5\nexpect tour.gatesOpen == true\n"
        "key k\nframes 1\nexpect tour.dropOffKind == Tower\n"
        "key 0\nframes 1\nexpect tour.view == overview\n";
    r = Run({"--headless", "--quiet", "--tour", "4", "--data-dir", Data(), "--script", Script(script).string()});
    EXPECT_EQ(r.Code, 0) << r.Out << r.Err;
}

// A seeded sim of every playable row: whole matches decided by the rules, every delivery and every
// loss accounted for, no bot or monster stuck, and the same seed plays the same match again.
TEST_F(Survival, ASeededSimPlaysEveryRowWithNoBotOrMonsterStuck) {
    const fs::path first = dir / "first.json", again = dir / "again.json";
    const RunResult r =
        Run({"sim", "--mode", "survival", "--row", "all", "--matches", "2", "--seed", "3", "--json", first.string()});
    EXPECT_EQ(r.Code, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("PASS  no bot or monster stuck with a target"), std::string::npos) << r.Out;
    const auto j = nlohmann::json::parse(ReadFile(first));
    ASSERT_EQ(j["matches"].size(), 10u);
    EXPECT_EQ(j["totals"]["rows"].size(), 5u);
    EXPECT_LT(j["totals"]["longestStuckSeconds"].get<double>(), 10.0);
    EXPECT_EQ(j["totals"]["matchesWithErrors"], 0);
    EXPECT_EQ(j["totals"]["matchesHung"], 0);
    for (const auto& m : j["matches"]) {
        SCOPED_TRACE(m.dump());
        const int delivered = m["itemsDelivered"].get<int>();
        EXPECT_EQ(delivered, m["deliveredByPlayer"].get<int>() + m["deliveredByBots"].get<int>());
        EXPECT_EQ(m["collectorsLost"], m["monsterCatches"]) << "every collector lost was struck by a monster";
        if (m["result"] == "win") {
            EXPECT_GE(delivered, m["itemsNeeded"].get<int>());
        } else {
            ASSERT_EQ(m["result"], "lose");
            EXPECT_LT(delivered, m["itemsNeeded"].get<int>());
            EXPECT_TRUE(m["loseCause"] == "caught" || m["loseCause"] == "timeUp");
        }
        EXPECT_GT(m["secondsPlayed"].get<double>(), 0.0);
        EXPECT_GT(m["frameMicros"]["p50"].get<double>(), 0.0);
    }
    const RunResult r2 =
        Run({"sim", "--mode", "survival", "--row", "0", "--matches", "1", "--seed", "3", "--json", again.string()});
    ASSERT_EQ(r2.Code, 0) << r2.Err;
    const auto k = nlohmann::json::parse(ReadFile(again));
    for (const char* field :
         {"mode", "result", "secondsPlayed", "deliveredByPlayer", "deliveredByBots", "collectorsLost", "revivals"})
        EXPECT_EQ(j["matches"][0][field], k["matches"][0][field]) << field;

    const RunResult bad = Run({"sim", "--mode", "survival", "--row", "Atlantis", "--matches", "1"});
    EXPECT_EQ(bad.Code, 2);
    EXPECT_NE(bad.Err.find("--row: no mode row 'Atlantis'"), std::string::npos) << bad.Err;
}

TEST_F(Survival, ABrokenMapStopsTheProgramNamingTheFileAndThePoint) {
    const fs::path assets = dir / "assets";
    fs::copy(HIDEOUT_ASSETS, assets, fs::copy_options::recursive);
    auto map = nlohmann::ordered_json::parse(ReadFile(assets / "maps" / "1.json"));
    map["points"]["SpawnItemPos"][3] = {24.0, 0.5, -21.0};  // on the east tower
    std::ofstream(assets / "maps" / "1.json") << map.dump(1);
    const RunResult r = Run({"--headless", "--quiet", "--survival", "0", "--seconds", "5", "--data-dir", Data(),
                             "--assets", assets.string()});
    EXPECT_EQ(r.Code, 4);
    EXPECT_NE(r.Err.find("the Survival map maps/1.json cannot be played"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("maps/1.json: points.SpawnItemPos[3]: (24.00, 0.50, -21.00) lies within 2.5 m of the trigger "
                         "of dropOffs[1] 'East tower'"),
              std::string::npos)
        << r.Err;
}

}  // namespace
}  // namespace hideout::test
