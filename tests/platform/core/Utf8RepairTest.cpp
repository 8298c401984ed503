// Repair of malformed UTF-8: what the log, the JSON readers and the store's readers rely on.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

using namespace hideout;

namespace {

// The replacement character U+FFFD as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

struct RepairCase {
    const char* Name;
    std::string Bytes;
    std::string Repaired;
    // Counts malformed sequences, not bytes: the four bytes of "PastU10FFFF" make one.
    size_t Replaced;
};

// GoogleTest finds this by argument-dependent lookup and prints the name, where it would otherwise
// dump the raw bytes of the case.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.Name; }

class Utf8Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Utf8Repair, ReplacesEachMalformedSequenceOnce) {
    const RepairCase& c = GetParam();
    // A value no case expects, so RepairUtf8 must write the count even when it replaces nothing.
    size_t replaced = 99;
    const std::string out = RepairUtf8(c.Bytes, &replaced);
    EXPECT_EQ(out, c.Repaired);
    EXPECT_EQ(replaced, c.Replaced);
    EXPECT_TRUE(IsValidUtf8(out));
    EXPECT_EQ(IsValidUtf8(c.Bytes), c.Replaced == 0);
    EXPECT_EQ(FirstInvalidUtf8(c.Bytes) == std::string::npos, c.Replaced == 0);
}

// A malformed sequence collapses into one mark, but unrelated bad bytes do not merge. In
// "TruncatedAtTheEnd" E2 AD begins a three-byte character that never ends, which gives 1. In
// "Several" FF and FE can't begin a character and count separately, and the lone C3 at the end
// makes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Repair,
    ::testing::Values(RepairCase{"Empty", "", "", 0}, RepairCase{"Ascii", "Username07", "Username07", 0},
                      RepairCase{"ValidMultiByte", "caf\xC3\xA9 \xE2\xAD\x90 \xF0\x9F\x98\x80",
                                 "caf\xC3\xA9 \xE2\xAD\x90 \xF0\x9F\x98\x80", 0},
                      RepairCase{"ARealReplacementCharacterStays", kFffd, kFffd, 0},
                      RepairCase{"Latin1Byte", "caf\xE9", "caf" + kFffd, 1},
                      RepairCase{"ByteFF", "Bob\xFF", "Bob" + kFffd, 1},
                      RepairCase{"StrayContinuation", "a\x80z", "a" + kFffd + "z", 1},
                      RepairCase{"TruncatedAtTheEnd", "ab\xE2\xAD", "ab" + kFffd, 1},
                      RepairCase{"Overlong", "\xC0\xAF", kFffd, 1}, RepairCase{"Surrogate", "\xED\xA0\x80", kFffd, 1},
                      RepairCase{"PastU10FFFF", "\xF4\x90\x80\x80", kFffd, 1},
                      RepairCase{"Several", "\xFF\xFE ok \xC3", kFffd + kFffd + " ok " + kFffd, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

// The repair happens on the way into the log, so both the captured line and the recent history
// hold valid text.
TEST(Utf8Repair, LogLinesAreKeptAsValidText) {
    LogCapture log;
    Log::Error("saved name 'Bob\xFF'");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "saved name 'Bob" + kFffd + "'");
    const auto recent = Log::Recent(1);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_TRUE(IsValidUtf8(recent[0].Text));
}

}  // namespace
