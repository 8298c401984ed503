// The hideout program end to end: options, exit codes, scripts, the data directory, screenshots.
#include "CliFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using hideout::test::ExpectPng;
using hideout::test::ReadFile;
using hideout::test::RunResult;
using Cli = hideout::test::ProgramTest;

// The names are looked for in standard output, so the help text must go there and not to the error
// stream. On a failure the missing option is printed.
TEST_F(Cli, HelpListsEveryOption) {
    const RunResult r = Run({"--help"});
    EXPECT_EQ(r.Code, 0);
    for (const char* opt : {"--headless", "--data-dir", "--seed", "--script", "--seconds", "--fixed-dt", "--screenshot",
                            "--window", "--assets", "--clock", "--quiet", "prefs"})
        EXPECT_NE(r.Out.find(opt), std::string::npos) << opt;
}

// Each case pairs a command line with a fragment of the expected reason, so the full wording may
// change as long as the fragment stays in the error output.
TEST_F(Cli, BadUsageGivesExitCodeTwoWithAReason) {
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    // The cases cover an unknown option, a size without a height, a step of 0.5 that is refused, a
    // negative duration and a clock value that is a word.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--window", "12"}, "WxH"},
        {{"--headless", "--fixed-dt", "0.5"}, "fixed-dt"},
        {{"--headless", "--seconds", "-1"}, "seconds"},
        {{"--headless", "--data-dir", "DATA", "--clock", "yesterday"}, "--clock"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.Args;
        // DATA marks the place of this test's own data folder; it is replaced in a copy because
        // the table is const.
        for (auto& a : args)
            if (a == "DATA") a = Data();
        const RunResult r = Run(args);
        EXPECT_EQ(r.Code, 2) << c.Args[0];
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
}

// Separates the three outcomes of a script: 0 when it passes, 1 when an expectation fails or a
// wait times out, and 2 when the text itself cannot be understood.
TEST_F(Cli, ScriptExitCodes) {
    struct Case {
        const char* Text;
        int Code;
        const char* Message;
    };
    const Case cases[] = {
        {"wait 1\nexpect frame == 60\nexpect time.unscaledTime >= 1\n", 0, "passed"},
        {"wait 0.5\nexpect frame == 3\n", 1, "actual 30"},
        {"frames 2\nuntil frame >= 100 timeout 0.5\n", 1, "script.txt:2"},
        {"wiat 1\n", 2, "script.txt:1: unknown command 'wiat'"},
        {"expect frame = 3\n", 2, "unknown operator"},
    };
    for (const Case& c : cases) {
        const RunResult r = Run({"--headless", "--quiet", "--data-dir", Data(), "--script", Script(c.Text).string()});
        EXPECT_EQ(r.Code, c.Code) << c.Text << r.Err;
        // The result is expected in the error output even with --quiet, for a passing script as
        // well.
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.Text << r.Err;
    }
}

// The file is never created. The expected code is 2, the same as for a script with a bad command,
// not 1 as for a failed expectation.
TEST_F(Cli, AMissingScriptIsABadScript) {
    const RunResult r = Run({"--headless", "--quiet", "--data-dir", Data(), "--script", (dir / "none.txt").string()});
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find("does not exist"), std::string::npos) << r.Err;
}

TEST_F(Cli, SecondsStopsTheRunAtThatSimulatedTime) {
    // The script would wait far longer; --seconds ends the run first, with a dump on the way. A
    // script that has not finished has not passed: exit 1 with its line.
    const RunResult r = Run({"--headless", "--quiet", "--data-dir", Data(), "--seconds", "2", "--script",
                             Script("wait 1\ndump " + (dir / "d.json").string() + "\nwait 100\n").string()});
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_NE(ReadFile(dir / "d.json").find("\"frame\": 60"), std::string::npos);
    EXPECT_NE(r.Err.find("--seconds ended the run at line 3 of the script"), std::string::npos) << r.Err;
}

TEST_F(Cli, AnUnusableDataDirectoryGivesExitCodeThree) {
    // A plain file stands where a parent folder is needed, so `file/sub` cannot be created
    // whatever rights the user running the test has.
    std::ofstream(dir / "file") << "x";
    const RunResult r = Run({"--headless", "--seconds", "0.1", "--data-dir", (dir / "file" / "sub").string()});
    EXPECT_EQ(r.Code, 3);
    EXPECT_NE(r.Err.find("data directory"), std::string::npos) << r.Err;
}

TEST_F(Cli, ACorruptStoreIsMovedAsideAndTheGameStarts) {
    // The folder must exist first, because opening an output stream does not create missing
    // folders.
    fs::create_directories(Data());
    std::ofstream(fs::path(Data()) / "progress.db") << "this is not a database, just bytes";
    const RunResult r = Run({"--headless", "--quiet", "--seconds", "0.1", "--data-dir", Data()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    int corrupt = 0;
    // Only the start of the name is compared, as rfind with position 0 matches there or nowhere;
    // the rest of the name is left open. The count must be exactly one.
    for (const auto& e : fs::directory_iterator(Data()))
        if (e.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) ++corrupt;
    EXPECT_EQ(corrupt, 1);
    EXPECT_NE(r.Err.find("moved it aside"), std::string::npos) << r.Err;  // the error line shows even when quiet
}

// The steps build on each other through one store, so their order matters: set, read, refuse a bad
// value, set again without a type, delete, then delete what is gone. The codes follow the kind of
// failure: 2 for a bad value, 1 for an absent key, 3 for an absent folder.
TEST_F(Cli, PrefsPrintsAndEditsTheStore) {
    fs::create_directories(Data());  // the tool works in an existing data folder only
    EXPECT_EQ(Run({"prefs", "--data-dir", Data(), "--set", "NumCoin=450", "--type", "int"}).Code, 0);
    const RunResult shown = Run({"prefs", "--data-dir", Data()});
    EXPECT_EQ(shown.Code, 0);
    EXPECT_NE(shown.Out.find("\"NumCoin\""), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Out.find("450"), std::string::npos);
    // The word `lots` cannot be read as an int.
    EXPECT_EQ(Run({"prefs", "--data-dir", Data(), "--set", "NumCoin=lots", "--type", "int"}).Code, 2);
    const RunResult kept = Run({"prefs", "--data-dir", Data(), "--set", "NumCoin=460"});  // an int, as stored
    EXPECT_EQ(kept.Code, 0) << kept.Err;
    EXPECT_NE(kept.Out.find("\"type\": \"int\""), std::string::npos) << kept.Out;
    EXPECT_EQ(Run({"prefs", "--data-dir", Data(), "--delete", "NumCoin"}).Code, 0);
    // Searches the whole output for the bare name, so the key may not remain in any form.
    EXPECT_EQ(Run({"prefs", "--data-dir", Data()}).Out.find("NumCoin"), std::string::npos);
    const RunResult missing = Run({"prefs", "--data-dir", Data(), "--delete", "NumCoin"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("no key 'NumCoin'"), std::string::npos) << missing.Err;
    const RunResult nowhere = Run({"prefs", "--data-dir", (dir / "nowhere").string()});
    EXPECT_EQ(nowhere.Code, 3);
    EXPECT_NE(nowhere.Err.find("does not exist"), std::string::npos) << nowhere.Err;
    // Asking about a missing folder must not create it as a side effect.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(Cli, HeadlessScreenshotIsRenderedOffscreen) {
    // The test does not create the `shots` folder, so the program has to make it before saving the
    // picture.
    const fs::path shot = dir / "shots" / "out.png";
    const RunResult r = Run({"--headless", "--quiet", "--seconds", "1", "--window", "270x480", "--data-dir", Data(),
                             "--screenshot", shot.string()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    ExpectPng(shot, 270, 480);
}

TEST_F(Cli, WindowRunsUnderAVirtualDisplay) {
    // The shell's `command -v` fails when the tool is absent; the test is then skipped and not
    // counted as a failure.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A script keeps the window; its pictures, and the final one, are the window's own frames.
    const fs::path mid = dir / "mid.png";
    const fs::path shot = dir / "window.png";
    // There is no --headless here, as the run needs a window. The prefix removes an inherited
    // SDL_VIDEODRIVER, which could otherwise select a driver without a window, and -a lets
    // xvfb-run pick a free display number. Its trailing space is needed, since Run joins prefix
    // and program directly.
    const RunResult r =
        Run({"--quiet", "--window", "270x480", "--data-dir", Data(), "--script",
             Script("wait 0.5\nscreenshot " + mid.string() + "\nwait 0.5\n").string(), "--screenshot", shot.string()},
            "env -u SDL_VIDEODRIVER xvfb-run -a ");
    EXPECT_EQ(r.Code, 0) << r.Err;
    ExpectPng(mid, 270, 480);
    ExpectPng(shot, 270, 480);
    EXPECT_NE(ReadFile(fs::path(Data()) / "hideout.log").find("Hideout starting, seed"), std::string::npos);
    EXPECT_EQ(ReadFile(fs::path(Data()) / "hideout.log").find("offscreen"), std::string::npos);  // a real window
}

}  // namespace

namespace {

TEST_F(Cli, AFreshStartWritesTheDefaultsAndASecondStartKeepsThem) {
    // The `until` line waits for the progress data, so the expectations do not read it too early.
    // The name pattern wants exactly two digits: Username07 fits, Username7 does not.
    const std::string check =
        "until progress.IsDataLoaded == true timeout 5\n"
        "expect progress.NumCoin == 300\n"
        "expect progress.NumGem == 0\n"
        "expect progress.CurSkin == 0\n"
        "expect progress.CurBox == 0\n"
        "expect progress.SkinUnlockData[0] == 1\n"
        "expect progress.BoxUnlockData[0] == 1\n"
        "expect progress.UserName matches \"^Username[0-9]{2}$\"\n";
    // Starts with no data folder and no script, so whatever the store holds afterwards was written
    // by the game itself.
    EXPECT_EQ(Run({"--headless", "--quiet", "--data-dir", Data(), "--seconds", "2"}).Code, 0);
    const RunResult prefs = Run({"prefs", "--data-dir", Data()});
    // The last key keeps its backslashes because the saved value is JSON text inside the JSON that
    // prefs prints, where inner quotes appear escaped.
    for (const char* key : {"\"CurSkin\"", "\"CurBox\"", "\"Sunny Park\"", "\"Moon Base\"", "{\\\"Unlock\\\":true"})
        EXPECT_NE(prefs.Out.find(key), std::string::npos) << key << prefs.Out;
    // Uses the same folder as the first start, so the values are checked after a trip through the
    // store.
    const RunResult second = Run({"--headless", "--quiet", "--data-dir", Data(), "--script",
                                  Script(check + "expect progress.ModeSaveData[0].Unlock == true\n").string()});
    EXPECT_EQ(second.Code, 0) << second.Err;
}

TEST_F(Cli, AMissingCatalogueStopsTheGameWithExitCodeFour) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "data");
    // Copies the entries of the real data folder except one, so the real assets stay untouched and
    // the error has to name GunDatabase.
    for (const auto& e : fs::directory_iterator(fs::path(HIDEOUT_ASSETS) / "data"))
        if (e.path().filename() != "GunDatabase.json") fs::copy(e.path(), assets / "data" / e.path().filename());
    const RunResult r =
        Run({"--headless", "--quiet", "--seconds", "2", "--data-dir", Data(), "--assets", assets.string()});
    // Code 4 sets missing game data apart from an unusable data directory, which gives 3.
    EXPECT_EQ(r.Code, 4);
    EXPECT_NE(r.Err.find("\"GunDatabase\" is missing"), std::string::npos) << r.Err;
}

}  // namespace

namespace {

TEST_F(Cli, TheWidgetGalleryRendersInPortraitAndLandscape) {
    // The two sizes are the same pair swapped. The width goes into the file name, so the second
    // picture does not overwrite the first.
    for (auto [w, h] : {std::pair{360, 640}, std::pair{640, 360}}) {
        const fs::path shot = dir / ("gallery-" + std::to_string(w) + ".png");
        const RunResult r =
            Run({"--headless", "--quiet", "--ui-gallery", "--seconds", "0.5", "--window",
                 std::to_string(w) + "x" + std::to_string(h), "--data-dir", Data(), "--screenshot", shot.string()});
        EXPECT_EQ(r.Code, 0) << r.Err;
        ExpectPng(shot, static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    }
}

// Goes through a tap on the widget's path, and the label must read exactly one tap, so a handler
// that ran twice would fail too. One frame passes between the tap and the reading.
TEST_F(Cli, AScriptedTapRunsTheButtonsHandler) {
    const std::string body = "UIGallery/Safe/Cells/Buttons/Body/";
    const RunResult ok = Run({"--headless", "--quiet", "--ui-gallery", "--data-dir", Data(), "--script",
                              Script("frames 2\ntap " + body + "Normal\nframes 1\nexpect ui.texts[\"" + body +
                                     "TapCount\"] == \"Taps: 1\"\n")
                                  .string()});
    EXPECT_EQ(ok.Code, 0) << ok.Err;
    // The script is well formed and fails only while running, hence 1 and not 2.
    const RunResult disabled = Run({"--headless", "--quiet", "--ui-gallery", "--data-dir", Data(), "--script",
                                    Script("frames 2\ntap " + body + "Disabled\n").string()});
    EXPECT_EQ(disabled.Code, 1);
    EXPECT_NE(disabled.Err.find("not interactable"), std::string::npos) << disabled.Err;
}

// The shared checks hold in both runs: effects stay at 0 dB and the menu clip is still listed as
// playing. Switching music off therefore mutes its group, from -10 to -80 dB, and does not stop
// the clip.
TEST_F(Cli, SoundSwitchesAreSavedAndSetTheMixer) {
    const std::string check =
        "frames 3\n"
        "expect audio.IsSFXOn == true\n"
        "expect audio.groups.SFX.db == 0\n"
        "expect audio.playing[0].clip == \"music/00_menu\"\n";
    EXPECT_EQ(Run({"--headless", "--quiet", "--data-dir", Data(), "--script",
                   Script(check + "expect audio.IsMusicOn == true\nexpect audio.groups.Music.db == -10\n").string()})
                  .Code,
              0);
    // Changed between the runs with the prefs tool, so the second start can learn of it only from
    // the store.
    EXPECT_EQ(Run({"prefs", "--data-dir", Data(), "--set", "IsMusicOn=0", "--type", "int"}).Code, 0);
    const RunResult off =
        Run({"--headless", "--quiet", "--data-dir", Data(), "--script",
             Script(check + "expect audio.IsMusicOn == false\nexpect audio.groups.Music.db == -80\n").string()});
    EXPECT_EQ(off.Code, 0) << off.Err;
}

}  // namespace

// The empty list at the end shows that closing removed the screen and that no other one was open.
TEST_F(Cli, AScriptOpensAndClosesAScreenByName) {
    const RunResult ok =
        Run({"--headless", "--quiet", "--data-dir", Data(), "--script",
             Script("frames 2\nui open WidgetsDemoUI\nframes 1\nexpect ui.screens contains WidgetsDemoUI\n"
                    "ui close WidgetsDemoUI\nframes 1\nexpect ui.screens == []\n")
                 .string()});
    EXPECT_EQ(ok.Code, 0) << ok.Err;
    // An unknown name is found out only when the command runs, so it gives 1; `ui open` without a
    // name is already a bad script and gives 2.
    const RunResult missing = Run(
        {"--headless", "--quiet", "--data-dir", Data(), "--script", Script("frames 2\nui open NoSuchUI\n").string()});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("there is no screen named NoSuchUI"), std::string::npos) << missing.Err;
    const RunResult bad =
        Run({"--headless", "--quiet", "--data-dir", Data(), "--script", Script("ui open\n").string()});
    EXPECT_EQ(bad.Code, 2) << bad.Err;
}
