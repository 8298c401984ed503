// The stored date-time text of the core: "2026-12-23T05:53:52.1234567+01:00".
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

using namespace hideout;

namespace {

// POSIX rule strings, so the tests do not depend on the zone database being installed. Each is
// the named zone's rule for the years used here.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kStJohns = "NST3:30NDT,M3.2.0,M11.1.0";
constexpr const char* kKolkata = "IST-5:30";
constexpr const char* kUtc = "UTC0";

// Sets the local zone for one test and restores the previous one after.
class LocalZone {
public:
    explicit LocalZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved = old;
        Set(tz);
    }
    ~LocalZone() {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;
    void Set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> saved;
};

std::string RoundTrip(const std::string& text) {
    const auto parsed = DateTime::ParseRoundTrip(text);
    return parsed ? parsed->ToRoundTrip() : "<no value>";
}

}  // namespace

struct ZoneText {
    const char* Zone;
    const char* Text;
};

void PrintTo(const ZoneText& c, std::ostream* os) { *os << c.Text << " in " << c.Zone; }

class DateTimeRoundTrip : public ::testing::TestWithParam<ZoneText> {};

TEST_P(DateTimeRoundTrip, TextInTheLocalZoneComesBackUnchanged) {
    LocalZone zone(GetParam().Zone);
    EXPECT_EQ(RoundTrip(GetParam().Text), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Zones, DateTimeRoundTrip,
                         ::testing::Values(ZoneText{kBerlin, "2026-12-23T05:53:52.1234567+01:00"},
                                           ZoneText{kBerlin, "2026-07-01T23:59:59.9999999+02:00"},
                                           ZoneText{kBerlin, "2024-02-29T12:34:56.7000000+01:00"},
                                           ZoneText{kNewYork, "2026-12-23T05:53:52.0000001-05:00"},
                                           ZoneText{kStJohns, "2026-01-15T12:00:00.5000000-03:30"},
                                           ZoneText{kKolkata, "2026-12-23T00:00:00.0000000+05:30"},
                                           ZoneText{kUtc, "2026-12-23T05:53:52.1234567+00:00"},
                                           ZoneText{kUtc, "1969-12-31T23:59:59.9999999+00:00"}));

TEST(DateTimeText, LocalFieldsWriteSevenFractionalDigitsExactly) {
    LocalZone zone(kBerlin);
    const DateTime t = DateTime::FromLocal(2026, 12, 23, 5, 53, 52, 1234567);
    EXPECT_EQ(t.ToRoundTrip(), "2026-12-23T05:53:52.1234567+01:00");
    EXPECT_EQ(t.UtcTicks() % DateTime::TicksPerSecond, 1234567);
    EXPECT_EQ(t.OffsetSeconds(), 3600);
    // Shorter fractions are tenths, hundredths...; the last tick survives.
    EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-23T05:53:52.5+01:00")->UtcTicks() % DateTime::TicksPerSecond, 5000000);
    EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-23T05:53:52.0000001+01:00")->UtcTicks() % DateTime::TicksPerSecond, 1);
}

TEST(DateTimeText, ParsedInstantIsShownInTheLocalZone) {
    LocalZone zone(kNewYork);
    const auto t = DateTime::ParseRoundTrip("2026-12-23T05:53:52.1234567+01:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToRoundTrip(), "2026-12-22T23:53:52.1234567-05:00");
    EXPECT_EQ(t->Day(), 22);
    EXPECT_EQ(t->Hour(), 23);
}

TEST(DateTimeText, UtcDesignatorAndMissingOffsetAreAccepted) {
    LocalZone zone(kBerlin);
    const auto withOffset = DateTime::ParseRoundTrip("2026-12-23T05:53:52.1234567+01:00");
    const auto utc = DateTime::ParseRoundTrip("2026-12-23T04:53:52.1234567Z");
    const auto local = DateTime::ParseRoundTrip("2026-12-23T05:53:52.1234567");  // no offset: local time
    ASSERT_TRUE(withOffset && utc && local);
    EXPECT_EQ(*utc, *withOffset);
    EXPECT_EQ(*local, *withOffset);
    EXPECT_EQ(utc->ToRoundTrip(), "2026-12-23T05:53:52.1234567+01:00");
    // Summer: the local reading takes the summer offset.
    EXPECT_EQ(RoundTrip("2026-07-01T12:00:00"), "2026-07-01T12:00:00.0000000+02:00");
    zone.Set(kNewYork);
    EXPECT_EQ(RoundTrip("2026-12-23T05:53:52.1234567"), "2026-12-23T05:53:52.1234567-05:00");
}

TEST(DateTimeText, OffsetsUpToFourteenHoursAreAccepted) {
    LocalZone zone(kUtc);
    EXPECT_EQ(RoundTrip("2026-12-23T14:00:00.0000000+14:00"), "2026-12-23T00:00:00.0000000+00:00");
    EXPECT_EQ(RoundTrip("2026-12-23T00:00:00.0000000-14:00"), "2026-12-23T14:00:00.0000000+00:00");
}

class DateTimeMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTimeMalformed, GivesNoValue) {
    LocalZone zone(kBerlin);
    EXPECT_FALSE(DateTime::ParseRoundTrip(GetParam()).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Texts, DateTimeMalformed,
                         ::testing::Values("", "garbage", "2026-12-23",           // not a date-time
                                           "2026-13-01T00:00:00Z",                // month 13
                                           "2026-00-10T00:00:00Z",                // month 0
                                           "2026-02-30T00:00:00Z",                // Feb 30
                                           "2026-02-29T00:00:00Z",                // not a leap year
                                           "1900-02-29T00:00:00Z",                // century, not leap
                                           "2026-04-31T00:00:00Z",                // April has 30
                                           "2026-12-00T00:00:00Z",                // day 0
                                           "2026-1-01T00:00:00Z",                 // missing digit
                                           "2026-12-23T5:53:52Z",                 // missing digit
                                           "2026-12-23T05:53Z",                   // no seconds
                                           "2026-12-23 05:53:52Z",                // space for T
                                           "2026-12-23T24:00:00Z",                // hour 24
                                           "2026-12-23T23:60:00Z",                // minute 60
                                           "2026-12-23T23:59:60Z",                // leap second
                                           "2026-12-23T05:53:52.Z",               // dot without digits
                                           "2026-12-23T05:53:52.12345678Z",       // eight digits
                                           " 2026-12-23T05:53:52Z",               // leading space
                                           "2026-12-23T05:53:52.1234567+01:00 ",  // trailing space
                                           "2026-12-23T05:53:52.1234567+01:00x",  // trailing junk
                                           "2026-12-23T05:53:52ZZ",               // two designators
                                           "2026-12-23T05:53:52+15:00",           // offset too large
                                           "2026-12-23T05:53:52-15:00",           // offset too small
                                           "2026-12-23T05:53:52+14:30",           // beyond +14:00
                                           "2026-12-23T05:53:52+01:60",           // minutes 60
                                           "2026-12-23T05:53:52+0100",            // no colon
                                           "2026-12-23T05:53:52+01",              // no minutes
                                           "2026-12-23T05:53:52+1:00"));          // missing digit

// Berlin moves its clocks on 2026-03-29 (02:00 -> 03:00) and 2026-10-25 (03:00 -> 02:00).
TEST(DateTimeDaylightSaving, CalendarDaysCountDatesWhileSecondsCountRealTime) {
    LocalZone zone(kBerlin);
    struct Case {
        DateTime From, To;
        int64_t Days;
        double Seconds;
    };
    const Case cases[] = {
        {DateTime::FromLocal(2026, 3, 29), DateTime::FromLocal(2026, 3, 30), 1, 23 * 3600.0},
        {DateTime::FromLocal(2026, 10, 25), DateTime::FromLocal(2026, 10, 26), 1, 25 * 3600.0},
        // Half an hour before midnight to half an hour after: one calendar day, one real hour.
        {DateTime::FromLocal(2026, 3, 28, 23, 30), DateTime::FromLocal(2026, 3, 29, 0, 30), 1, 3600.0},
        // Across the spring change within one date: no calendar day; 23 clock hours are 22 real ones.
        {DateTime::FromLocal(2026, 3, 29, 0, 0), DateTime::FromLocal(2026, 3, 29, 23, 0), 0, 22 * 3600.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.To.CalendarDaysSince(c.From), c.Days) << c.From.ToRoundTrip() << " -> " << c.To.ToRoundTrip();
        EXPECT_DOUBLE_EQ(c.To.SecondsSince(c.From), c.Seconds) << c.From.ToRoundTrip() << " -> " << c.To.ToRoundTrip();
    }
    EXPECT_EQ(DateTime::FromLocal(2026, 3, 29).ToRoundTrip(), "2026-03-29T00:00:00.0000000+01:00");
    EXPECT_EQ(DateTime::FromLocal(2026, 3, 30).ToRoundTrip(), "2026-03-30T00:00:00.0000000+02:00");
}

TEST(DateTimeDaylightSaving, OffsetFollowsTheInstantAcrossTheChange) {
    LocalZone zone(kBerlin);
    EXPECT_EQ(DateTime::FromLocal(2026, 3, 29, 1, 30).AddHours(1).ToRoundTrip(), "2026-03-29T03:30:00.0000000+02:00");
    // The repeated autumn hour: the offset tells the two 02:30s apart, an hour apart in real time.
    const auto first = DateTime::ParseRoundTrip("2026-10-25T02:30:00.0000000+02:00");
    const auto second = DateTime::ParseRoundTrip("2026-10-25T02:30:00.0000000+01:00");
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(second->SecondsSince(*first), 3600.0);
    EXPECT_EQ(second->CalendarDaysSince(*first), 0);
    EXPECT_EQ(first->ToRoundTrip(), "2026-10-25T02:30:00.0000000+02:00");
    EXPECT_EQ(second->ToRoundTrip(), "2026-10-25T02:30:00.0000000+01:00");
}

namespace {

TEST(DateTimeRange, InstantsBeyondTheYearsOneTo9999AreHeldAtTheEndAndStillReadBack) {
    LocalZone zone("NZST-12NZDT,M9.5.0,M4.1.0/3");  // far east: local readings run ahead of UTC
    const DateTime now = DateTime::FromLocal(2026, 6, 1, 10, 0, 0);
    struct Case {
        const char* Name;
        DateTime Value;
        int64_t Ticks;
    };
    const Case cases[] = {
        {"PlusATrillionDays", now.AddDays(1e12), DateTime::MaxUtcTicks()},
        {"Plus1e308Days", now.AddDays(1e308), DateTime::MaxUtcTicks()},
        {"Minus1e308Days", now.AddDays(-1e308), DateTime::MinUtcTicks()},
        {"FromHugeUnixSeconds", DateTime::FromUnixSeconds(1e300), DateTime::MaxUtcTicks()},
        {"FromYear10000", DateTime::FromLocal(10000, 1, 1), DateTime::MaxUtcTicks()},
        {"ParsedYearZero", *DateTime::ParseRoundTrip("0000-01-01T00:00:00+00:00"), DateTime::MinUtcTicks()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Value.UtcTicks(), c.Ticks) << c.Name;
        const std::string text = c.Value.ToRoundTrip();
        EXPECT_EQ(DateTime::ParseRoundTrip(text), c.Value) << c.Name << ": " << text;
    }
    // Ordinary steps stay exact to the tick.
    EXPECT_EQ(now.AddSeconds(1e-7).UtcTicks(), now.UtcTicks() + 1);
    EXPECT_EQ(now.AddDays(36524).LocalDate(), (CivilDate{2126, 6, 1}));  // 24 leap days in the century
}

}  // namespace
