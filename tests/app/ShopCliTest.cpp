// The shop played by a script on the real program, every tap by its path: a skin unlocked by two
// videos, one bought for gems, one worn again, a box won by the roll, a roll refused for want of
// coins, the shop closed past its interstitial, and a map unlocked.
#include <filesystem>
#include <string>

#include "CliFixture.h"

namespace {

using hideout::test::RunResult;
using ShopCli = hideout::test::ProgramTest;

TEST_F(ShopCli, AScriptBuysWearsRollsAndUnlocksThroughTheScreens) {
    std::filesystem::create_directories(Data());
    for (const char* value : {"NumGem=50", "NumCoin=2600"})
        ASSERT_EQ(Run({"prefs", "--data-dir", Data(), "--set", value, "--type", "int"}).Code, 0);
    const std::string s = "ShopUI/Panel/Safe/";
    const std::string script =
        "until progress.IsDataLoaded == true timeout 5\n"
        "frames 40\n"
        "ui open ShopUI\n"
        "wait 0.8\n"
        "expect shop.demo == \"Classic Red\"\n"
        // Mint Bean: two videos, a gem each.
        "tap " +
        s +
        "Skins/List/Content/Item1\nframes 1\n"
        "expect shop.demo == \"Mint Bean\"\n"
        "expect shop.demoModelShown == true\n"
        "expect ui.texts." +
        s +
        "Actions/AdsUnlockButton/Progress == \"0/2\"\n"
        "until ads.loaded.rewarded == true timeout 5\n"
        "tap " +
        s +
        "Actions/AdsUnlockButton\n"
        "until ui.texts." +
        s +
        "Actions/AdsUnlockButton/Progress == \"1/2\" timeout 5\n"
        "until ads.loaded.rewarded == true timeout 5\n"  // the next video has loaded
        "tap " +
        s +
        "Actions/AdsUnlockButton\n"
        "until progress.CurSkinName == \"Mint Bean\" timeout 5\n"
        "expect progress.NumGem == 52\n"
        // Sunny Bean for 15 gems.
        "tap " +
        s +
        "Skins/List/Content/Item2\nframes 1\n"
        "tap " +
        s +
        "Actions/GemUnlockButton\nframes 1\n"
        "expect progress.CurSkinName == \"Sunny Bean\"\n"
        "expect progress.NumGem == 37\n"
        // Classic Red worn again.
        "tap " +
        s +
        "Skins/List/Content/Item0\nframes 1\n"
        "tap " +
        s +
        "Actions/EquipButton\nframes 1\n"
        "expect progress.CurSkinName == \"Classic Red\"\n"
        // A box from the roll: paid and won at once, shown when the strip stops.
        "tap " +
        s +
        "Tabs/Boxes/Off\nframes 1\n"
        "tap " +
        s +
        "Boxes/List/Content/Item3\nframes 1\n"
        "tap " +
        s +
        "Actions/RandomUnlockButton\nframes 1\n"
        "expect ui.screens contains SkinRollUI\n"
        "expect progress.NumCoin == 600\n"
        "expect progress.CurBoxName != \"Cardboard Box\"\n"
        "until ui.screens == [\"ShopUI\"] timeout 15\n"
        // Too few coins for another (a Blocky skin this time).
        "tap " +
        s +
        "Tabs/Skins/Off\nframes 1\n"
        "tap " +
        s +
        "Skins/Styles/Blocky\nframes 1\n"
        "tap " +
        s +
        "Skins/List/Content/Item1\nframes 1\n"
        "tap " +
        s +
        "Actions/RandomUnlockButton\nframes 1\n"
        "expect ui.texts.NotEnoughUI/Panel/Card/Coins/Title == \"Not enough coins\"\n"
        "wait 0.7\n"
        "tap NotEnoughUI/Panel/Card/Coins/OkButton\n"
        "until ui.screens == [\"ShopUI\"] timeout 2\n"
        "tap " +
        s +
        "TopBar/CloseButton\n"
        "until ui.screens == [] timeout 5\n"
        // A map for its 10 gems, as the home screen's mode button opens it.
        "ui open UnlockUI 1 10 1\n"
        "wait 0.8\n"
        "tap UnlockUI/Panel/Card/YesButton\nframes 1\n"
        "expect progress.ModeSaveData[1].Unlock == true\n"
        "expect progress.NumGem == 27\n"
        "until ui.screens == [] timeout 2\n"
        "quit\n";
    const RunResult r =
        Run({"--headless", "--quiet", "--data-dir", Data(), "--seed", "3", "--script", Script(script).string()});
    EXPECT_EQ(r.Code, 0) << r.Err;
}

}  // namespace
