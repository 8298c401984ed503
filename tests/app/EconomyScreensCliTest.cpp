// The lucky spin, the daily gift and the settings in the real program, driven by scripts as a
// player would drive them: the wall clock set back or forward, and every change kept across a
// restart.
#include <string>
#include <vector>

#include "CliFixture.h"

namespace fs = std::filesystem;

namespace {

using hideout::test::RunResult;

constexpr const char* Spin = "LuckySpinUI/Panel/Safe/Buttons/FreeSpinButton";
constexpr const char* Days = "DailyGiftUI/Panel/Card/Days/";

// The free spin taken and the gift's first day claimed, from the first frame the progress is there.
std::string SpinAndClaim() {
    return "until progress.IsDataLoaded == true timeout 5\n"
           "ui open LuckySpinUI\nwait 0.8\n"
           "tap " +
           std::string(Spin) +
           "\n"
           "until ui.screens contains PrizeUI timeout 8\n"
           "tap PrizeUI/Panel/Card/ClaimButton\n"
           "ui open DailyGiftUI\nwait 0.8\n"
           "tap " +
           std::string(Days) +
           "Day1\n"
           "until progress.CurDailyGift == 1 timeout 1\n";
}

class EconomyCli : public hideout::test::ProgramTest {
protected:
    RunResult Play(const std::string& script, const std::string& clock) {
        return Run({"--headless", "--quiet", "--seed", "4", "--data-dir", Data(), "--clock", clock, "--script",
                    Script(script).string()},
                   "TZ=UTC ");
    }
};

// The free spin and day 1 taken at 10:00, then the clock moved.
struct ClockCase {
    const char* Name;
    const char* Move;
    const char* SpinLabel;   // a pattern
    const char* Day2;        // the part of day 2 that shows: CurGroup (free) or WatchButton (video)
    const char* ToMidnight;  // from the moved clock to the next local date ("" when it is there)
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.Name; }

class ClockTable : public EconomyCli, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTable, ASetBackClockLocksNoLongerThanTheIntervalAndASetForwardOneGivesOneOfEach) {
    const ClockCase& c = GetParam();
    const std::string reopen = "wait 0.1\nui open LuckySpinUI\nui open DailyGiftUI\nwait 1.2\n";
    const std::string spinLabel = "expect ui.texts." + std::string(Spin) + "/Label ";
    const std::string day = "expect ui.texts contains " + std::string(Days);
    std::string script = SpinAndClaim() + "clock " + c.Move + "\n" + reopen;
    script += spinLabel + "matches \"" + c.SpinLabel + "\"\n";
    script += day + "Day2/Footer/" + c.Day2 + "/Label\n";
    script += day + "Day3/Footer/LockGroup/Label\n";
    if (*c.ToMidnight) {
        script += std::string("clock ") + c.ToMidnight + "\n" + reopen;
        script += spinLabel + "== \"Free Spin\"\n";
        script += day + "Day2/Footer/CurGroup/Label\n";
    }
    const RunResult r = Play(script, "2026-06-01T10:00:00Z");
    EXPECT_EQ(r.Code, 0) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ClockTable,
    ::testing::Values(ClockCase{"BackOneHour", "-1h", "^0(1:59:5[0-9]|2:00:00)$", "WatchButton", "+15h"},
                      ClockCase{"BackThreeDays", "-3d", "^0(1:59:5[0-9]|2:00:00)$", "WatchButton", "+14h"},
                      ClockCase{"ForwardTwentyFiveHours", "+25h", "^Free Spin$", "CurGroup", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EconomyCli, ASpinAClaimTheSettingsAndTheNameSurviveARestart) {
    const std::string settings = "SettingUI/Panel/Card/";
    auto tap = [&](const std::string& path) { return "tap " + settings + path + "\nwait 0.1\n"; };
    const RunResult first =
        Play(SpinAndClaim() + "ui open SettingUI 0\nwait 0.8\n" + tap("Left/SoundRow/SfxButton") +
                 tap("Left/MotionRow/MotionButton") + tap("Left/TextSizeRow/Size150") +
                 tap("Right/SettingGroup/ConsentRow/ConsentButton") + "ui type " + settings +
                 "Right/SettingGroup/NameRow/NameInput   Zed  \n" + tap("Right/SettingGroup/NameRow/ChangeNameButton") +
                 "expect ui.texts." + settings + "Right/SettingGroup/NameHint/Text == \"Saved.\"\n" +
                 "expect progress.UserName == Zed\n",
             "2026-06-01T10:00:00Z");
    ASSERT_EQ(first.Code, 0) << first.Err;

    const RunResult second = Play(
        "until progress.IsDataLoaded == true timeout 5\n"
        "expect progress.CurNumSpin == 1\n"
        "expect progress.CurDailyGift == 1\n"
        "expect progress.UserName == Zed\n"
        "expect settings.sfx == false\n"
        "expect settings.textSize == 150\n"
        "expect settings.reducedMotion == true\n"
        "expect settings.consent == on\n"
        "ui open LuckySpinUI\nui open DailyGiftUI\nwait 1\n"
        "expect ui.texts." +
            std::string(Spin) +
            "/Label matches \"^01:5[0-9]:[0-5][0-9]$\"\n"
            "expect ui.texts contains " +
            Days + "Day2/Footer/WatchButton/Label\n",
        "2026-06-01T10:05:00Z");
    EXPECT_EQ(second.Code, 0) << second.Err;
}

}  // namespace
