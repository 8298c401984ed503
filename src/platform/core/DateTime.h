#pragma once
// A local date-time: an instant plus the local zone's offset at that instant. Arithmetic is on
// the instant; the offset is looked up again from the local zone (the TZ setting) after every
// change, so a time moved across a daylight-saving change shows the right offset.
//
// The stored text form is the round-trip pattern with seven fractional digits and the offset:
// 2026-12-23T05:53:52.1234567+01:00. Parse also accepts "Z" and text without an offset (taken as
// local time); anything else is reported as no value, never a crash.
//
// Instants run from 0001-01-02 to 9999-12-30 (UTC); anything made or moved beyond is held at the
// nearer end, so every local reading in any real zone has a four-digit year and the text form
// always reads back (a clock moved by 1e308 days stops at the end instead of wrapping round).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hideout {

struct CivilDate {
    int Year = 1970, Month = 1, Day = 1;
    bool operator==(const CivilDate&) const = default;
    auto operator<=>(const CivilDate&) const = default;
    // Days since 1970-01-01.
    int64_t DayNumber() const;
    static CivilDate FromDayNumber(int64_t days);
    // The date `days` later (negative: earlier).
    CivilDate AddDays(int64_t days) const { return FromDayNumber(DayNumber() + days); }
};

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;  // 100 ns ticks

    DateTime() = default;
    // The range of instants, in 100 ns ticks since the Unix epoch (UTC).
    static int64_t MinUtcTicks();
    static int64_t MaxUtcTicks();
    // From 100 ns ticks since the Unix epoch (UTC), in the local zone; held within the range.
    static DateTime FromUtcTicks(int64_t utcTicks);
    static DateTime FromUnixSeconds(double seconds);
    // Local wall-clock fields (as the local zone reads them); fraction in ticks.
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int64_t fractionTicks = 0);
    // The system's current time.
    static DateTime SystemNow();

    int64_t UtcTicks() const { return utcTicks; }
    int OffsetSeconds() const { return offsetSeconds; }
    double UnixSeconds() const { return static_cast<double>(utcTicks) / TicksPerSecond; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    CivilDate LocalDate() const;
    // Local midnight of the same local date.
    DateTime Date() const;

    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Elapsed seconds from `earlier` to this instant (negative if this is earlier).
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(utcTicks - earlier.utcTicks) / TicksPerSecond;
    }
    // Whole local calendar dates from `earlier` to this (today vs yesterday = 1, whatever the
    // length of the days in between).
    int64_t CalendarDaysSince(const DateTime& earlier) const {
        return LocalDate().DayNumber() - earlier.LocalDate().DayNumber();
    }

    std::string ToRoundTrip() const;
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    auto operator<=>(const DateTime& o) const { return utcTicks <=> o.utcTicks; }
    bool operator==(const DateTime& o) const { return utcTicks == o.utcTicks; }

private:
    int64_t LocalTicks() const { return utcTicks + static_cast<int64_t>(offsetSeconds) * TicksPerSecond; }
    int64_t utcTicks = 0;
    int offsetSeconds = 0;
};

// The local zone's offset from UTC at a UTC instant, in seconds. The zone (TZ, else
// /etc/localtime) is read on first use; a TZ changed later counts after a call to tzset().
int LocalOffsetSeconds(int64_t unixSeconds);

}  // namespace hideout
