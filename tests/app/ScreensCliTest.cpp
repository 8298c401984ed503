// `hideout --screens DIR`: every screen in portrait and landscape, offscreen, at the right
// sizes, with the contact sheet, and nothing reported wrong on the way.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "CliFixture.h"

namespace fs = std::filesystem;

namespace {

using hideout::test::RunResult;
using Screens = hideout::test::ProgramTest;

// Width and height from a PNG's header; zeros when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

TEST_F(Screens, EveryScreenIsWrittenInBothOrientationsWithTheContactSheet) {
    const fs::path out = dir / "shots";
    const fs::path sheet = dir / "sheet" / "screens.png";
    const RunResult r = Run({"--screens", out.string(), "--contact-sheet", sheet.string(), "--assets", HIDEOUT_ASSETS});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // Every screen named in the output has both pictures; the demo screen is among them.
    std::set<std::string> names;
    // A screen may have several samples: "LuckySpinUI_timer".
    const std::regex wrote("Wrote .*/([A-Za-z_]+)-(portrait|landscape)\\.png");
    for (std::sregex_iterator it(r.Out.begin(), r.Out.end(), wrote), end; it != end; ++it) names.insert((*it)[1]);
    for (const char* screen : {"WidgetsDemoUI",
                               "GameplayHuntUI_countdown",
                               "GameplayHuntUI_lastSeconds",
                               "SelectRoleUI_choice",
                               "SelectRoleUI_announce",
                               "TutorialUI",
                               "WinUI",
                               "LoseUI_caught",
                               "LoseUI_timeUp",
                               "LoseCoinUI",
                               "NoRewardUI",
                               "LuckySpinUI",
                               "LuckySpinUI_timer",
                               "DailyGiftUI",
                               "PrizeUI",
                               "SettingUI",
                               "SettingUI_pause",
                               "ProfileUI",
                               "RateUI",
                               "ShopUI",
                               "ShopUI_Boxes"})
        EXPECT_TRUE(names.count(screen)) << screen << " is missing from\n" << r.Out;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PngSize(out / (name + "-portrait.png")), std::make_pair(720, 1280));
        EXPECT_EQ(PngSize(out / (name + "-landscape.png")), std::make_pair(1280, 720));
    }
    EXPECT_GT(PngSize(sheet).first, 0);
    EXPECT_FALSE(fs::exists(out / "screens.png"));  // it went where it was told
}

TEST_F(Screens, AtTheLargestTextSizeEveryTextFitsAndEveryButtonTakesAFinger) {
    // The album writes an error line (exit 4) for a text past its box or a button under 96 units.
    const RunResult r = Run({"--screens", (dir / "shots").string(), "--text-size", "150", "--assets", HIDEOUT_ASSETS});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(Run({"--screens", (dir / "shots").string(), "--text-size", "140"}).Code, 2);
}

TEST_F(Screens, TheContactSheetNeedsScreens) {
    const RunResult r = Run({"--contact-sheet", (dir / "sheet.png").string()});
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find("--screens"), std::string::npos) << r.Err;
}

}  // namespace
