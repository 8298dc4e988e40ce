#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time of day: ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian
// calendar), signed 64-bit, from MinValue (0) to MaxValue (9999-12-31 23:59:59.9999999), with a
// Kind saying whether it is local wall time, UTC, or unspecified.
//  - Comparison and subtraction look at the ticks only, whatever the kinds.
//  - Arithmetic that would leave the range clamps to MinValue/MaxValue.
//  - Invalid calendar parts (month 13, 30 February) give MinValue; TryCreate reports them.
//  - Local time is the C library's time zone (TZ), with daylight saving.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    constexpr DateTime() = default;  // MinValue, unspecified
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // Sunday 0 .. Saturday 6
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    // Fractions are kept to the tick.
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    // Calendar months; the day is cut to the new month's length (31 Jan + 1 month = 28/29 Feb).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    // Down to the last whole quarter hour (10:44:59 -> 10:30:00).
    DateTime TruncateToQuarterHour() const { return TruncateTo(TimeSpan(0, 15, 0)); }
    DateTime TruncateTo(TimeSpan unit) const;

    // Conversions through the C library's time zone. A UTC value stays as it is in
    // ToUniversalTime and a local one in ToLocalTime; an unspecified value is taken as local by
    // ToUniversalTime and as UTC by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Whole seconds since 1970-01-01 of these ticks (no zone conversion), and back.
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    // en-US custom pattern: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss,
    // f..fffffff, t tt, '/' and ':' as themselves, '...' or "..." literal, \x escapes x,
    // %c a one-letter custom pattern; other characters are copied. A one-letter pattern is a
    // standard one: d "M/d/yyyy", D "dddd, MMMM d, yyyy", t "h:mm tt", T "h:mm:ss tt",
    // M/m "MMMM d", y/Y "MMMM yyyy", s "yyyy-MM-ddTHH:mm:ss", u "yyyy-MM-dd HH:mm:ssZ",
    // g "M/d/yyyy h:mm tt", G and "" "M/d/yyyy h:mm:ss tt".
    std::string Format(std::string_view pattern) const;
    static std::string_view DayName(int dayOfWeek);         // "Sunday" (0) .. "Saturday"
    static std::string_view AbbreviatedDayName(int dayOfWeek);
    static std::string_view MonthName(int month);           // "January" (1) .. "December"
    static std::string_view AbbreviatedMonthName(int month);

    // Culture-free text for stored stamps: "2020-10-11T13:05:09Z", always UTC (a local value is
    // converted first; an unspecified one is written as it stands).
    std::string ToIso8601() const;
    // Reads "YYYY-MM-DD", optionally followed by 'T' or ' ' and "HH:MM[:SS[.fraction]]", then
    // optionally 'Z' or an offset "+HH:MM" / "-HHMM". Without a zone the text is taken as UTC.
    // The result is UTC; anything else (extra text, impossible dates) gives none.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    // The HTTP "date" header in exactly the form "ddd, dd MMM yyyy HH:mm:ss 'GMT'"
    // ("Sun, 11 Oct 2020 08:49:37 GMT"), as UTC. The weekday must match the date. Anything
    // else gives none.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);
    // The same form written out.
    std::string ToHttpDate() const;

    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(_ticks - o._ticks); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
    DateTime& operator-=(TimeSpan s) { return *this = Add(-s); }

private:
    struct Parts {
        int year, month, day;
    };
    Parts DateParts() const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
