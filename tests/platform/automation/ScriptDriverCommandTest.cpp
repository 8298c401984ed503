/*
 * Runs short scripts against a World through ScriptHarness and checks what they leave behind: the
 * exit code, the frames stepped, the simulated time, the output, and the state of input, clock and
 * ads. Settings and phase hooks go in before Run, since the script steps all its frames inside
 * that call; the phase hooks then record what a system in the game would see in each frame. Taps,
 * screenshots, ad outcomes and game commands leave the driver through AutomationHooks, which tests
 * fill in or leave empty to cover both ways. Frame counts also show whether a failed command ended
 * the run or let it go on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptHarness.h"
#include "platform/automation/StateTree.h"
#include "platform/input/InputSystem.h"

using namespace hideout;
using test::ScriptHarness;
using Json = nlohmann::ordered_json;

namespace {
// One entry per frame, written by an Input-phase hook that runs after the input system's.
void RecordTouches(ScriptHarness& h, std::vector<std::string>& frames) {
    InputSystem& in = h.World.Service<InputSystem>();
    // The hook keeps references, so the caller's vector has to outlive the run. A frame without
    // touches is recorded as "-", which keeps the entries in step with the frames.
    h.World.AddPhaseHook(Phase::Input, [&in, &frames] {
        std::string s;
        for (const Touch& t : in.Touches())
            s += std::to_string(t.FingerId) + ":" + TouchPhaseName(t.Phase) + "@" +
                 std::to_string(static_cast<int>(t.Position.x)) + "," + std::to_string(static_cast<int>(t.Position.y));
        frames.push_back(s.empty() ? "-" : s);
    });
}

// Clears what an earlier run left under the same name, so that a file found there afterwards was
// written by this run.
std::filesystem::path TempFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TEST(ScriptCommands, WaitAndFramesAdvanceSimulatedTimeExactly) {
    struct Case {
        const char* Text;
        double Step;
        float TimeScale;
        int64_t Frames;
        double Seconds;
    };
    // A wait takes the smallest number of whole frames that covers it: 2.5 s at 1/60 is 150, and
    // 0.01 s at 0.02 is 1. Adding 0.1 ten times in doubles gives slightly less than 1, so the
    // count of 10 also guards against an extra frame caused by rounding. In the last case 10 + 3
    // frames make 1.3 s.
    const Case cases[] = {
        {"wait 2.5", 1.0 / 60, 1, 150, 2.5},
        {"wait 1", 0.02, 1, 50, 1.0},
        {"wait 0.01", 0.02, 1, 1, 0.02},  // at least the time asked for, in whole frames
        {"wait 0", 1.0 / 60, 1, 0, 0},
        {"wait 1", 0.1, 0, 10, 1.0},  // a paused game still waits: unscaled time
        {"frames 10", 1.0 / 60, 1, 10, 10.0 / 60},
        {"frames 0", 1.0 / 60, 1, 0, 0},
        {"wait 1\nframes 3", 0.1, 1, 13, 1.3},
    };
    for (const Case& c : cases) {
        ScriptHarness h;
        h.World.GetTime().SetTimeScale(c.TimeScale);
        EXPECT_EQ(h.Run(c.Text, {}, c.Step), 0) << c.Text;
        EXPECT_EQ(h.Frames(), c.Frames) << c.Text;
        EXPECT_NEAR(h.World.GetTime().UnscaledTimeD(), c.Seconds, 1e-9) << c.Text;
    }
}

TEST(ScriptCommands, UntilStepsUntilTheConditionHoldsOrTheTimeoutPasses) {
    struct Case {
        const char* Text;
        float TimeScale;
        int Exit;
        int64_t Frames;
        const char* Message;
    };
    // The condition is tested before the first step, so one that already holds costs no frames. A
    // timeout of 1 s is 60 frames at the harness's default step, also with the time scale at 0,
    // because it runs on unscaled time. A path that does not exist is not an immediate failure:
    // the script waits for it to appear until the time is up.
    const Case cases[] = {
        {"until frame >= 30 timeout 10", 1, 0, 30, ""},
        {"until frame == 0 timeout 1", 1, 0, 0, ""},
        {"until frame >= 1000 timeout 1", 1, 1, 60,
         "t.txt:1: until frame >= 1000 timeout 1 failed: timed out after 1 s, actual 60\n"},
        {"until frame >= 1000 timeout 1", 0, 1, 60, "timed out after 1 s"},
        {"until ui.screens contains HomeUI timeout 0.5", 1, 1, 30,
         "timed out after 0.5 s, ui.screens does not exist (the state tree has no 'ui')"},
    };
    for (const Case& c : cases) {
        ScriptHarness h;
        h.World.GetTime().SetTimeScale(c.TimeScale);
        EXPECT_EQ(h.Run(c.Text), c.Exit) << c.Text;
        EXPECT_EQ(h.Frames(), c.Frames) << c.Text;
        // An empty message is found in whatever the output holds, so the cases that succeed pass
        // this check too.
        EXPECT_NE(h.Output().find(c.Message), std::string::npos) << h.Output();
    }
}

TEST(ScriptCommands, TouchesReachTheInputSystemInScreenPixelsWithTheirPhases) {
    ScriptHarness h;
    std::vector<std::string> frames;
    RecordTouches(h, frames);
    // Scripts give positions as fractions of the screen, here 1080 by 1920: 0.25 and 0.75 become
    // 270 and 1440. Letting go without a position keeps the last one.
    EXPECT_EQ(h.Run("touch down 0 0.25 0.75\nframes 1\n"
                    "touch move 0 0.5 0.5\nframes 1\n"
                    "touch up 0\nframes 1\n"
                    "touch down 1 0 0\ntouch up 1 1 1\nframes 3\n"),
              0);
    // Finger 1 goes down and up with no frame between, yet its two phases arrive in successive
    // frames, so the game does not miss the touch. The third of those frames is empty.
    EXPECT_EQ(frames, (std::vector<std::string>{"0:Began@270,1440", "0:Moved@540,960", "0:Ended@540,960", "1:Began@0,0",
                                                "1:Ended@1080,1920", "-"}));
}

TEST(ScriptCommands, StickIsHeldForItsSecondsThenLetGo) {
    ScriptHarness h;
    InputSystem& in = h.World.Service<InputSystem>();
    std::vector<float> ys;
    h.World.AddPhaseHook(Phase::Input, [&] { ys.push_back(in.Stick().y); });
    // 0.5 s at 0.1 s a frame is five frames with the stick held. The command itself passes that
    // time, and the two frames after it read 0.
    EXPECT_EQ(h.Run("stick 0 1 0.5\nframes 2", {}, 0.1), 0);
    EXPECT_EQ(ys, (std::vector<float>{1, 1, 1, 1, 1, 0, 0}));
    // The override has to be gone, not left at zero, or it would go on replacing real input.
    EXPECT_FALSE(in.StickOverride().has_value());
}

TEST(ScriptCommands, KeyPressesForOneFrameAndReleasesTheNext) {
    ScriptHarness h;
    InputSystem& in = h.World.Service<InputSystem>();
    std::string seen;
    h.World.AddPhaseHook(Phase::Input, [&] {
        seen += in.WasKeyPressed(Key::Space) ? "P" : (in.WasKeyReleased(Key::Space) ? "R" : "-");
    });
    // The key command passes no frame of its own: the three recorded here are those of the frames
    // command, with the press in the first and the release in the second.
    EXPECT_EQ(h.Run("key space\nframes 3"), 0);
    EXPECT_EQ(seen, "PR-");
}

TEST(ScriptCommands, ClockMovesTheWallClockWithoutPassingFrames) {
    ScriptHarness h;
    const DateTime start = DateTime::FromUtcTicks(1'800'000'000LL * DateTime::TicksPerSecond);
    // The clock is set to a simulated start so that the difference measured below comes from the
    // script and not from real time.
    h.World.GetWallClock().Simulate(start);
    EXPECT_EQ(h.Run("clock +2h\nclock -30m\nclock +1.5s"), 0);
    EXPECT_EQ(h.Frames(), 0);
    // 7200 - 1800 + 1.5 = 5401.5 seconds.
    EXPECT_NEAR(h.World.GetWallClock().Now().SecondsSince(start), 5401.5, 1e-6);
}

TEST(ScriptCommands, DumpWritesTheWholeStateTreeAsJsonNextToTheScript) {
    ScriptHarness h;
    h.Folder = TempFolder("hideout-dump");
    const auto absolute = h.Folder / "abs.json";
    // The relative name is resolved against the harness's folder, and its subfolder out has to be
    // created by the dump; the absolute one is used as it stands.
    EXPECT_EQ(h.Run("frames 2\ndump out/state.json\ndump " + absolute.string()), 0) << h.Output();
    for (const auto& file : {h.Folder / "out" / "state.json", absolute}) {
        std::ifstream in(file);
        // With exceptions turned off, broken JSON gives a discarded value, which the next check
        // turns into a failure that names the file.
        const Json j = Json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << file;
        EXPECT_TRUE(j["time"].contains("unscaledTime"));
        // Both files say 2 because dumping passes no frame.
        EXPECT_EQ(j["frame"], 2);
        EXPECT_TRUE(j["log"].is_array());
        EXPECT_EQ(j["automation"]["script"], "t.txt");
    }
    std::filesystem::remove_all(h.Folder);
}

TEST(ScriptCommands, DumpAndFailureMessagesRepairTextThatIsNotUtf8) {
    ScriptHarness h;
    h.Folder = TempFolder("hideout-dump-utf8");
    h.World.Service<StateTree>().Register("progress", [] {
        Json j;
        j["UserName"] = "Bob\xFF";  // a provider handing over bytes straight from the store
        return j;
    });
    // The expectation is meant to fail, so that the bad text also goes through the failure
    // message; the exit code is therefore 1. The byte FF cannot occur in UTF-8 and is replaced by
    // U+FFFD, the bytes EF BF BD, in the file and in the message alike.
    EXPECT_EQ(h.Run("dump state.json\nexpect progress.UserName == Alice"), 1) << h.Output();
    std::ifstream in(h.Folder / "state.json");
    const Json j = Json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["progress"]["UserName"], "Bob\xEF\xBF\xBD");
    EXPECT_NE(h.Output().find("actual \"Bob\xEF\xBF\xBD\""), std::string::npos) << h.Output();
    std::filesystem::remove_all(h.Folder);
}

TEST(ScriptCommands, AdNextGoesToTheHookOrIsKeptForTheAdStandIn) {
    {
        ScriptHarness h;
        // With no hook the outcome waits in the driver. NextAd looks at it without using it up,
        // and TakeNextAd hands it over once and clears it.
        EXPECT_EQ(h.Run("ad next click\nexpect automation.nextAd == click"), 0) << h.Output();
        EXPECT_EQ(h.Driver->NextAd(), AdOutcome::Click);
        EXPECT_EQ(h.Driver->TakeNextAd(), AdOutcome::Click);
        EXPECT_EQ(h.Driver->NextAd(), std::nullopt);
    }
    {
        ScriptHarness h;
        std::vector<AdOutcome> told;
        AutomationHooks hooks;
        hooks.AdNext = [&](AdOutcome o) { told.push_back(o); };
        // With a hook each outcome is passed on at once and in order, and nothing is kept, so the
        // state shows null.
        EXPECT_EQ(h.Run("ad next fail\nad next nofill\nexpect automation.nextAd == null", hooks), 0) << h.Output();
        EXPECT_EQ(told, (std::vector<AdOutcome>{AdOutcome::Fail, AdOutcome::NoFill}));
    }
}

TEST(ScriptCommands, TapAsksTheUserInterfaceAndStopsTheRunWhenItFails) {
    struct Case {
        bool HasHook;
        TapResult Result;
        int Exit;
        const char* Message;
    };
    const Case cases[] = {
        {false, {}, 1, "t.txt:1: tap HomeUI/ShopButton failed: not found (no user interface is loaded)"},
        {true, {TapStatus::Ok, ""}, 0, ""},
        {true,
         {TapStatus::NotFound, "no ShopButton under HomeUI"},
         1,
         "failed: not found (no ShopButton under HomeUI)"},
        {true, {TapStatus::Hidden, ""}, 1, "tap HomeUI/ShopButton failed: hidden\n"},
        {true, {TapStatus::NotInteractable, "greyed out"}, 1, "failed: not interactable (greyed out)"},
    };
    for (const Case& c : cases) {
        ScriptHarness h;
        std::vector<std::string> paths;
        AutomationHooks hooks;
        // Without this the hook stays empty, and the driver has to report by itself that there is
        // no user interface.
        if (c.HasHook)
            hooks.Tap = [&](const std::string& path) {
                paths.push_back(path);
                return c.Result;
            };
        EXPECT_EQ(h.Run("tap HomeUI/ShopButton\nframes 2", hooks), c.Exit) << c.Message;
        // A failed tap ends the run before the frames command, so no frame passes.
        EXPECT_EQ(h.Frames(), c.Exit == 0 ? 2 : 0);
        EXPECT_EQ(paths, c.HasHook ? std::vector<std::string>{"HomeUI/ShopButton"} : std::vector<std::string>{});
        EXPECT_NE(h.Output().find(c.Message), std::string::npos) << h.Output();
    }
}

TEST(ScriptCommands, ScreenshotGetsTheResolvedFileAndAMissingRendererIsAFailureThatLetsTheRunGoOn) {
    {
        ScriptHarness h;
        // This folder need not exist: the hook below only records the path it is given.
        h.Folder = "/shots";
        std::vector<std::filesystem::path> files;
        AutomationHooks hooks;
        hooks.Screenshot = [&](const std::filesystem::path& f) {
            files.push_back(f);
            return ScreenshotResult{true, ""};
        };
        EXPECT_EQ(h.Run("screenshot home.png\nscreenshot /tmp/x.png", hooks), 0);
        EXPECT_EQ(files, (std::vector<std::filesystem::path>{"/shots/home.png", "/tmp/x.png"}));
    }
    {
        ScriptHarness h;
        // With no hook the screenshot fails, but the later lines still run. The expectation that
        // then holds does not clear the failure, so the script ends with 1.
        EXPECT_EQ(h.Run("screenshot home.png\nframes 2\nexpect frame == 2"), 1);
        EXPECT_EQ(h.Frames(), 2);
        EXPECT_NE(h.Output().find("t.txt:1: screenshot home.png failed: no renderer"), std::string::npos);
        EXPECT_NE(h.Output().find("FAILED"), std::string::npos);
    }
}

TEST(ScriptCommands, AGameCommandGoesToTheGameWithItsWordsAndItsFailureFailsTheScript) {
    // The parser has to be told the form of the game's commands. The brackets and dots mark
    // further words that may be left out or repeated, which lets both the long and the short call
    // below parse.
    const GameCommands game{"ui open NAME [PARAM...]"};
    std::vector<std::vector<std::string>> seen;
    AutomationHooks hooks;
    hooks.Game = [&](const std::vector<std::string>& words) {
        seen.push_back(words);
        // The hook gets the command's own words as well, so the screen's name is the third.
        return words[2] == "Nope" ? GameCommandResult{false, "there is no screen named Nope"} : GameCommandResult{};
    };
    ScriptHarness ok;
    EXPECT_EQ(ok.RunScript(Script::Parse("ui open LoseUI 1 6 50\nframes 1\n", "t.txt", {}, game), hooks), 0);
    // Checked before the second run, which adds to the same list through the same hooks.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{"ui", "open", "LoseUI", "1", "6", "50"}));

    ScriptHarness bad;
    EXPECT_EQ(bad.RunScript(Script::Parse("ui open Nope\nframes 1\n", "t.txt", {}, game), hooks), 1);
    EXPECT_NE(bad.Output().find("there is no screen named Nope"), std::string::npos) << bad.Output();

    ScriptHarness unhandled;  // no game behind the driver
    // The form is known, so the line parses; it fails when it is carried out, because the Game
    // hook is empty.
    EXPECT_EQ(unhandled.RunScript(Script::Parse("ui open LoseUI\n", "t.txt", {}, game)), 1);
}
