#include "platform/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <sstream>
#include <string>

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

using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Ticks as a whole number within the range, whatever the double holds (NaN counts as 0): a cast of
// a value past the 64-bit range would be undefined.
int64_t ClampedTicks(double ticks) {
    if (std::isnan(ticks)) return 0;
    const double lo = static_cast<double>(DateTime::MinUtcTicks()), hi = static_cast<double>(DateTime::MaxUtcTicks());
    return static_cast<int64_t>(std::llround(std::clamp(ticks, lo, hi)));
}

// The instant that the local zone reads as `localTicks` (ticks since 1970-01-01 00:00 local); two
// passes find the offset in force then (outside a daylight-saving gap).
DateTime FromLocalTicks(int64_t localTicks) {
    const int64_t localSeconds = FloorDiv(localTicks, DateTime::TicksPerSecond);
    int offset = LocalOffsetSeconds(localSeconds);
    offset = LocalOffsetSeconds(localSeconds - offset);
    return DateTime::FromUtcTicks(localTicks - offset * DateTime::TicksPerSecond);
}

// "+hh:mm" / "-hh:mm" within -14:00..+14:00 (real offsets; +14:30 is as wrong as +15:00), in seconds.
std::optional<int> ParseOffset(std::string_view z) {
    if (z.size() != 6 || (z[0] != '+' && z[0] != '-') || !IsDigit(z[1]) || !IsDigit(z[2]) || z[3] != ':' ||
        !IsDigit(z[4]) || !IsDigit(z[5]))
        return std::nullopt;
    const int hours = (z[1] - '0') * 10 + (z[2] - '0');
    const int minutes = (z[4] - '0') * 10 + (z[5] - '0');
    if (minutes > 59 || hours * 60 + minutes > 14 * 60) return std::nullopt;
    return (z[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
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
    // The zone is read once for the process (glibc's localtime_r does not look again; a changed TZ
    // takes effect after an explicit tzset()). Calling tzset() on every read made it check
    // /etc/localtime hundreds of times a second.
    static const bool zoneRead = [] {
        tzset();
        return true;
    }();
    (void)zoneRead;
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}

int64_t DateTime::MinUtcTicks() { return CivilDate{1, 1, 2}.DayNumber() * kTicksPerDay; }

int64_t DateTime::MaxUtcTicks() { return CivilDate{9999, 12, 30}.DayNumber() * kTicksPerDay; }

DateTime DateTime::FromUtcTicks(int64_t ticks) {
    DateTime d;
    d.utcTicks = std::clamp(ticks, MinUtcTicks(), MaxUtcTicks());
    d.offsetSeconds = LocalOffsetSeconds(FloorDiv(ticks, TicksPerSecond));
    return d;
}

DateTime DateTime::FromUnixSeconds(double seconds) { return FromUtcTicks(ClampedTicks(seconds * TicksPerSecond)); }

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
    const int64_t localSeconds = CivilDate{year, month, day}.DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
    return FromLocalTicks(localSeconds * TicksPerSecond + fraction);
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
    // In whole ticks, so small steps stay exact; a step wider than the whole range saturates.
    const int64_t span = MaxUtcTicks() - MinUtcTicks();
    const double step = s * TicksPerSecond;
    if (std::isnan(step)) return *this;
    if (std::fabs(step) > static_cast<double>(span)) return FromUtcTicks(step > 0 ? MaxUtcTicks() : MinUtcTicks());
    return FromUtcTicks(utcTicks + static_cast<int64_t>(std::llround(step)));
}

std::string DateTime::ToRoundTrip() const {
    // The local reading with all seven tick digits, then the offset as +hh:mm.
    const date::local_time<Ticks> local{Ticks{LocalTicks()}};
    const std::chrono::seconds offset{offsetSeconds};
    std::ostringstream out;
    date::to_stream(out, "%FT%T%Ez", local, nullptr, &offset);
    return out.str();
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view s) {
    // The layout is checked character by character first: the date library alone would also take
    // "2026-1-01", a dot without digits or an offset without minutes. It then reads the fields and
    // refuses impossible ones (month 13, 30 February, hour 24, second 60).
    constexpr std::string_view layout = "dddd-dd-ddTdd:dd:dd";
    if (s.size() < layout.size()) return std::nullopt;
    for (size_t i = 0; i < layout.size(); ++i)
        if (layout[i] == 'd' ? !IsDigit(s[i]) : s[i] != layout[i]) return std::nullopt;
    size_t end = layout.size();
    if (end < s.size() && s[end] == '.') {
        size_t digits = 0;
        while (end + 1 + digits < s.size() && IsDigit(s[end + 1 + digits])) ++digits;
        if (digits == 0 || digits > 7) return std::nullopt;
        end += 1 + digits;
    }
    const std::string_view zone = s.substr(end);
    std::optional<int> offset;  // none: local time
    if (zone == "Z") {
        offset = 0;
    } else if (!zone.empty()) {
        offset = ParseOffset(zone);
        if (!offset) return std::nullopt;
    }

    std::istringstream in{std::string(s.substr(0, end))};
    date::local_time<Ticks> local;
    in >> date::parse("%FT%T", local);
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    const int64_t localTicks = local.time_since_epoch().count();
    if (!offset) return FromLocalTicks(localTicks);
    return FromUtcTicks(localTicks - static_cast<int64_t>(*offset) * TicksPerSecond);
}

}  // namespace hideout
