// The home hub's day rules: what a skipped show costs, the level screen's figures, the reset
// countdown, the level-up hint walk and the order of the challenge rows.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "home/HomeRules.h"

namespace {

// previousNoShows picks the factor: 0 keeps half, 1 keeps a quarter, 2 or more leaves nothing.
// Products ending in .5 go to the even neighbour, and only two rows tell this from rounding half
// up: 25 x 0.5 = 12.5 gives 12 and 10 x 0.25 = 2.5 gives 2. The other halves, 7.5 and 3.5, come
// out the same either way.
TEST(NoShowTest, HappinessFallsByHalfThenByThreeQuartersThenToNothingWithHalvesToEven) {
    struct Case {
        int happiness, previousNoShows, expected;
    };
    const Case cases[] = {
        {25, 0, 12},   // 12.5 goes down to the even 12
        {15, 0, 8},    // 7.5 goes up to the even 8
        {100, 0, 50},
        {30, 1, 8},    // 7.5 -> 8
        {10, 1, 2},    // 2.5 -> 2
        {14, 1, 4},    // 3.5 -> 4
        {100, 2, 0},
        {100, 7, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(home::NoShowHappiness(c.happiness, c.previousNoShows), c.expected)
            << c.happiness << " after " << c.previousNoShows << " no-shows";
}

TEST(NoShowTest, ASkippedShowCostsTheApprovalsWithNoFloorAndCountsAsDoneToday) {
    PlayerData player;
    player._promotersApproval = 5;
    player._wrestlersApproval = 5;
    player._fansApproval = 20;
    player.miles(3);
    auto show = std::make_shared<PromotionData>();
    show->promoterHappiness = 25;
    // The cost is above the 3 miles held, so a charge by mistake would show in the balance or in
    // milesSpent.
    show->milesCost = 10;

    // The last argument is taken from each of the three approvals: 5 - 10 = -5 twice, and 20 - 10
    // = 10.
    home::ApplyNoShow(player, show, 10);
    EXPECT_EQ(show->PromoterHappiness(), 12);
    EXPECT_EQ(show->noShowCount, 1);
    EXPECT_EQ(player.PromotersApproval(), -5);
    EXPECT_EQ(player.WrestlersApproval(), -5);
    EXPECT_EQ(player.FansApproval(), 10);
    EXPECT_EQ(player.miles(), 3) << "a no-show charges no miles";
    EXPECT_EQ(show->milesSpent, 0);
    ASSERT_EQ(player.eventsDoneToday.size(), 1u);
    // This compares pointers: the list must hold the very record that was skipped, because
    // TodaysShows recognises a finished show by its record.
    EXPECT_EQ(player.eventsDoneToday[0], show);

    // Passing the same record again lets its own noShowCount choose the next factor: 1 keeps a
    // quarter, then 2 leaves 0.
    home::ApplyNoShow(player, show, 10);
    EXPECT_EQ(show->PromoterHappiness(), 3);  // 12 x 0.25
    home::ApplyNoShow(player, show, 10);
    EXPECT_EQ(show->PromoterHappiness(), 0);
    EXPECT_EQ(show->noShowCount, 3);
}

TEST(TodaysShowsTest, OnlyTodaysUnplayedBookingsInSlotOrderAndAnEmptyRecordGivesNone) {
    PlayerData player;
    EXPECT_TRUE(home::TodaysShows(player, 1, Enums::WeekDay::SUNDAY).empty()) << "a fresh record has no schedule";

    auto a = std::make_shared<PromotionData>();
    auto b = std::make_shared<PromotionData>();
    auto other = std::make_shared<PromotionData>();
    // Index 1 is the day the MONDAY lookups read. The booking under index 2 is in the same week,
    // so it would turn up if the weekday were ignored.
    auto& monday = player.scheduleData.schedule[2].weekdays[1];
    monday.slots[0] = a;
    monday.slots[1] = b;
    player.scheduleData.schedule[2].weekdays[2].slots[0] = other;

    EXPECT_TRUE(home::TodaysShows(player, 2, Enums::WeekDay::SUNDAY).empty()) << "an empty day";
    EXPECT_TRUE(home::TodaysShows(player, 3, Enums::WeekDay::MONDAY).empty()) << "a week with no bookings";
    auto today = home::TodaysShows(player, 2, Enums::WeekDay::MONDAY);
    ASSERT_EQ(today.size(), 2u);
    EXPECT_EQ(today[0], a);
    EXPECT_EQ(today[1], b);

    player.eventsDoneToday.push_back(a);
    today = home::TodaysShows(player, 2, Enums::WeekDay::MONDAY);
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(today[0], b);

    // The same promotion by name but another record is not the one played.
    auto copyOfB = std::make_shared<PromotionData>(*b);
    // The assignment replaces the list, so a is open again, and a copy with equal fields does not
    // close b. Both shows come back.
    player.eventsDoneToday = {copyOfB};
    EXPECT_EQ(home::TodaysShows(player, 2, Enums::WeekDay::MONDAY).size(), 2u);
}

// The second argument counts days: 0 and 3 show the hint, 1 and 2 do not. Held dates suppress it
// even on day 3.
TEST(TodaysShowsTest, TheNoBookingsHintShowsEveryThirdDayWhileNoPromotionHoldsDates) {
    EXPECT_TRUE(home::ShowsNoBookingsHint(false, 0));
    EXPECT_FALSE(home::ShowsNoBookingsHint(false, 1));
    EXPECT_FALSE(home::ShowsNoBookingsHint(false, 2));
    EXPECT_TRUE(home::ShowsNoBookingsHint(false, 3));
    EXPECT_FALSE(home::ShowsNoBookingsHint(true, 3));
}

// A full bar is 20000, so each whole 200 points add one percent: 199 gives 0 and 19999 gives 99.
// Division drops the fraction towards zero, which turns -5 into 0, but there is no floor: -200
// gives -1.
TEST(LevelScreenTest, ApprovalBarsAreWorkedIn64BitsAndCapped) {
    struct Case {
        long long approval;
        int bar;
    };
    const Case cases[] = {
        {150, 0}, {199, 0}, {200, 1}, {10000, 50}, {19999, 99}, {20000, 100}, {30000, 100},
        // 32-bit arithmetic would overflow here into a negative bar.
        {INT_MAX, 100}, {30000000, 100},
        {-5, 0}, {-200, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(home::ApprovalPercent(c.approval), c.bar) << c.approval;
}

TEST(LevelScreenTest, TheOverPercentIsRoundedDown) {
    EXPECT_EQ(home::LevelPercent(0.5f), 50);
    EXPECT_EQ(home::LevelPercent(0.999f), 99);
    EXPECT_EQ(home::LevelPercent(0.0f), 0);
}

// Up to and including 60 seconds the text counts seconds, rounded up: 59.2 gives 60 and 0.1 gives
// 1. Above that, whole minutes are taken and one is added, so 61 seconds reads 2m and exactly
// three hours reads 3h 1m.
TEST(ChallengeCountdownTest, SecondsInTheLastMinuteElseHoursAndOneMinuteMore) {
    using engine::TimeSpan;
    struct Case {
        TimeSpan left;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::FromSeconds(59.2), "60 sec"},
        {TimeSpan::FromSeconds(60), "60 sec"},
        {TimeSpan::FromSeconds(61), "0h 2m"},
        {TimeSpan::FromSeconds(2 * 3600 + 30 * 60 + 10), "2h 31m"},
        {TimeSpan::FromSeconds(3 * 3600), "3h 1m"},
        {TimeSpan::FromSeconds(0.1), "1 sec"},
    };
    for (const Case& c : cases) EXPECT_EQ(home::ChallengeResetCountdown(c.left), c.text);
}

// Groups sit at levels 6, 11, 17, 21 and 24. The walk goes upwards, skips seen groups and stops at
// the first one above the player's level. It starts from the bottom each time, so a level 30
// player who missed only group 6 still gets it.
TEST(LevelUpHintsTest, TheWalkOffersTheFirstUnseenGroupTheLevelReached) {
    struct Case {
        int level;
        std::set<int> seen;
        int expected;  // the group's level, 0 for none
    };
    const Case cases[] = {
        {5, {}, 0},
        {6, {}, 6},
        {6, {6}, 0},
        {25, {}, 6},
        {25, {6}, 11},
        {25, {6, 11, 17}, 21},
        {25, {6, 11, 17, 21, 24}, 0},
        {30, {11, 17, 21, 24}, 6},   // only the first is unseen
        {16, {6, 11}, 0},            // 17 not reached yet ends the walk
        {20, {6}, 11},
    };
    for (const Case& c : cases) {
        const home::HintGroup* g = home::NextHintGroup(c.level, [&](int n) { return c.seen.count(n) > 0; });
        // A null result means there is nothing to show, written as 0 in the table because no group
        // has that level.
        EXPECT_EQ(g ? g->level : 0, c.expected) << "level " << c.level;
    }
    const home::HintGroup* eleven = home::NextHintGroup(11, [](int n) { return n == 6; });
    ASSERT_NE(eleven, nullptr);
    // The numbers in the keys count messages, not levels: the level 11 group begins at message 7.
    EXPECT_EQ(eleven->messageKeys,
              (std::vector<std::string>{"level_up_message_7", "level_up_message_8", "level_up_message_9",
                                        "level_up_message_10"}));
    EXPECT_EQ(home::HintPreferenceKey(17), "LevelUpTextPreferenceKeyLevel_17");
}

TEST(ChallengeListTest, FinishedRowsComeFirstAndClaimedOnesLast) {
    using S = home::ChallengeState;
    //                        0: open      1: claimed     2: done       3: open      4: done
    const std::vector<S> states = {{false, false}, {true, true}, {true, false}, {false, false}, {true, false}};
    // The result lists indices into states, top row first: 2 and 4 are done but unclaimed, 0 and 3
    // are open, 1 is claimed. Within each group the original order stays.
    EXPECT_EQ(home::ChallengeRowOrder(states), (std::vector<int>{2, 4, 0, 3, 1}));
}

}  // namespace
