// hideout --tour 6: the Hunt house's walk-round, and a broken house file stopping the program.
#include <nlohmann/json.hpp>

#include "CliFixture.h"

namespace hideout::test {
namespace {

using Tour = ProgramTest;

// The run is given neither --headless nor --seconds: writing the picture is what ends it. No key
// is pressed, so what gets drawn is the view the tour opens with, the overview.
TEST_F(Tour, TheScreenshotShowsTheHouseFromTheOverview) {
    const fs::path shot = dir / "house.png";
    const RunResult r =
        Run({"--tour", "6", "--quiet", "--window", "360x640", "--data-dir", Data(), "--screenshot", shot.string()});
    EXPECT_EQ(r.Code, 0) << r.Err;
    ExpectPng(shot, 360, 640);
}

// Each key is followed by one frame so that the program has handled it before the next expect
// reads the tour's state. The view goes from the overview to Hall (rooms[0]) and back, jumps to
// Garage with 9 and returns with 0. A failed expect shows up in the exit code, which is all the
// test checks.
TEST_F(Tour, KeysStepThroughTheRooms) {
    const std::string script =
        "until tour.ready == true timeout 5\n"
        "expect tour.view == \"overview\"\n"
        "expect tour.rooms[0].name == \"Hall\"\n"
        "expect tour.props > 25\n"
        "expect tour.free > 24\n"
        "key right\nframes 1\n"
        "expect tour.view == \"Hall\"\n"
        "key left\nframes 1\n"
        "expect tour.view == \"overview\"\n"
        "key 9\nframes 1\n"
        "expect tour.view == \"Garage\"\n"
        "key s\nframes 1\n"
        "expect tour.spotsShown == true\n"
        "key g\nframes 1\n"
        "expect tour.gizmos == true\n"
        "key 0\nframes 1\n"
        "expect tour.view == \"overview\"\n";
    const RunResult r =
        Run({"--headless", "--quiet", "--tour", "6", "--data-dir", Data(), "--script", Script(script).string()});
    EXPECT_EQ(r.Code, 0) << r.Out << r.Err;
}

// 7 is the first number past the Hunt house, so it tests the upper edge of the range.
TEST_F(Tour, OnlyTheMapsHaveATour) {
    const RunResult r = Run({"--headless", "--tour", "7", "--data-dir", Data()});
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find("the Survival maps (1 to 5) and the Hunt house (6) have a tour"), std::string::npos) << r.Err;
}

TEST_F(Tour, ABrokenHouseStopsTheProgramNamingTheFileAndThePoint) {
    const fs::path assets = dir / "assets";
    // The house is broken in a copy, so the shipped assets stay as they are for the other tests.
    fs::copy(HIDEOUT_ASSETS, assets, fs::copy_options::recursive);
    auto house = nlohmann::ordered_json::parse(ReadFile(assets / "maps" / "6.json"));
    house["rooms"][2]["spots"][0]["position"] = {20.0, 0, 0.0};  // inside the kitchen counter
    // The key stays with an empty list, which is why the expected message says "empty".
    house["points"]["SpawnSeekerPos"] = nlohmann::ordered_json::array();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // program reads the file.
    std::ofstream(assets / "maps" / "6.json") << house.dump(1);
    const RunResult r = Run(
        {"--headless", "--quiet", "--tour", "6", "--seconds", "3", "--data-dir", Data(), "--assets", assets.string()});
    EXPECT_EQ(r.Code, 4);
    EXPECT_NE(r.Err.find("the Hunt map maps/6.json cannot be played"), std::string::npos) << r.Err;
    // Both faults must be named in one run, so the check may not stop at the first.
    EXPECT_NE(r.Err.find("maps/6.json: rooms[2].spots[0]: (20.00, 0.00, 0.00) is not on the navigation mesh"),
              std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("maps/6.json: points.SpawnSeekerPos: empty"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace hideout::test
