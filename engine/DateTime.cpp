/*
 * Implements calendar dates as a count of 100 ns ticks since 0001-01-01, together with a kind that
 * says how the count is to be read. Calendar parts are worked out from the ticks at each request,
 * and TryCreate goes the other way, from checked parts to ticks. Conversions between UTC and local
 * time go through Unix seconds and the C library's zone rules. Formatting walks a pattern, while
 * the two parsers step through text with a small cursor and end in TryCreate, so impossible dates
 * are refused in one place.
 */
#include "engine/DateTime.h"

#include <cctype>
#include <ctime>

namespace engine {

namespace {

// Entry m - 1 is the number of days before month m, and entry 12 is the length of the year.
// Neighbouring entries differ by the length of one month.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// The cycle lengths include their leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;

constexpr std::string_view kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
constexpr std::string_view kDayAbbrev[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kMonthNames[12] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};
constexpr std::string_view kMonthAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int64_t ClampTicks(int64_t t) {
    if (t < 0) return 0;
    if (t > DateTime::MaxTicks) return DateTime::MaxTicks;
    return t;
}

// Days from 0001-01-01 to the given valid date.
int64_t DaysFromCivil(int y, int m, int d) {
    const int* table = DateTime::IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    // Whole years before this one, with their leap days. For 2020-10-11, 2019 years give 736935 +
    // 504 - 20 + 5 days; October adds 274 and the day adds 10, for 737708 in all.
    int64_t py = y - 1;
    return py * 365 + py / 4 - py / 100 + py / 400 + table[m - 1] + d - 1;
}

// The month is tested before DaysInMonth is asked for its length. A leap second, 60, is refused.
bool ValidParts(int y, int mo, int d, int h, int mi, int s, int ms) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, mo) &&
           h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
}

// Rounds towards minus infinity where plain division rounds towards zero: -1 by 10 gives -1, not
// 0. The divisor must be positive.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

void Pad(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

}  // namespace

// Clamping here keeps every value built from ticks between 0 and MaxTicks, so the calendar code
// never meets a negative count.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ClampTicks(ticks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
    if (auto d = TryCreate(year, month, day, hour, minute, second, 0, kind)) _ticks = d->_ticks;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidParts(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                    millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

DateTime::Parts DateTime::DateParts() const {
    // Peels off 400, 100, 4 and 1 year cycles in turn. Day 737708 gives 5 cycles of 400 with 7223
    // left, none of 100, 4 of 4 with 1379 left, and 3 single years with 284 left: 2000 + 16 + 3 +
    // 1 = 2020.
    int64_t n = _ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // The last day of the cycle is number 146096, and 146096 / 36524 is exactly 4, although the
    // cycle has only centuries 0 to 3.
    int64_t y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap cycle
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // Day 284 of a leap year passes 274 but not 305, so the month is 10 and the day is 284 - 274 +
    // 1 = 11.
    int month = 1;
    while (month < 12 && n >= table[month]) ++month;
    return {year, month, static_cast<int>(n - table[month - 1] + 1)};
}

int DateTime::Year() const { return DateParts().year; }
int DateTime::Month() const { return DateParts().month; }
int DateTime::Day() const { return DateParts().day; }
int DateTime::DayOfYear() const {
    Parts p = DateParts();
    const int* table = IsLeapYear(p.year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[p.month - 1] + p.day;
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
int DateTime::Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
int DateTime::Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
int DateTime::Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
int DateTime::Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    return DateTime(ClampTicks(TimeSpan::SatAdd(_ticks, ticks)), _kind);
}

DateTime DateTime::AddMonths(int months) const {
    Parts p = DateParts();
    // Counts months from a notional year 0, so January of year 1 is 12 and December 9999 is the
    // upper limit tested below. Results beyond either end stop at the first or last tick.
    int64_t index = static_cast<int64_t>(p.year) * 12 + (p.month - 1) + months;
    if (index < 12) return DateTime(0, _kind);
    if (index > 9999LL * 12 + 11) return DateTime(MaxTicks, _kind);
    int year = static_cast<int>(index / 12);
    int month = static_cast<int>(index % 12) + 1;
    // The day is cut to the length of the new month: 31 January 2021 plus one month is 28
    // February. Adding a month and taking it away again may therefore not return the same day.
    int day = std::min(p.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + _ticks % TimeSpan::TicksPerDay, _kind);
}

// Multiples of the unit are counted from 0001-01-01, not from the start of the day or year. A unit
// of seven days cuts back to a Monday, because that first day was one. A zero or negative unit
// changes nothing.
DateTime DateTime::TruncateTo(TimeSpan unit) const {
    if (unit.Ticks() <= 0) return *this;
    return DateTime(_ticks - _ticks % unit.Ticks(), _kind);
}

// Rounds down, so half a second before 1970 is second -1. ToLocalTime relies on this to get a
// remainder that is never negative.
int64_t DateTime::ToUnixSeconds() const { return FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerSecond); }

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    // Both limits are tested before the multiplication below, which could otherwise overflow
    // before the constructor clamps.
    if (seconds > (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond) return DateTime(MaxTicks, kind);
    if (seconds < -UnixEpochTicks / TimeSpan::TicksPerSecond) return DateTime(0, kind);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, kind);
}

DateTime DateTime::ToLocalTime() const {
    // A value that is not marked Local is read as UTC.
    if (_kind == DateTimeKind::Local) return *this;
    int64_t secs = ToUnixSeconds();
    // The C library works in whole seconds, so the fraction is set aside here and added back at
    // the end. Half a second before 1970 splits into second -1 and 5,000,000 ticks.
    int64_t rest = (_ticks - UnixEpochTicks) - secs * TimeSpan::TicksPerSecond;
    time_t t = static_cast<time_t>(secs);
    std::tm tm{};
    // If the library cannot convert the time, the ticks stay as they are and only the kind
    // changes.
    if (!localtime_r(&t, &tm)) return DateTime(_ticks, DateTimeKind::Local);
    // A second of 60 is lowered to 59, since TryCreate would refuse it.
    auto local = TryCreate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                           tm.tm_sec >= 60 ? 59 : tm.tm_sec, 0, DateTimeKind::Local);
    if (!local) return DateTime(_ticks, DateTimeKind::Local);
    return local->AddTicks(rest);
}

DateTime DateTime::ToUniversalTime() const {
    // A value that is not marked Utc is read as local time in the machine's zone.
    if (_kind == DateTimeKind::Utc) return *this;
    Parts p = DateParts();
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = Hour();
    tm.tm_min = Minute();
    tm.tm_sec = Second();
    tm.tm_isdst = -1;  // let the zone rules decide whether daylight saving applies
    time_t t = mktime(&tm);
    // mktime returns -1 on failure, but also for the true second before 1970 in UTC. The local
    // date of that second is in 1969 or 1970 depending on the zone, so in those years -1 is
    // accepted as a time.
    if (t == static_cast<time_t>(-1) && !(p.year == 1969 || p.year == 1970)) {
        return DateTime(_ticks, DateTimeKind::Utc);
    }
    // The tm fields hold no fraction, so it is taken from the ticks and added back.
    int64_t rest = _ticks % TimeSpan::TicksPerSecond;
    return FromUnixSeconds(static_cast<int64_t>(t), DateTimeKind::Utc).AddTicks(rest);
}

std::string_view DateTime::DayName(int d) { return d >= 0 && d < 7 ? kDayNames[d] : std::string_view(); }
std::string_view DateTime::AbbreviatedDayName(int d) { return d >= 0 && d < 7 ? kDayAbbrev[d] : std::string_view(); }
std::string_view DateTime::MonthName(int m) { return m >= 1 && m <= 12 ? kMonthNames[m - 1] : std::string_view(); }
std::string_view DateTime::AbbreviatedMonthName(int m) {
    return m >= 1 && m <= 12 ? kMonthAbbrev[m - 1] : std::string_view();
}

std::string DateTime::Format(std::string_view pattern) const {
    // A single letter, or an empty pattern read as 'G', names a standard format. Each calls Format
    // again with a longer pattern, so the recursion goes one level deep.
    if (pattern.size() <= 1) {
        switch (pattern.empty() ? 'G' : pattern[0]) {
            case 'd': return Format("M/d/yyyy");
            case 'D': return Format("dddd, MMMM d, yyyy");
            case 't': return Format("h:mm tt");
            case 'T': return Format("h:mm:ss tt");
            case 'M': case 'm': return Format("MMMM d");
            case 'y': case 'Y': return Format("MMMM yyyy");
            case 's': return Format("yyyy-MM-dd'T'HH:mm:ss");
            case 'u': return Format("yyyy-MM-dd HH:mm:ss'Z'");
            case 'g': return Format("M/d/yyyy h:mm tt");
            case 'G': return Format("M/d/yyyy h:mm:ss tt");
            default: break;  // any other single character is copied as it stands
        }
    }
    const Parts p = DateParts();
    std::string out;
    const size_t n = pattern.size();
    size_t i = 0;
    while (i < n) {
        char c = pattern[i];
        // The number of pattern characters this step uses up. It must end at 1 or more, because
        // the loop moves on by it.
        size_t run = 1;
        auto countRun = [&] {
            while (i + run < n && pattern[i + run] == c) ++run;
        };
        switch (c) {
            case 'd':
                countRun();
                if (run == 1) Pad(out, p.day, 1);
                else if (run == 2) Pad(out, p.day, 2);
                else if (run == 3) out += kDayAbbrev[DayOfWeek()];
                else out += kDayNames[DayOfWeek()];
                break;
            case 'M':
                countRun();
                if (run <= 2) Pad(out, p.month, static_cast<int>(run));
                else if (run == 3) out += kMonthAbbrev[p.month - 1];
                else out += kMonthNames[p.month - 1];
                break;
            case 'y':
                countRun();
                // The width is a minimum, not a limit. For 2005, "y" gives 5, "yy" gives 05,
                // "yyyy" gives 2005 and "yyyyy" gives 02005.
                if (run <= 2) Pad(out, p.year % 100, static_cast<int>(run));
                else Pad(out, p.year, static_cast<int>(run));
                break;
            case 'h': {
                countRun();
                // Hours 0 and 12 both leave 0 and are shown as 12, while 13 is shown as 1.
                int h12 = Hour() % 12;
                Pad(out, h12 == 0 ? 12 : h12, run >= 2 ? 2 : 1);
                break;
            }
            case 'H': countRun(); Pad(out, Hour(), run >= 2 ? 2 : 1); break;
            case 'm': countRun(); Pad(out, Minute(), run >= 2 ? 2 : 1); break;
            case 's': countRun(); Pad(out, Second(), run >= 2 ? 2 : 1); break;
            case 'f': {
                countRun();
                size_t digits = run > 7 ? 7 : run;
                int64_t frac = _ticks % TimeSpan::TicksPerSecond;  // 7 digits
                // Digits are dropped, not rounded: 1234567 with "fff" becomes 123. Pad then
                // restores leading zeros, so 0.05 seconds gives 050.
                for (size_t k = digits; k < 7; ++k) frac /= 10;
                Pad(out, frac, static_cast<int>(digits));
                break;
            }
            case 't':
                countRun();
                out += Hour() < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
                break;
            case '\'':
            case '"': {
                size_t close = pattern.find(c, i + 1);
                // Without a closing quote, the rest of the pattern is taken as literal text.
                if (close == std::string_view::npos) close = n;
                out.append(pattern.substr(i + 1, close - i - 1));
                // Covers the text and its quotes: 'T' uses 3 characters.
                run = close - i + (close < n ? 1 : 0);
                break;
            }
            case '\\':
                // The next character is copied as it stands. A backslash at the very end writes
                // nothing.
                if (i + 1 < n) {
                    out += pattern[i + 1];
                    run = 2;
                }
                break;
            case '%':
                break;  // marks a one-letter custom pattern: the letter follows as usual
            default:
                out += c;  // '/', ':' and every other character stand for themselves in en-US
                break;
        }
        i += run;
    }
    return out;
}

std::string DateTime::ToIso8601() const {
    // Only Local values are shifted; others are written with the Z as they are. The pattern has no
    // fraction, so parts of a second are lost.
    DateTime u = _kind == DateTimeKind::Local ? ToUniversalTime() : *this;
    return u.Format("yyyy-MM-dd'T'HH:mm:ss'Z'");
}

namespace {

// A reading position in a text. Digits and Char move it only when they succeed, so a failed Char
// can be followed by a try at another character. After a failed Digits the value may be partly
// filled and must not be used.
struct Cursor {
    std::string_view s;
    size_t pos = 0;
    bool Digits(size_t count, int& value) {
        if (pos + count > s.size()) return false;
        value = 0;
        for (size_t k = 0; k < count; ++k) {
            char c = s[pos + k];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        pos += count;
        return true;
    }
    bool Char(char c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool Done() const { return pos == s.size(); }
    // The zero returned at the end is neither a digit nor a sign, so the loops and tests that peek
    // stop there.
    char Peek() const { return pos < s.size() ? s[pos] : '\0'; }
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The date is required; the time, its seconds, their fraction and the zone may each be left out.
// Text without a zone is read as UTC, and the result is in UTC in every case.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Cursor c{text};
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!c.Digits(4, y) || !c.Char('-') || !c.Digits(2, mo) || !c.Char('-') || !c.Digits(2, d)) return std::nullopt;
    int64_t fraction = 0;
    if (c.Char('T') || c.Char(' ')) {
        if (!c.Digits(2, h) || !c.Char(':') || !c.Digits(2, mi)) return std::nullopt;
        if (c.Char(':')) {
            if (!c.Digits(2, s)) return std::nullopt;
            if (c.Char('.') || c.Char(',')) {
                int digits = 0;
                while (c.Peek() >= '0' && c.Peek() <= '9') {
                    // Ticks have seven decimal places, so later digits are read but ignored.
                    if (digits < 7) fraction = fraction * 10 + (c.Peek() - '0');
                    ++digits;
                    ++c.pos;
                }
                if (digits == 0) return std::nullopt;
                // Scales short fractions up to ticks: ".25" gives 25, then five more zeros make
                // 2,500,000.
                for (int k = digits; k < 7; ++k) fraction *= 10;
            }
        }
    }
    int64_t offsetMinutes = 0;
    if (c.Char('Z') || c.Char('z')) {
    } else if (c.Peek() == '+' || c.Peek() == '-') {
        int sign = c.Peek() == '-' ? -1 : 1;
        ++c.pos;
        int oh, om;
        if (!c.Digits(2, oh)) return std::nullopt;
        // The colon is optional, so "+0200" and "+02:00" mean the same.
        c.Char(':');
        if (!c.Digits(2, om) || oh > 23 || om > 59) return std::nullopt;
        // The sign covers hours and minutes together: "-03:30" is -210.
        offsetMinutes = sign * (oh * 60 + om);
    }
    if (!c.Done()) return std::nullopt;
    auto local = TryCreate(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
    if (!local) return std::nullopt;
    // The offset is how far local time is ahead of UTC, so it is subtracted: 10:00+02:00 is 08:00
    // UTC.
    int64_t ticks = local->Ticks() + fraction - offsetMinutes * TimeSpan::TicksPerMinute;
    // Tested here because the constructor would clamp the value without reporting it.
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    // "Sun, 11 Oct 2020 08:49:37 GMT": 29 characters, fixed positions.
    if (text.size() != 29) return std::nullopt;
    int weekday = -1;
    for (int k = 0; k < 7; ++k)
        if (SameLetters(text.substr(0, 3), kDayAbbrev[k])) weekday = k;
    int month = 0;
    for (int k = 0; k < 12; ++k)
        if (SameLetters(text.substr(8, 3), kMonthAbbrev[k])) month = k + 1;
    if (weekday < 0 || month == 0) return std::nullopt;
    // With the separators checked at their fixed places, the cursor can jump straight to each
    // number below.
    if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' ||
        text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    Cursor c{text};
    int d, y, h, mi, s;
    c.pos = 5;
    if (!c.Digits(2, d)) return std::nullopt;
    c.pos = 12;
    if (!c.Digits(4, y)) return std::nullopt;
    c.pos = 17;
    if (!c.Digits(2, h)) return std::nullopt;
    c.pos = 20;
    if (!c.Digits(2, mi)) return std::nullopt;
    c.pos = 23;
    if (!c.Digits(2, s)) return std::nullopt;
    auto result = TryCreate(y, month, d, h, mi, s, 0, DateTimeKind::Utc);
    // The weekday must agree with the date: 11 October 2020 was a Sunday, so the same date with
    // "Mon" is refused.
    if (!result || result->DayOfWeek() != weekday) return std::nullopt;
    return result;
}

// GMT is quoted because a bare M would be replaced by the month. The value is written without
// conversion, so it must already be in UTC.
std::string DateTime::ToHttpDate() const { return Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'"); }

}  // namespace engine
