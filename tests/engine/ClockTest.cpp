/*
 * Checks the process-wide Clock with its default system source and with a FakeClock put in its
 * place. ScopedClock installs the fake for one block, and the fake keeps UTC and local time tied
 * together through its offset.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/Clock.h"

using namespace engine;

TEST(ClockTest, SystemClockIsTheDefaultAndReadsRealTime) {
    Clock::SetCurrent(nullptr);
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    DateTime utc = Clock::NowUtc();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_NEAR(static_cast<double>(utc.ToUnixSeconds()), static_cast<double>(now), 2.0);
    DateTime local = Clock::NowLocal();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Both readings are taken at slightly different moments, so they are compared as instants with
    // a two-second allowance.
    EXPECT_LT((local.ToUniversalTime() - utc).Duration(), TimeSpan(0, 0, 2));
}

TEST(ClockTest, FakeClockIsSetAdvancedAndInjected) {
    FakeClock fake(DateTime(2020, 10, 11, 23, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0));
    {
        ScopedClock use(fake);
        EXPECT_EQ(Clock::NowUtc(), DateTime(2020, 10, 11, 23, 0, 0));
        // 23:00 UTC plus the two-hour offset crosses midnight into the 12th.
        EXPECT_EQ(Clock::NowLocal(), DateTime(2020, 10, 12, 1, 0, 0));
        EXPECT_EQ(Clock::NowLocal().Kind(), DateTimeKind::Local);
        fake.Advance(TimeSpan(0, 30, 0));
        EXPECT_EQ(Clock::NowUtc(), DateTime(2020, 10, 11, 23, 30, 0));
        fake.SetLocal(DateTime(2021, 1, 1, 8, 0, 0));
        // Setting local time goes back through the offset: 08:00 minus two hours is 06:00 UTC.
        EXPECT_EQ(Clock::NowUtc(), DateTime(2021, 1, 1, 6, 0, 0));
        fake.SetUtcOffset(TimeSpan());
        EXPECT_EQ(Clock::NowLocal(), DateTime(2021, 1, 1, 6, 0, 0));
        fake.SetUtc(DateTime(2022, 5, 5));
        EXPECT_EQ(Clock::NowLocal(), DateTime(2022, 5, 5));
        EXPECT_EQ(&Clock::current(), &fake);
    }
    // Leaving the scope puts the system clock back.
    EXPECT_NE(&Clock::current(), &fake);
    EXPECT_GT(Clock::NowUtc().Year(), 2022);
}
