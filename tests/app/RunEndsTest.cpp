// How a run starts and ends, as a new user meets it: options checked before anything is touched,
// plain words for bad values, every run with an end, pictures that exit, no silent window without
// a display, a cheat run that saves nothing and a seed that repeats a run.
#include "CliFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using hideout::test::Quote;
using hideout::test::ReadFile;
using hideout::test::RunResult;
using RunEnds = hideout::test::ProgramTest;

// No display at all, as on a server: no X11, no Wayland, no video driver chosen.
const std::string kNoDisplay = "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ";

TEST_F(RunEnds, BadValuesAreAnsweredInPlainWords) {
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    const Case cases[] = {
        {{"--seconds", "0"}, "--seconds must be greater than 0, not '0'"},
        {{"--seconds", "-1"}, "--seconds must be greater than 0"},
        {{"--seconds", "soon"}, "--seconds must be greater than 0 (a number of seconds), not 'soon'"},
        {{"--fixed-dt", "0.5"}, "--fixed-dt must be between 0.001 and 0.1 seconds, not '0.5'"},
        {{"--seed", "-3"}, "--seed must be a whole number from 0 to 18446744073709551615, not '-3'"},
        {{"--seed", "7x"}, "--seed must be a whole number"},
        {{"prefs", "--set", "A=1", "--type", "bool"}, "--type must be int, float or string, not 'bool'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        if (c.Args[0] == "prefs") args.clear();
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const RunResult r = Run(args);
        EXPECT_EQ(r.Code, 2) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_LT(r.Err.size(), 200u) << r.Err;  // one short line and the help hint, no 309 digits
    }
}

TEST_F(RunEnds, AMistypedCommandLeavesTheDataFolderAndTheLastLogAlone) {
    ASSERT_EQ(Run({"--headless", "--quiet", "--seconds", "0.2", "--data-dir", Data()}).Code, 0);
    const fs::path log = fs::path(Data()) / "hideout.log";
    const std::string goodLog = ReadFile(log);
    ASSERT_FALSE(goodLog.empty());
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
    };
    const Case cases[] = {
        {{"--clock", "yesterday"}, "--clock expects a date-time"},
        {{"--script", (dir / "none.txt").string()}, "none.txt: cannot read the script: the file does not exist"},
        {{"--script", Script("wiat 1\n").string()}, "script.txt:1: unknown command 'wiat'"},
        {{"--remote-config", (dir / "none.json").string()},
         "--remote-config " + (dir / "none.json").string() + " does not exist"},
        {{"--assets", (dir / "nowhere").string()}, "is not a folder"},
    };
    for (const Case& c : cases) {
        for (const std::string& data : {Data(), (dir / "fresh").string()}) {
            std::vector<std::string> args = {"--headless", "--seconds", "0.2", "--data-dir", data};
            args.insert(args.end(), c.Args.begin(), c.Args.end());
            const RunResult r = Run(args);
            EXPECT_EQ(r.Code, 2) << c.Message;
            EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        }
        EXPECT_EQ(ReadFile(log), goodLog) << c.Message;
        EXPECT_FALSE(fs::exists(fs::path(Data()) / "hideout.log.1")) << c.Message;
        EXPECT_FALSE(fs::exists(dir / "fresh")) << c.Message;
    }
}

// PNG signature, then the IHDR chunk's width and height as big-endian 32-bit numbers.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& p) {
    const std::string png = ReadFile(p);
    if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST_F(RunEnds, AScreenshotRunRendersOffscreenWritesAndExitsWithoutADisplay) {
    // No --headless and no --seconds: the picture is the purpose, so the run ends once it is taken.
    for (const char* what : {"--ui-gallery", "--gallery", "--sandbox", ""}) {
        const fs::path shot = dir / (std::string("shot") + what + ".png");
        std::vector<std::string> args = {"--quiet", "--window",     "360x640",    "--data-dir",
                                         Data(),    "--screenshot", shot.string()};
        if (*what) args.push_back(what);
        const RunResult r = Run(args, kNoDisplay + "timeout 120 ");
        EXPECT_EQ(r.Code, 0) << what << r.Err;
        EXPECT_EQ(PngSize(shot), (std::pair<uint32_t, uint32_t>{360, 640})) << what;
        EXPECT_NE(r.Out.find("Screenshot written to"), std::string::npos) << r.Out;
    }
}

TEST_F(RunEnds, AWindowWithoutADisplayIsRefusedWithExitFiveBeforeAnythingIsTouched) {
    const RunResult r = Run({"--seconds", "1", "--data-dir", Data()}, kNoDisplay);
    EXPECT_EQ(r.Code, 5);
    EXPECT_NE(r.Err.find("no display found"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("--headless"), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(RunEnds, AWindowOnTheOffscreenDriverOnPurposeIsPacedAndStopsAtSeconds) {
    // The sandbox once ran away here: its swap waits for nothing, so frames went unpaced and
    // unfinished (gigabytes, and no end at --seconds). Paced, 1.5 s hold at most 60 frames a second
    // (counted from the script's start: the start-up frames before it go as fast as they can).
    const fs::path first = dir / "first.json", dump = dir / "frames.json";
    const RunResult paced =
        Run({"--quiet", "--sandbox", "--window", "640x360", "--data-dir", Data(), "--script",
             Script("dump " + first.string() + "\nwait 1.5\ndump " + dump.string() + "\n").string()},
            "SDL_VIDEODRIVER=offscreen timeout 60 ");
    EXPECT_EQ(paced.Code, 0) << paced.Err;
    const int frames = nlohmann::json::parse(ReadFile(dump))["frame"].get<int>() -
                       nlohmann::json::parse(ReadFile(first))["frame"].get<int>();
    EXPECT_LE(frames, 1.5 * 60 + 5);
    EXPECT_GT(frames, 10);

    const RunResult r = Run({"--quiet", "--sandbox", "--window", "640x360", "--seconds", "2", "--data-dir", Data()},
                            "SDL_VIDEODRIVER=offscreen timeout 60 ");
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(ReadFile(fs::path(Data()) / "hideout.log").find("Window: 640x360, OpenGL"), std::string::npos);
}

TEST_F(RunEnds, HeadlessSoundsPlayToTheEnd) {
    const RunResult r = Run({"--headless", "--sounds", "--data-dir", Data()}, "timeout 120 ");
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("SoundManager: every sound played"), std::string::npos);
    EXPECT_NE(r.Err.find("hideout: every sound was played"), std::string::npos);
    EXPECT_NE(r.Err.find("sound 30: sfx/30_coin"), std::string::npos);
    EXPECT_NE(r.Err.find("music 1: music/01_match"), std::string::npos);
}

TEST_F(RunEnds, ACheatRunSavesNothing) {
    // On a played folder the store is byte for byte what it was; on a fresh one none is made.
    ASSERT_EQ(Run({"--headless", "--quiet", "--seconds", "2", "--seed", "3", "--data-dir", Data()}).Code, 0);
    ASSERT_EQ(Run({"prefs", "--data-dir", Data(), "--set", "NumCoin=1234", "--type", "int"}).Code, 0);
    const std::string before = Run({"prefs", "--data-dir", Data()}).Out;
    const std::string spend =
        "until progress.IsDataLoaded == true timeout 5\n"
        "expect progress.NumCoin == 999999\n"
        "expect progress.ModeSaveData[3].Unlock == true\n"
        "wait 2\n";
    const RunResult cheat = Run(
        {"--headless", "--quiet", "--cheat", "--seed", "3", "--data-dir", Data(), "--script", Script(spend).string()});
    EXPECT_EQ(cheat.Code, 0) << cheat.Err;
    EXPECT_EQ(Run({"prefs", "--data-dir", Data()}).Out, before);
    const RunResult plain = Run({"--headless", "--quiet", "--data-dir", Data(), "--script",
                                 Script("until progress.IsDataLoaded == true timeout 5\n"
                                        "expect progress.NumCoin == 1234\n"
                                        "expect progress.ModeSaveData[3].Unlock == false\n")
                                     .string()});
    EXPECT_EQ(plain.Code, 0) << plain.Err;

    const fs::path fresh = dir / "fresh";
    EXPECT_EQ(Run({"--headless", "--quiet", "--cheat", "--seconds", "1", "--data-dir", fresh.string()}).Code, 0);
    EXPECT_FALSE(fs::exists(fresh / "progress.db"));
}

TEST_F(RunEnds, ASeedAloneRepeatsARunDatesIncluded) {
    std::vector<nlohmann::json> dumps;
    std::vector<std::string> reminders;
    for (int i = 0; i < 2; ++i) {
        const fs::path data = dir / ("run" + std::to_string(i));
        const fs::path dump = dir / ("state" + std::to_string(i) + ".json");
        const RunResult r = Run({"--headless", "--quiet", "--seed", "7", "--data-dir", data.string(), "--script",
                                 Script("wait 12\ndump " + dump.string() + "\n").string()},
                                "TZ=UTC ");
        ASSERT_EQ(r.Code, 0) << r.Err;
        dumps.push_back(nlohmann::json::parse(ReadFile(dump)));
        reminders.push_back(ReadFile(data / "notifications.json"));
    }
    // 10:00 local time on Monday 1 June 2026, plus the 12 s played.
    EXPECT_EQ(dumps[0]["time"]["now"], "2026-06-01T10:00:12.0000000+00:00");
    for (const char* part : {"time", "progress", "ads", "remote", "analytics", "audio"})
        EXPECT_EQ(dumps[0][part].dump(), dumps[1][part].dump()) << part;
    EXPECT_EQ(reminders[0], reminders[1]);
    EXPECT_NE(reminders[0].find("2026-06-01T12:00:00.0000000+00:00"), std::string::npos);
}

}  // namespace
