/*
 * Runs short scripts through a ScriptDriver and checks the exit code, the number of frames
 * stepped, the messages and the closing summary. Most tests use ScriptHarness, which pumps the
 * driver before each world step and stops as soon as it reports that it is finished. Two tests
 * build the world and driver by hand, to look at a driver that is pumped without the world ever
 * moving. The exit codes are 0 for a pass, 1 for a failed run and 2 for a bad script.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptHarness.h"
#include "platform/core/Log.h"

using namespace hideout;
using test::ScriptHarness;

TEST(ScriptResults, ExitCodesAndWhereTheRunStops) {
    struct Case {
        const char* Text;
        int Exit;
        int64_t Frames;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"# only comments\n\n   # and blanks\n", 0, 0},
        {"frames 2\nexpect frame == 2", 0, 2},
        {"frames 1\nexpect frame == 5\nframes 10", 1, 1},  // the first failed check ends the run
        {"tap A/B\nframes 3", 1, 0},
        {"frames 1\nquit\nframes 10", 0, 1},
        {"screenshot x.png\nframes 2\nquit\nframes 5", 1, 2},  // quit after a failure that let the run go on
        {"frames 5\njump", 2, 0},                              // nothing runs when a line is bad
    };
    // Each case gets its own harness because the frame count belongs to the world and would
    // otherwise carry over from the case before.
    for (const Case& c : cases) {
        ScriptHarness h;
        EXPECT_EQ(h.Run(c.Text), c.Exit) << c.Text;
        EXPECT_EQ(h.Frames(), c.Frames) << c.Text;
    }
}

TEST(ScriptResults, AFailedExpectReportsLineTextAndActualValueAsJson) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    // Messages are matched as substrings, so a case pins down only its stable part. For time.now
    // that is the opening quote and first digit, as the clock is real here. Comparing a number
    // with text by '<' passes the parser and fails only when the check runs.
    const Case cases[] = {
        {"frames 1\nexpect frame == 5", "t.txt:2: expect frame == 5 failed: actual 1\n"},
        {"expect time.now == \"never\"", "failed: actual \"2"},
        {"expect log == []", "failed: actual [{\"error\":false,\"text\":\"a line, so the log is not empty\"}]"},
        {"expect frame < Playing", "failed: actual 0 (cannot order number against string)"},
        {"expect progress.NumCoin == 300",
         "t.txt:1: expect progress.NumCoin == 300 failed: progress.NumCoin does not exist (the state tree has no "
         "'progress')\n"},
    };
    for (const Case& c : cases) {
        ScriptHarness h;
        // Logged after the harness has created its world; the log case expects exactly this one
        // entry.
        Log::Info("a line, so the log is not empty");
        EXPECT_EQ(h.Run(c.Text), 1) << c.Text;
        EXPECT_NE(h.Output().find(c.Message), std::string::npos) << h.Output();
        EXPECT_EQ(h.Driver->FailureCount(), 1);
    }
}

TEST(ScriptResults, ABadScriptListsEveryErrorAndFinishesBeforeTheFirstFrame) {
    World w;
    std::ostringstream out;
    ScriptDriver d(w, Script::Parse("wait 1\njump\nkey hyper\n", "bad.txt"), {}, {&out});
    EXPECT_TRUE(d.IsFinished());
    EXPECT_EQ(d.ExitCode(), ScriptDriver::ExitBadScript);
    EXPECT_EQ(out.str(),
              "bad.txt:2: unknown command 'jump'\n"
              "bad.txt:3: unknown key 'hyper' (space, escape, enter, backspace, tab, up, down, left, right, a..z, "
              "0..9, f1..f12)\n"
              "bad.txt: not run, 2 errors\n");
    // Pumping a finished driver must do nothing: the current line stays 0, so not even the valid
    // 'wait 1' was started.
    d.Pump();
    EXPECT_EQ(d.CurrentLine(), 0);
}

TEST(ScriptResults, AScriptThatCannotBeReadIsABadScript) {
    ScriptHarness h;
    EXPECT_EQ(h.RunScript(Script::Load("/nonexistent/hideout/smoke.txt")), 2);
    EXPECT_NE(h.Output().find("/nonexistent/hideout/smoke.txt: cannot read the script: the file does not exist"),
              std::string::npos);
}

TEST(ScriptResults, QuitCallsTheHookAndAPassingRunEndsWithASummary) {
    ScriptHarness h;
    int quits = 0;
    AutomationHooks hooks;
    hooks.Quit = [&] { ++quits; };
    EXPECT_EQ(h.Run("frames 3\nexpect frame == 3\nexpect automation.line == 3\nquit\nframes 9", hooks), 0);
    EXPECT_EQ(quits, 1);
    // Quit is the fourth command and counts as run, 'frames 9' is never reached, and 3 frames of
    // 1/60 s make 0.05 s.
    EXPECT_EQ(h.Driver->Report().back(),
              "t.txt: passed, 4 of 5 commands, 2 checks, 0 failures, 3 frames, 0.05 s simulated");
}

TEST(ScriptResults, WithoutAnOutputStreamMessagesGoToTheLog) {
    World w;
    LogCapture log;
    ScriptDriver d(w, Script::Parse("expect frame == 1", "t.txt"));
    // One pump is enough, since expect does not wait for a frame. The world is never stepped,
    // hence 'actual 0', and the report holds the failure and the summary.
    d.Pump();
    EXPECT_EQ(d.ExitCode(), 1);
    EXPECT_TRUE(log.ContainsError("t.txt:1: expect frame == 1 failed: actual 0"));
    EXPECT_TRUE(log.Contains("t.txt: FAILED"));
    EXPECT_EQ(d.Report().size(), 2u);
}
