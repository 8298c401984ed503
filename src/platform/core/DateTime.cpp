#include "platform/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <date/date.h>

namespace hideout {

namespace {
constexpr int64_t kTicksPerDay = 86400 * DateTime::TicksPerSecond;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

CivilDate DaysToCivil(int64_t days) {
    const date::year_month_day ymd{date::sys_days{date::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool ValidDate(int y, int m, int d) {
    const date::year_month_day ymd{date::year{y}, date::month{static_cast<unsigned>(m)},
                                   date::day{static_cast<unsigned>(d)}};
    return ymd.ok();
}

// Reads exactly `n` digits.
bool Digits(std::string_view s, size_t& pos, int n, int& out) {
    if (pos + static_cast<size_t>(n) > s.size()) return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char c = s[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += static_cast<size_t>(n);
    out = v;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}
}  // namespace

CivilDate CivilDate::FromDayNumber(int64_t days) { return DaysToCivil(days); }

int64_t CivilDate::DayNumber() const {
    return date::sys_days{date::year{Year} / date::month{static_cast<unsigned>(Month)} /
                          date::day{static_cast<unsigned>(Day)}}
        .time_since_epoch()
        .count();
}

int LocalOffsetSeconds(int64_t unixSeconds) {
    tzset();
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}

DateTime DateTime::FromUtcTicks(int64_t ticks) {
    DateTime d;
    d.utcTicks = ticks;
    d.offsetSeconds = LocalOffsetSeconds(FloorDiv(ticks, TicksPerSecond));
    return d;
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return FromUtcTicks(static_cast<int64_t>(std::llround(seconds * TicksPerSecond)));
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
    const int64_t localSeconds = CivilDate{year, month, day}.DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
    // Two passes find the offset in force at that local time (outside a daylight-saving gap).
    int offset = LocalOffsetSeconds(localSeconds);
    offset = LocalOffsetSeconds(localSeconds - offset);
    return FromUtcTicks((localSeconds - offset) * TicksPerSecond + fraction);
}

DateTime DateTime::SystemNow() {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return FromUtcTicks(ns / 100);
}

CivilDate DateTime::LocalDate() const { return DaysToCivil(FloorDiv(LocalTicks(), kTicksPerDay)); }
int DateTime::Year() const { return LocalDate().Year; }
int DateTime::Month() const { return LocalDate().Month; }
int DateTime::Day() const { return LocalDate().Day; }

int DateTime::Hour() const {
    const int64_t inDay = LocalTicks() - FloorDiv(LocalTicks(), kTicksPerDay) * kTicksPerDay;
    return static_cast<int>(inDay / (3600 * TicksPerSecond));
}

int DateTime::Minute() const {
    const int64_t inDay = LocalTicks() - FloorDiv(LocalTicks(), kTicksPerDay) * kTicksPerDay;
    return static_cast<int>((inDay / (60 * TicksPerSecond)) % 60);
}

int DateTime::Second() const {
    const int64_t inDay = LocalTicks() - FloorDiv(LocalTicks(), kTicksPerDay) * kTicksPerDay;
    return static_cast<int>((inDay / TicksPerSecond) % 60);
}

int DateTime::DayOfWeek() const {
    const int64_t days = FloorDiv(LocalTicks(), kTicksPerDay);
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

DateTime DateTime::Date() const {
    const CivilDate d = LocalDate();
    return FromLocal(d.Year, d.Month, d.Day);
}

DateTime DateTime::AddSeconds(double s) const {
    return FromUtcTicks(utcTicks + static_cast<int64_t>(std::llround(s * TicksPerSecond)));
}

std::string DateTime::ToRoundTrip() const {
    const int64_t local = LocalTicks();
    const int64_t dayNo = FloorDiv(local, kTicksPerDay);
    const CivilDate d = DaysToCivil(dayNo);
    const int64_t inDay = local - dayNo * kTicksPerDay;
    const int64_t secs = inDay / TicksPerSecond;
    const int64_t frac = inDay % TicksPerSecond;
    const int off = offsetSeconds;
    const int offAbs = off < 0 ? -off : off;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", d.Year, d.Month, d.Day,
                  static_cast<int>(secs / 3600), static_cast<int>((secs / 60) % 60), static_cast<int>(secs % 60),
                  static_cast<long long>(frac), off < 0 ? '-' : '+', offAbs / 3600, (offAbs / 60) % 60);
    return buf;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view s) {
    size_t pos = 0;
    int y, mo, d, h, mi, se;
    if (!Digits(s, pos, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
        !Digits(s, pos, 2, d) || !Expect(s, pos, 'T') || !Digits(s, pos, 2, h) || !Expect(s, pos, ':') ||
        !Digits(s, pos, 2, mi) || !Expect(s, pos, ':') || !Digits(s, pos, 2, se))
        return std::nullopt;
    if (mo < 1 || mo > 12 || !ValidDate(y, mo, d) || h > 23 || mi > 59 || se > 59) return std::nullopt;
    int64_t frac = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int n = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && n < 7) {
            frac = frac * 10 + (s[pos] - '0');
            ++pos;
            ++n;
        }
        if (n == 0) return std::nullopt;
        for (; n < 7; ++n) frac *= 10;
    }
    const int64_t localSeconds = CivilDate{y, mo, d}.DayNumber() * 86400 + h * 3600 + mi * 60 + se;
    if (pos == s.size()) return FromLocal(y, mo, d, h, mi, se, frac);
    int offset = 0;
    if (s[pos] == 'Z') {
        ++pos;
    } else if (s[pos] == '+' || s[pos] == '-') {
        const int sign = s[pos] == '-' ? -1 : 1;
        ++pos;
        int oh, om;
        // Real offsets lie within -14:00..+14:00; +14:30 is as wrong as +15:00.
        if (!Digits(s, pos, 2, oh) || !Expect(s, pos, ':') || !Digits(s, pos, 2, om) || om > 59 ||
            oh * 60 + om > 14 * 60)
            return std::nullopt;
        offset = sign * (oh * 3600 + om * 60);
    } else {
        return std::nullopt;
    }
    if (pos != s.size()) return std::nullopt;
    return FromUtcTicks((localSeconds - offset) * TicksPerSecond + frac);
}

}  // namespace hideout
