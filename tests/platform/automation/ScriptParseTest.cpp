/*
 * Checks how script text turns into commands or errors, without a world or a driver. Parse takes
 * the text, a name for messages, a folder and a table of game commands; Load applies file limits
 * first and yields the same kind of Script. A bad line leaves a script with errors and no
 * commands, so callers test Ok before using the commands. Describe joins the script's name, the
 * line number and the reason into the message a user sees.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/automation/Script.h"

using namespace hideout;

TEST(ScriptParsing, EveryCommandReadsItsArgumentsCommentsAndBlankLinesAreSkipped) {
    const Script s = Script::Parse(
        "# smoke test\r\n"
        "\n"
        "wait 2.5   # settle\n"
        "frames 10\n"
        "until ui.screens contains HomeUI timeout 10\n"
        "tap HomeUI/Shop Button\n"
        "touch down 0 0.25 0.70\n"
        "touch up 3\n"
        "stick -1 0.5 3\n"
        "key F5\n"
        "expect ui.title == \"Level #3\"   # '#' inside quotes is text\n"
        "ad next nofill\n"
        "clock -1.5d\n"
        "dump out/state.json\n"
        "screenshot shot.png\n"
        "quit\n",
        "smoke.txt");
    ASSERT_TRUE(s.Ok()) << s.Describe(s.Errors().front());
    const auto& c = s.Commands();
    ASSERT_EQ(c.size(), 14u);

    EXPECT_EQ(c[0].Kind, CommandKind::Wait);
    EXPECT_EQ(c[0].Line, 3);
    // The stored text has the trailing comment and the spaces before it removed; failure messages
    // quote the command in this form.
    EXPECT_EQ(c[0].Text, "wait 2.5");
    EXPECT_DOUBLE_EQ(c[0].Seconds, 2.5);
    EXPECT_EQ(c[1].Frames, 10);
    EXPECT_EQ(c[2].Kind, CommandKind::Until);
    // For until, Seconds holds the timeout, while the condition is kept apart in Check.
    EXPECT_DOUBLE_EQ(c[2].Seconds, 10);
    EXPECT_EQ(c[2].Check->Path().Text(), "ui.screens");
    EXPECT_EQ(c[2].Check->Op(), CompareOp::Contains);
    EXPECT_EQ(c[2].Check->Value(), "HomeUI");
    // Tap takes the rest of the line as one argument, so object names may contain spaces without
    // quotes.
    EXPECT_EQ(c[3].Argument, "HomeUI/Shop Button");
    EXPECT_EQ(c[4].Action, TouchAction::Down);
    EXPECT_EQ(c[4].FingerId, 0);
    EXPECT_EQ(c[4].Position, Vector2(0.25f, 0.70f));
    EXPECT_EQ(c[5].Action, TouchAction::Up);
    EXPECT_EQ(c[5].FingerId, 3);
    // Lifting a finger takes no coordinates, so the position stays unset rather than becoming 0,0.
    EXPECT_FALSE(c[5].Position.has_value());
    EXPECT_EQ(c[6].Direction, Vector2(-1, 0.5f));
    EXPECT_DOUBLE_EQ(c[6].Seconds, 3);
    EXPECT_EQ(c[7].KeyValue, Key::F5);
    // The quotes are stripped from the value. The '#' inside them is kept, while the one after
    // them starts a comment.
    EXPECT_EQ(c[8].Check->Value(), "Level #3");
    EXPECT_EQ(c[9].Ad, AdOutcome::NoFill);
    // Offsets are stored in seconds with their sign: -1.5 days is -129600.
    EXPECT_DOUBLE_EQ(c[10].Seconds, -1.5 * 86400);
    EXPECT_EQ(c[11].Argument, "out/state.json");
    EXPECT_EQ(c[12].Kind, CommandKind::Screenshot);
    EXPECT_EQ(c[13].Kind, CommandKind::Quit);
    EXPECT_EQ(c[13].Line, 16);
}

// Each bad line is parsed on line 3, under a comment and a blank line.
TEST(ScriptParsing, ABadLineIsReportedWithItsLineNumberAndReason) {
    struct Case {
        const char* Line;
        const char* Reason;
    };
    // The reasons are matched as substrings, so a case may give just the telling part. The two
    // huge clock offsets fail differently: 1e308 is a valid double that only becomes too large
    // once a day's 86400 seconds are applied, while 1e400 does not fit a double at all and is
    // refused as a number.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wrong number of arguments (usage: wait SECONDS)"},
        {"wait 1 2", "wrong number of arguments"},
        {"wait soon", "bad number 'soon' for seconds"},
        {"wait -1", "seconds -1 must not be negative"},
        {"wait inf", "bad number 'inf'"},
        {"frames 2.5", "bad frame count '2.5'"},
        {"until frame > 3", "until needs a condition and a timeout"},
        {"until frame > 3 timeout later", "bad number 'later' for timeout"},
        {"until frame >> 3 timeout 5", "unknown operator '>>'"},
        {"tap", "usage: tap"},
        {"touch tap 0 0.5 0.5", "unknown touch action 'tap'"},
        {"touch down 0 0.5", "wrong number of arguments"},
        {"touch up 0 0.5", "wrong number of arguments"},
        {"touch down 32 0.5 0.5", "bad finger id '32' (0..31)"},
        {"touch move 0 1.5 0.5", "x 1.5 is outside 0..1"},
        {"stick 0 2 1", "stick y 2 is outside -1..1"},
        {"key shift", "unknown key 'shift'"},
        {"expect progress.NumCoin ==", "usage: expect PATH OP VALUE"},
        {"expect progress.NumCoin equals 3", "unknown operator 'equals'"},
        {"expect progress..NumCoin == 3", "bad path 'progress..NumCoin': a name is missing"},
        {"expect a[x] == 3", "'[x]' is not a whole-number index"},
        {"expect a[1 == 3", "'[' is not closed"},
        {"expect title == Hello World", "quote text that has spaces"},
        {"expect count == 3.", "bad value '3.'"},
        {"expect count == [1, 2", "bad value"},
        {"expect flag < true", "'<' needs a number or text"},
        {"expect name matches 3", "matches needs a regular expression as text"},
        {"expect name matches \"(unclosed\"", "bad regular expression"},
        {"ad next win", "unknown ad outcome 'win'"},
        {"ad last complete", "unknown ad command 'last'"},
        {"clock 2h", "bad clock offset '2h'"},
        {"clock +1e308d", "clock offset '+1e308d' is beyond 100 years"},
        {"clock -36526d", "clock offset '-36526d' is beyond 100 years"},
        {"clock +1e400s", "bad clock offset '+1e400s'"},
        {"dump", "usage: dump FILE"},
        {"quit now", "usage: quit"},
    };
    for (const Case& c : cases) {
        const Script s = Script::Parse(std::string("# header\n\n") + c.Line, "bad.txt");
        // Exactly one error is required, so a bad line must not set off follow-up errors. ASSERT
        // also protects the [0] accesses below.
        ASSERT_EQ(s.Errors().size(), 1u) << c.Line;
        EXPECT_EQ(s.Errors()[0].Line, 3) << c.Line;
        EXPECT_NE(s.Errors()[0].Reason.find(c.Reason), std::string::npos)
            << c.Line << "\n  got: " << s.Errors()[0].Reason << "\n  want: " << c.Reason;
        EXPECT_TRUE(s.Commands().empty());
    }
}

TEST(ScriptParsing, EveryErrorIsKeptAndNoCommandSurvivesThem) {
    const Script s = Script::Parse("wait 1\njump\nframes 1\nkey ?\n", "two.txt");
    ASSERT_EQ(s.Errors().size(), 2u);
    EXPECT_EQ(s.Describe(s.Errors()[0]), "two.txt:2: unknown command 'jump'");
    EXPECT_EQ(s.Errors()[1].Line, 4);
    EXPECT_TRUE(s.Commands().empty());
}

TEST(ScriptParsing, ClockOffsetsNeedASignANumberAndAUnit) {
    struct Case {
        const char* Text;
        std::optional<double> Seconds;
    };
    // The sign is mandatory, so '2h' is refused, and so is a doubled sign, a missing number or
    // unit, or anything after the unit. Exact comparison works because these products are whole
    // numbers, such as 1.5 * 86400 = 129600.
    for (Case c :
         {Case{"+2h", 7200.0}, Case{"-30m", -1800.0}, Case{"+1.5d", 129600.0}, Case{"+10s", 10.0},
          Case{"-0.5h", -1800.0}, Case{"2h", std::nullopt}, Case{"+h", std::nullopt}, Case{"+2x", std::nullopt},
          Case{"+-2h", std::nullopt}, Case{"+2", std::nullopt}, Case{"+2hh", std::nullopt}})
        EXPECT_EQ(Script::ParseClockOffset(c.Text), c.Seconds) << c.Text;
}

TEST(ScriptParsing, AByteOrderMarkIsIgnoredAndOverlongLinesAreErrors) {
    // The three leading bytes are the UTF-8 byte order mark; the hex escape ends at 'w' because
    // that is not a hex digit. 36525 days is exactly the 100-year limit and is still accepted,
    // whereas 36526 is refused in the bad-line table.
    const Script bom = Script::Parse("\xEF\xBB\xBFwait 1\nclock +36525d\n", "bom.txt");
    ASSERT_TRUE(bom.Ok()) << bom.Describe(bom.Errors()[0]);
    EXPECT_EQ(bom.Commands().size(), 2u);

    // The limit applies to comments as well. Two bytes of '# ' plus 65536 of 'x' give the 65538 in
    // the message, so the line break is not counted.
    const std::string longLine = "# " + std::string(Script::MaxLineBytes, 'x');
    const Script s = Script::Parse("wait 1\n" + longLine + "\nwait 2\n", "long.txt");
    ASSERT_EQ(s.Errors().size(), 1u);
    EXPECT_EQ(s.Describe(s.Errors()[0]),
              "long.txt:2: the line is 65538 bytes long, more than the 64 KB a line may have");
    EXPECT_TRUE(s.Commands().empty());
}

TEST(ScriptParsing, OnlyARegularFileOfAtMostOneMegabyteIsRead) {
    const auto dir = std::filesystem::temp_directory_path() / "hideout-script-limits";
    std::filesystem::create_directories(dir);
    // The stream is a temporary that is destroyed at the end of the statement, which flushes and
    // closes the file before Load opens it.
    std::ofstream(dir / "big.txt") << std::string(Script::MaxFileBytes + 1, '\n');
    // 'wait 1' with its line break takes 7 bytes, so this file is exactly MaxFileBytes long and
    // proves that the limit itself is allowed. The other file is one byte over.
    std::ofstream(dir / "fits.txt") << std::string(Script::MaxFileBytes - 7, '\n') << "wait 1\n";
    struct Case {
        std::filesystem::path File;
        const char* Error;  // nullptr: read
    };
    // The two devices never reach an end of file, so Load has to refuse them by file type instead
    // of reading until the size limit.
    const Case cases[] = {
        {"/dev/zero", "cannot read the script: not a regular file"},
        {"/dev/urandom", "cannot read the script: not a regular file"},
        {dir / "big.txt", "cannot read the script: 1048577 bytes, more than the 1 MB a script may have"},
        {dir / "fits.txt", nullptr},
    };
    for (const Case& c : cases) {
        const Script s = Script::Load(c.File);
        if (!c.Error) {
            EXPECT_TRUE(s.Ok()) << c.File;
            EXPECT_EQ(s.Commands().size(), 1u);
            continue;
        }
        ASSERT_EQ(s.Errors().size(), 1u) << c.File;
        EXPECT_EQ(s.Describe(s.Errors()[0]), c.File.string() + ": " + c.Error);
    }
    std::filesystem::remove_all(dir);
}

TEST(ScriptParsing, LoadingReadsTheFileAndResolvesFilesNextToIt) {
    const auto dir = std::filesystem::temp_directory_path() / "hideout-script-load";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "s.txt") << "dump state.json\n";

    const Script s = Script::Load(dir / "s.txt");
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(s.Commands().size(), 1u);
    // A relative name is resolved against the script's own folder, not the working directory; an
    // absolute path is returned as it is.
    EXPECT_EQ(s.Resolve("state.json"), dir / "state.json");
    EXPECT_EQ(s.Resolve("/abs/x.json"), std::filesystem::path("/abs/x.json"));

    // The second entry is the directory itself: it exists but cannot be read as a script, and must
    // fail like a missing file.
    for (const auto& missing : {dir / "none.txt", dir}) {
        const Script m = Script::Load(missing);
        ASSERT_EQ(m.Errors().size(), 1u);
        EXPECT_EQ(m.Errors()[0].Line, 0);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(m.Describe(m.Errors()[0]).rfind(missing.string() + ": cannot read the script", 0), 0u)
            << m.Describe(m.Errors()[0]);
    }
    std::filesystem::remove_all(dir);
}

TEST(ScriptParsing, GameCommandsAreCheckedAgainstTheirUsageLines) {
    // In a usage line, lower-case words must match literally, '|' separates the allowed words,
    // NAME stands for one word, and [PARAM...] accepts zero or more. 'ui open LoseUI 0 6 50'
    // therefore fits the second line, while 'ui close A B' has one word too many for the third.
    const GameCommands game{"hunt start hider|seeker", "ui open NAME [PARAM...]", "ui close NAME"};
    struct Case {
        const char* Line;
        bool Ok;
        const char* Error;  // part of the reason when refused
    };
    // When the first word is known but no usage fits, the reason lists the usages sharing that
    // word, joined by '; '. Only an unknown first word gives 'unknown command'.
    for (const Case& c : {Case{"hunt start seeker", true, ""}, Case{"ui open ShopUI", true, ""},
                          Case{"ui open LoseUI 0 6 50", true, ""}, Case{"ui close ShopUI", true, ""},
                          Case{"hunt start baby", false, "usage: hunt start hider|seeker"},
                          Case{"hunt", false, "usage: hunt start hider|seeker"},
                          Case{"ui close", false, "usage: ui open NAME [PARAM...]; ui close NAME"},
                          Case{"ui close A B", false, "ui close NAME"},
                          Case{"survival start 1", false, "unknown command 'survival'"}}) {
        const Script s = Script::Parse(c.Line, "t.txt", {}, game);
        EXPECT_EQ(s.Ok(), c.Ok) << c.Line;
        if (c.Ok) {
            ASSERT_EQ(s.Commands().size(), 1u);
            EXPECT_EQ(s.Commands()[0].Kind, CommandKind::Game);
            // The command keeps its own name as the first entry of Words, so 'hunt start seeker'
            // begins with 'hunt'.
            EXPECT_EQ(s.Commands()[0].Words.front(), std::string(c.Line).substr(0, std::string(c.Line).find(' ')));
        } else {
            ASSERT_EQ(s.Errors().size(), 1u) << c.Line;
            EXPECT_NE(s.Errors()[0].Reason.find(c.Error), std::string::npos) << s.Errors()[0].Reason;
        }
    }
    // Without the game's table the words are unknown.
    EXPECT_FALSE(Script::Parse("hunt start seeker").Ok());
}
