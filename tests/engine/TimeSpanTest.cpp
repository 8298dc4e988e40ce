/*
 * Checks the time span type from its constructors to its limits. Spans are built from components,
 * raw ticks or fractional units, then read back as single components, exact totals and rounded
 * totals. One second is 10,000,000 ticks, and results beyond the tick range stop at the smallest
 * or largest span.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/TimeSpan.h"

using engine::TimeSpan;

TEST(TimeSpanTest, ComponentsAndTotals) {
    TimeSpan t(1, 2, 3, 4, 500);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 500);
    // One day and 2 hours make 26 hours; 4 seconds and 500 milliseconds make the 4.5 seconds.
    EXPECT_DOUBLE_EQ(t.TotalHours(), 26.0 + 3.0 / 60 + 4.5 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalMinutes(), 90.0);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalSeconds(), 90.0);
    // Components carry over: 90 minutes read as 1 hour and 30 minutes, while TotalMinutes above
    // stays 90.
    EXPECT_EQ(TimeSpan(0, 90, 0).Hours(), 1);
    EXPECT_EQ(TimeSpan(0, 90, 0).Minutes(), 30);

    // A negative span carries its sign in every component.
    TimeSpan n = -TimeSpan(1, 2, 3, 4);
    EXPECT_EQ(n.Days(), -1);
    EXPECT_EQ(n.Hours(), -2);
    EXPECT_EQ(n.Minutes(), -3);
    EXPECT_EQ(n.Seconds(), -4);
    EXPECT_EQ(n.Duration(), TimeSpan(1, 2, 3, 4));
}

TEST(TimeSpanTest, CeilAndFloorOfTotalsAreExact) {
    struct Case { int64_t ticks, floorS, ceilS; };
    // The cases sit on a whole second and one tick to either side. For -20,000,001 ticks the floor
    // is -3 and the ceiling -2; plain integer division would give -2 for both.
    for (Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{-1, -1, 0}, Case{20'000'000, 2, 2},
                   Case{20'000'001, 2, 3}, Case{-20'000'001, -3, -2}, Case{9'999'999, 0, 1}}) {
        TimeSpan t(c.ticks);
        EXPECT_EQ(t.FloorTotalSeconds(), c.floorS) << c.ticks;
        EXPECT_EQ(t.CeilTotalSeconds(), c.ceilS) << c.ticks;
    }
    TimeSpan almostTwoHours = TimeSpan(2, 0, 0) - TimeSpan(1);
    EXPECT_EQ(almostTwoHours.FloorTotalHours(), 1);
    EXPECT_EQ(almostTwoHours.CeilTotalHours(), 2);
    EXPECT_EQ(almostTwoHours.CeilTotalMinutes(), 120);
    EXPECT_EQ(TimeSpan(3, 0, 0, 1).CeilTotalDays(), 4);
    EXPECT_EQ(TimeSpan(3, 0, 0, 1).FloorTotalDays(), 3);
    // C++ division truncates toward zero, which for a negative number is the ceiling. At the
    // lowest tick count, adding or negating before dividing could overflow.
    EXPECT_EQ(TimeSpan::MinValue().CeilTotalSeconds(), INT64_MIN / TimeSpan::TicksPerSecond);
}

TEST(TimeSpanTest, FromFractionsRoundToTheTickAndSaturate) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMinutes(-0.5).Ticks(), -300'000'000);
    EXPECT_EQ(TimeSpan::FromHours(24), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(TimeSpan::FromDays(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_LT(TimeSpan(0, 0, 59), TimeSpan(0, 1, 0));
}
