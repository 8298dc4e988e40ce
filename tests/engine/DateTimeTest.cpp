/*
 * Pins down the calendar arithmetic, text formats and zone conversion of DateTime, a tick count
 * that also carries a kind. Most expectations compare ticks, since equality ignores the kind;
 * where the kind matters it is checked separately. Bad input ends in one of two ways: the
 * TryCreate and Parse functions return an empty optional, while the constructor and the arithmetic
 * fall back to a limit of the range. The zone tests change the TZ variable of the process and put
 * it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

TEST(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // That is 737,708 whole days since 1 January of year 1, times 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime(2020, 10, 11).Ticks(), 637379712000000000LL);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Second(), 59);
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime().Year(), 1);
}

// Every day of the whole range: parts read back the way they were built, the weekday advances by
// one each day, and the day of the year restarts at each new year.
TEST(DateTimeTest, EveryDayRoundTripsThroughItsParts) {
    // Integer division drops the time of day of the last tick, leaving the index of 31 December
    // 9999, so the loop must include it.
    const int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    int previousWeekday = DateTime::MinValue().DayOfWeek();
    EXPECT_EQ(previousWeekday, 1);  // 1 January of year 1 was a Monday
    for (int64_t day = 0; day <= lastDay; ++day) {
        DateTime d(day * TimeSpan::TicksPerDay);
        int y = d.Year(), m = d.Month(), dd = d.Day();
        auto rebuilt = DateTime::TryCreate(y, m, dd);
        ASSERT_TRUE(rebuilt.has_value()) << day;
        // ASSERT stops at the first bad day; with EXPECT one calendar error could print millions
        // of failures.
        ASSERT_EQ(rebuilt->Ticks(), d.Ticks()) << y << "-" << m << "-" << dd;
        if (day > 0) {
            ASSERT_EQ(d.DayOfWeek(), (previousWeekday + 1) % 7) << day;
            // The two conditions must agree both ways: day 1 of the year falls on 1 January and on
            // no other date.
            ASSERT_EQ(d.DayOfYear() == 1, m == 1 && dd == 1) << day;
        }
        previousWeekday = d.DayOfWeek();
    }
}

TEST(DateTimeTest, CalendarFacts) {
    DateTime gameDayZero(2020, 10, 11);
    EXPECT_EQ(gameDayZero.DayOfWeek(), 0);  // a Sunday
    EXPECT_EQ(gameDayZero.AddDays(7).DayOfWeek(), 0);
    EXPECT_EQ(gameDayZero.AddDays(3).DayOfWeek(), 3);  // Wednesday
    // In a leap year the first nine months hold 274 days, and 274 + 11 = 285.
    EXPECT_EQ(gameDayZero.DayOfYear(), 285);
    EXPECT_EQ(DateTime(2020, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2021, 12, 31).DayOfYear(), 365);
    // A 400-year cycle has 146,097 days, one more than four centuries of 36,524. Dividing its last
    // day index, 146,096, by 36,524 gives 4, which would be a fifth century, so this date catches
    // a split that does not limit the quotient to 3.
    EXPECT_EQ(DateTime(2000, 12, 31).Year(), 2000);  // last day of a 400-year cycle
    EXPECT_EQ(DateTime(2000, 12, 31).Day(), 31);

    struct Case { int y, m, days; };
    // 1900 and 2100 divide by 100 but not by 400, so they are common years, while 2000 is a leap
    // year. A month outside 1 to 12 gives 0 days.
    for (Case c : {Case{2024, 2, 29}, Case{2023, 2, 28}, Case{1900, 2, 28}, Case{2000, 2, 29},
                   Case{2100, 2, 28}, Case{2021, 4, 30}, Case{2021, 12, 31}, Case{2021, 0, 0},
                   Case{2021, 13, 0}}) {
        EXPECT_EQ(DateTime::DaysInMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
    }
}

TEST(DateTimeTest, InvalidPartsAreRefused) {
    struct Case { int y, mo, d, h, mi, s; };
    // Each case puts a single part out of range. TryCreate reports this as an empty optional, but
    // the constructor gives MinValue, which a caller cannot tell from a real 1 January of year 1.
    for (Case c : {Case{2021, 2, 29, 0, 0, 0}, Case{2020, 13, 1, 0, 0, 0}, Case{2020, 0, 1, 0, 0, 0},
                   Case{0, 1, 1, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0}, Case{2020, 1, 1, 24, 0, 0},
                   Case{2020, 1, 1, 0, 60, 0}, Case{2020, 1, 1, 0, 0, -1}}) {
        EXPECT_FALSE(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s).has_value());
        EXPECT_EQ(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), DateTime::MinValue());
    }
}

TEST(DateTimeTest, ArithmeticAndClamping) {
    DateTime t(2020, 10, 11, 23, 50, 0, DateTimeKind::Local);
    EXPECT_EQ(t.AddMinutes(15), DateTime(2020, 10, 12, 0, 5, 0));
    EXPECT_EQ(t.AddHours(24), DateTime(2020, 10, 12, 23, 50, 0));
    // 29 February 2020 is already past, so 365 days lead to 11 October 2021 and the 366th to the
    // 12th.
    EXPECT_EQ(t.AddDays(366), DateTime(2021, 10, 12, 23, 50, 0));
    // Fractions count: half a day back is twelve hours, from 23:50 to 11:50.
    EXPECT_EQ(t.AddDays(-0.5), DateTime(2020, 10, 11, 11, 50, 0));
    EXPECT_EQ(t.AddSeconds(-1).Second(), 59);
    EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Local);
    // Adding months keeps the day where it can and otherwise takes the last day of the target
    // month, so 31 January becomes 28 or 29 February.
    EXPECT_EQ(DateTime(2021, 1, 31).AddMonths(1), DateTime(2021, 2, 28));
    EXPECT_EQ(DateTime(2020, 1, 31).AddMonths(1), DateTime(2020, 2, 29));
    // Going back must borrow from the year: 15 months before March 2020 is one year and three
    // months, which lands in December 2018.
    EXPECT_EQ(DateTime(2020, 3, 15).AddMonths(-15), DateTime(2018, 12, 15));
    EXPECT_EQ(DateTime(2020, 2, 29).AddYears(1), DateTime(2021, 2, 28));

    // Past either end the value stops at the end instead of wrapping.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    // This amount is far beyond a 64-bit tick count, so the limit has to be applied before the
    // double becomes an integer; converting an out-of-range double is undefined behaviour.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1e300), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(t.AddDays(1e9), DateTime::MaxValue());
    // The result would fall in year 10000, so the whole value becomes MaxValue, not just its year.
    EXPECT_EQ(DateTime(9999, 6, 1).AddMonths(12), DateTime::MaxValue());

    TimeSpan gap = DateTime(2020, 10, 13, 6, 30, 15) - DateTime(2020, 10, 11, 4, 0, 0);
    // These are the parts of the gap, not totals: 2 days, 2 hours, 30 minutes and 15 seconds.
    EXPECT_EQ(gap.Days(), 2);
    EXPECT_EQ(gap.Hours(), 2);
    EXPECT_EQ(gap.Minutes(), 30);
    EXPECT_EQ(gap.Seconds(), 15);
    // With four arguments TimeSpan starts at days, with three at hours.
    EXPECT_EQ(DateTime(2020, 10, 11) + TimeSpan(1, 0, 0, 0), DateTime(2020, 10, 12));
    EXPECT_EQ(DateTime(2020, 10, 11) - TimeSpan(0, 0, 1), DateTime(2020, 10, 10, 23, 59, 59));
}

TEST(DateTimeTest, TruncateDateAndComparison) {
    DateTime t = DateTime(2020, 10, 11, 10, 44, 59, DateTimeKind::Local).AddMilliseconds(900);
    // Truncation goes down even 100 milliseconds before the next quarter; a time already on a
    // quarter stays put.
    EXPECT_EQ(t.TruncateToQuarterHour(), DateTime(2020, 10, 11, 10, 30, 0));
    EXPECT_EQ(t.TruncateToQuarterHour().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(2020, 10, 11, 10, 45, 0).TruncateToQuarterHour(), DateTime(2020, 10, 11, 10, 45, 0));
    EXPECT_EQ(t.Date(), DateTime(2020, 10, 11));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 10, 44, 59, 900));
    EXPECT_EQ(t.Millisecond(), 900);
    // Kinds do not take part in comparison.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_LT(DateTime(2020, 10, 11), DateTime(2020, 10, 11, 0, 0, 1));
    EXPECT_GT(DateTime::MaxValue(), DateTime(2020, 1, 1));
}

TEST(DateTimeTest, FormatsInUsEnglish) {
    DateTime t(2020, 10, 11, 14, 5, 9);
    DateTime early(2021, 3, 5, 0, 7, 3);
    struct Case { DateTime when; const char* pattern; const char* expected; };
    // A pattern of one letter is a standard format, so "d" is the short date and "M" is month and
    // day. A leading % forces the custom meaning, so "%d" gives the bare day. "yyy" pads to at
    // least three digits, hence "033" for year 33, and quotes or a backslash make letters literal.
    for (Case c : {Case{t, "MMMM", "October"}, Case{t, "d yyyy", "11 2020"}, Case{t, "MMM", "Oct"},
                   Case{t, "dd", "11"}, Case{t, "ddd", "Sun"}, Case{t, "dddd", "Sunday"},
                   Case{t, "yyy", "2020"}, Case{t, "M/d", "10/11"}, Case{t, "dd MMM yyyy", "11 Oct 2020"},
                   Case{t, "HH:mm", "14:05"}, Case{t, "h:mm tt", "2:05 PM"}, Case{t, "d", "10/11/2020"},
                   Case{t, "yy", "20"}, Case{early, "d MMM", "5 Mar"}, Case{early, "dd", "05"},
                   Case{early, "%d", "5"}, Case{early, "M", "March 5"}, Case{early, "MM/dd/yy", "03/05/21"},
                   Case{early, "hh:mm:ss tt", "12:07:03 AM"}, Case{early, "H:m:s", "0:7:3"},
                   Case{early, "'Day' d", "Day 5"}, Case{early, "\\d d", "d 5"},
                   Case{early, "yyyy-MM-ddTHH:mm:ss", "2021-03-05T00:07:03"},
                   Case{DateTime(33, 1, 1), "yyy", "033"}, Case{DateTime(2009, 1, 1), "%y", "9"}, Case{DateTime(2009, 1, 1), "y", "January 2009"},
                   Case{t.AddMilliseconds(123), "ss.fff", "09.123"}}) {
        EXPECT_EQ(c.when.Format(c.pattern), c.expected) << c.pattern;
    }
    EXPECT_EQ(DateTime::DayName(6), "Saturday");
    EXPECT_EQ(DateTime::MonthName(1), "January");
    EXPECT_EQ(DateTime::AbbreviatedMonthName(12), "Dec");
    // Day names run from 0 (Sunday) to 6, and an index past the end gives empty text.
    EXPECT_EQ(DateTime::DayName(7), "");
}

TEST(DateTimeTest, IsoTextRoundTripsAndRejectsJunk) {
    DateTime t(2020, 10, 11, 14, 5, 9, DateTimeKind::Utc);
    EXPECT_EQ(t.ToIso8601(), "2020-10-11T14:05:09Z");
    auto back = DateTime::ParseIso8601(t.ToIso8601());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);

    struct Good { const char* text; DateTime expected; };
    // Offsets are taken off to reach UTC: 16:05:09+02:00 and 12:35:09-0130 are both 14:05:09. A
    // tick is a tenth of a microsecond, so a fraction keeps seven digits and cuts the rest:
    // .123456789 becomes 1,234,567 ticks, not a rounded 1,234,568.
    for (Good g : {Good{"2020-10-11", DateTime(2020, 10, 11)}, Good{"2020-10-11 14:05", DateTime(2020, 10, 11, 14, 5, 0)},
                   Good{"2020-10-11T14:05:09", t}, Good{"2020-10-11T16:05:09+02:00", t},
                   Good{"2020-10-11T12:35:09-0130", t}, Good{"2020-10-11T14:05:09.5Z", t.AddMilliseconds(500)},
                   Good{"2020-10-11T14:05:09.123456789Z", t.AddTicks(1234567)}}) {
        auto r = DateTime::ParseIso8601(g.text);
        ASSERT_TRUE(r.has_value()) << g.text;
        EXPECT_EQ(*r, g.expected) << g.text;
    }
    // The whole text must match, with no spaces before it or junk after it. The year 1 case is
    // valid in form, but its offset moves it an hour before the range; parsing refuses that
    // instead of clamping as arithmetic does.
    for (const char* bad : {"", "2020", "20201011", "2020-1-11", "2020-13-01", "2021-02-29", "2020-10-11T25:00",
                            "2020-10-11T14:05:09Zjunk", "2020-10-11T14:05:09.Z", "2020-10-11T14", " 2020-10-11",
                            "2020-10-11T14:05:09+2", "0001-01-01T00:00:00+01:00", "2020-10-11T14:05:09+24:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
    }
}

TEST(DateTimeTest, HttpDateHeaderIsReadExactly) {
    auto d = DateTime::ParseHttpDate("Sun, 11 Oct 2020 08:49:37 GMT");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, DateTime(2020, 10, 11, 8, 49, 37));
    EXPECT_EQ(d->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d->ToHttpDate(), "Sun, 11 Oct 2020 08:49:37 GMT");
    // Day and month names match in any letter case.
    EXPECT_TRUE(DateTime::ParseHttpDate("sun, 11 OCT 2020 08:49:37 GMT").has_value());

    // The weekday is checked against the date, so a well-formed header with the wrong day is
    // refused too.
    for (const char* bad : {"", "Mon, 11 Oct 2020 08:49:37 GMT" /* wrong weekday */,
                            "Sun, 11 Oct 2020 08:49:37 UTC", "Sun, 1 Oct 2020 08:49:37 GMT",
                            "Sunday, 11 Oct 2020 08:49:37 GMT", "Sun, 11 Oct 2020 08:49:37 GMT ",
                            " Sun, 11 Oct 2020 08:49:37 GMT", "Sun, 11 Okt 2020 08:49:37 GMT",
                            "Sat, 31 Feb 2020 08:49:37 GMT", "Sun, 11 Oct 2020 24:00:00 GMT",
                            "Sun, 11 Oct 2020 08:49:3x GMT", "Sun 11 Oct 2020 08:49:37 GMT",
                            "2020-10-11T08:49:37Z"}) {
        EXPECT_FALSE(DateTime::ParseHttpDate(bad).has_value()) << bad;
    }
}

// Local time follows the C library's zone, daylight saving included. The zone here is a POSIX
// rule (central Europe), so the test needs no zone database.
class LocalZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Remembers whether TZ was set at all, since an unset variable and an empty one can mean
        // different zones.
        _hadTz = old != nullptr;
        // Copied, because the pointer from getenv may no longer be valid once setenv changes the
        // variable.
        if (old) _oldTz = old;
        // POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time runs from
        // the last Sunday of March to the last Sunday of October, ending at 03:00 local time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (_hadTz) setenv("TZ", _oldTz.c_str(), 1);
        else unsetenv("TZ");
        // The C library has to read TZ again, or later tests could keep the zone used here.
        tzset();
    }
    bool _hadTz = false;
    std::string _oldTz;
};

TEST_F(LocalZoneTest, ConvertsWithDaylightSaving) {
    DateTime summer(2020, 7, 1, 12, 0, 0, DateTimeKind::Local);
    DateTime winter(2020, 1, 15, 12, 0, 0, DateTimeKind::Local);
    // Noon is 10:00 UTC in summer (two hours ahead) and 11:00 UTC in winter (one hour ahead).
    EXPECT_EQ(summer.ToUniversalTime(), DateTime(2020, 7, 1, 10, 0, 0));
    EXPECT_EQ(summer.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(winter.ToUniversalTime(), DateTime(2020, 1, 15, 11, 0, 0));

    // The autumn change: two UTC instants an hour apart show the same local wall time.
    DateTime a = DateTime(2020, 10, 25, 0, 30, 0, DateTimeKind::Utc).ToLocalTime();
    // Summer time ends at 01:00 UTC, so 00:30 + 2 hours and 01:30 + 1 hour both read 02:30. Local
    // time in that hour therefore cannot be turned back into one certain instant.
    DateTime b = DateTime(2020, 10, 25, 1, 30, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(a, DateTime(2020, 10, 25, 2, 30, 0));
    EXPECT_EQ(b, DateTime(2020, 10, 25, 2, 30, 0));
    EXPECT_EQ(a.Kind(), DateTimeKind::Local);

    // Sub-second ticks survive both directions; a UTC value stays as it is.
    DateTime precise = DateTime(2020, 7, 1, 12, 0, 0, DateTimeKind::Utc).AddTicks(1234567);
    // Seconds-based C library conversions would lose the fraction, so this checks that the
    // 1,234,567 ticks are carried across.
    EXPECT_EQ(precise.ToLocalTime().ToUniversalTime(), precise);
    EXPECT_EQ(precise.ToUniversalTime(), precise);
    // A local stamp is written as UTC text.
    EXPECT_EQ(summer.ToIso8601(), "2020-07-01T10:00:00Z");
}
