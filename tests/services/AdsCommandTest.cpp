// The QA commands `ads rewarded PLACEMENT` and `ads full PLACEMENT`: parsed strictly, run through
// the automation hook the ad service fills, every answer recorded in the state tree.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/StateTree.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Follows the `ads` command from script text to recorded answer. The first two tests only parse;
// the others hand a script to RunScript, which fills the automation hooks, pumps the driver and
// steps the game until the script ends. A show's answer lands in AdManager's state, which the
// script itself can wait for once a test has registered it in the state tree. Whether the ad
// service's hook is connected decides if the command can run at all.
TEST(AdsCommand, ParsesTheKindAndThePlacement) {
    const Script s = Script::Parse("ads rewarded lucky_spin\nads full win_no_thanks # after a win\n");
    ASSERT_TRUE(s.Ok());
    ASSERT_EQ(s.Commands().size(), 2u);
    EXPECT_EQ(s.Commands()[0].Kind, CommandKind::Ads);
    EXPECT_EQ(s.Commands()[0].AdShow, AdShowKind::Rewarded);
    EXPECT_EQ(s.Commands()[0].Argument, "lucky_spin");
    EXPECT_EQ(s.Commands()[1].AdShow, AdShowKind::Full);
    EXPECT_EQ(s.Commands()[1].Argument, "win_no_thanks");
}

TEST(AdsCommand, BadLinesAreReportedWithTheirReason) {
    struct Case {
        const char* Line;
        const char* Reason;
    };
    const Case cases[] = {
        {"ads", "wrong number of arguments (usage: ads rewarded|full PLACEMENT)"},
        {"ads rewarded", "wrong number of arguments"},
        {"ads full shop_back now", "wrong number of arguments"},
        {"ads banner home", "unknown ads command 'banner'"},
        {"ads rewarded lucky-spin", "bad placement 'lucky-spin'"},
        {"ads full \"shop_back\"", "bad placement"},
    };
    for (const Case& c : cases) {
        // The valid `wait 1` puts the bad line at number 2. It also shows that one error empties
        // the whole command list: not even the good line is left to run.
        const Script s = Script::Parse(std::string("wait 1\n") + c.Line + "\n", "qa.txt");
        ASSERT_EQ(s.Errors().size(), 1u) << c.Line;
        EXPECT_EQ(s.Errors()[0].Line, 2) << c.Line;
        EXPECT_NE(s.Describe(s.Errors()[0]).find(c.Reason), std::string::npos) << s.Describe(s.Errors()[0]);
        EXPECT_TRUE(s.Commands().empty());
    }
}

// Runs `text` against a game until the script ends (or 30 s pass).
int RunScript(ServicesGame& g, const std::string& text, bool connect, std::vector<std::string>* report = nullptr) {
    AutomationHooks hooks;
    g.Sdk().ConnectAutomation(hooks);
    // With `connect` false the hook for ads stays unfilled, which is how the failing case below is
    // made.
    if (connect) AdManager::ConnectAutomation(hooks);
    ScriptDriver driver(*g.world, Script::Parse(text, "qa.txt"), hooks);
    // At 60 steps a second this is the 30 s limit. The world is not stepped again once the driver
    // has finished, so a caller sees the game as it was when the script ended.
    for (int i = 0; i < 30 * 60 && !driver.IsFinished(); ++i) {
        driver.Pump();
        if (!driver.IsFinished()) g.world->Step(kStep);
    }
    if (report) *report = driver.Report();
    return driver.ExitCode();
}

TEST(AdsCommand, AScriptedVideoAnswersTrueWhenWatchedAndFalseWhenClosed) {
    TempDir dir;
    ServicesGame g(dir.Path());
    // Registered before the script runs, because its `until` and `expect` lines read paths under
    // `ads`.
    g.world->Service<StateTree>().Register("ads", [] { return AdManager::Ins->ToState(); });
    // Three shows, recorded in the order asked: index 0 is watched, index 1 is closed early, index
    // 2 is a full-screen ad. The last has no reward to report, so it becomes answered while its
    // answer stays null. The second video waits for `loaded.rewarded` again, since the first has
    // used up the loaded ad.
    const int code = RunScript(g,
                               "until ads.loaded.rewarded == true timeout 5\n"
                               "ad next complete\n"
                               "ads rewarded lucky_spin\n"
                               "until ads.answers[0].answered == true timeout 5\n"
                               "until ads.loaded.rewarded == true timeout 5\n"
                               "ad next close\n"
                               "ads rewarded daily_video\n"
                               "until ads.answers[1].answered == true timeout 5\n"
                               "ads full shop_back\n"
                               "wait 3\n"
                               "expect ads.answers[0].answer == true\n"
                               "expect ads.answers[1].answer == false\n"
                               "expect ads.answers[2].answered == true\n"
                               "expect ads.answers[2].answer == null\n",
                               true);
    EXPECT_EQ(code, ScriptDriver::ExitPassed);
    const OrderedJson answers = AdManager::Ins->ToState()["answers"];
    ASSERT_EQ(answers.size(), 3u);
    // Every record keeps a list of the answers it got, so a callback that ran twice would show as
    // a size of 2.
    for (const OrderedJson& a : answers) EXPECT_EQ(a["answers"].size(), 1u) << a.dump();  // exactly once
    EXPECT_EQ(answers[0]["placement"], "lucky_spin");
    // The answer must come in a later frame than the request, not from inside the call.
    EXPECT_GT(answers[0]["answerFrame"].get<int64_t>(), answers[0]["frame"].get<int64_t>());
}

TEST(AdsCommand, WithoutTheAdServiceTheCommandFails) {
    TempDir dir;
    ServicesGame g(dir.Path());
    std::vector<std::string> report;
    EXPECT_EQ(RunScript(g, "ads rewarded lucky_spin\n", false, &report), ScriptDriver::ExitFailed);
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report[0].find("qa.txt:1: ads rewarded lucky_spin failed: no ad service"), std::string::npos)
        << report[0];
}

}  // namespace
