// The player's name as it enters the game: trimmed, never empty, at most 16 characters, no
// control characters, valid text; a refused name comes with what to tell the player.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerName.h"

using namespace hideout;

namespace {

// One row of the table. Name becomes the suffix of the generated test's name, so it must be unique
// in the table and hold only letters, digits or underscores. Kept is compared only when Problem is
// None; refused rows leave it empty.
struct NameCase {
    const char* Name;
    // A std::string and not a C string, so that a row can hold a NUL in the middle: "Ze\0d" is
    // built with its length of 4.
    std::string Typed;
    NameProblem Problem;
    std::string Kept;  // when accepted
};
// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Name; }
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class Names : public ::testing::TestWithParam<NameCase> {};

// An accepted name must match Kept exactly. For a refused one the problem must match and its hint
// must not be empty, but the wording of the hint is left free.
TEST_P(Names, AreTrimmedAndCheckedAsAWhole) {
    const NameCase& c = GetParam();
    const NameCheck check = PlayerName::Check(c.Typed);
    EXPECT_EQ(check.Problem, c.Problem);
    if (c.Problem == NameProblem::None)
        EXPECT_EQ(check.Name, c.Kept);
    else
        EXPECT_STRNE(PlayerName::Hint(check.Problem), "");
}

// The lambda at the end names each test after its row, so a failure shows the case by name and not
// by index.
INSTANTIATE_TEST_SUITE_P(
    Table, Names,
    ::testing::Values(NameCase{"Plain", "Zed", NameProblem::None, "Zed"},
                      NameCase{"SpacesAtTheEndsGo", "  Zed Two  ", NameProblem::None, "Zed Two"},
                      NameCase{"SixteenLetters", "ABCDEFGHIJKLMNOP", NameProblem::None, "ABCDEFGHIJKLMNOP"},
                      NameCase{"SixteenAfterTrimming", " ABCDEFGHIJKLMNOP ", NameProblem::None, "ABCDEFGHIJKLMNOP"},
                      // Characters, not bytes: 16 accented letters are 32 bytes.
                      NameCase{"SixteenAccentedLetters", Repeat("\xC3\xA9", 16), NameProblem::None,
                               Repeat("\xC3\xA9", 16)},
                      NameCase{"SeventeenAccentedLetters", Repeat("\xC3\xA9", 17), NameProblem::TooLong, ""},
                      NameCase{"SeventeenLetters", "ABCDEFGHIJKLMNOPQ", NameProblem::TooLong, ""},
                      NameCase{"TenThousandLetters", std::string(10000, 'a'), NameProblem::TooLong, ""},
                      NameCase{"Empty", "", NameProblem::Empty, ""},
                      NameCase{"OnlySpaces", "     ", NameProblem::Empty, ""},
                      NameCase{"OnlyWideSpaces", "\xE3\x80\x80\xC2\xA0", NameProblem::Empty, ""},
                      NameCase{"ANewline", "Ze\nd", NameProblem::ControlCharacter, ""},
                      NameCase{"ATab", "\tZed", NameProblem::ControlCharacter, ""},
                      NameCase{"ANul", std::string("Ze\0d", 4), NameProblem::ControlCharacter, ""},
                      NameCase{"AnEscape", "Zed\x1B[2J", NameProblem::ControlCharacter, ""},
                      NameCase{"AC1Control", "Zed\xC2\x85", NameProblem::ControlCharacter, ""},
                      NameCase{"BrokenUtf8", "Ze\xFF", NameProblem::NotText, ""},
                      NameCase{"AnOverlongSlash", "\xC0\xAF", NameProblem::NotText, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
