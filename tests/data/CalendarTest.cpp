/*
 * Checks the game calendar and the real-time resets by running a promotion, a negotiation, a date
 * and a reset service together in one scene. Calendar tests move the date by day counts and read
 * back dates, weeks, promoter happiness and the incident schedule. Reset tests set the two stored
 * moments, move a fake clock and call the check, then compare how often the daily and market
 * events fired and where the stored moments ended up. Listeners added in the fixture feed shared
 * counters, so a test has to clear them before measuring a new stretch. The last test goes through
 * the save links that the services provide while they live.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DateManager.h"
#include "data/DayResetManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "persistence/SaveRecordLinks.h"
#include "world/NegotiationDataManager.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using WD = Enums::WeekDay;

// Gives the reset tests a moment of local kind, midnight unless a time is passed, because the
// stored reset moments are compared as local times.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, engine::DateTimeKind::Local);
}

// Builds a fresh scene for each test and counts events in plain integers. Nothing clears the
// counters between steps except CountsAre or the test itself, and CountsAre leaves dateChanges and
// saves alone.
class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(false);
        // A fixed seed makes the random move of the incident dates come out the same on each run.
        engine::Random::Seed(99);
        scene = std::make_unique<engine::Scene>();
        engine::GameObject* services = scene->CreateObject("Services");
        promotions = services->AddComponent<PromotionDataManager>();
        rules = services->AddComponent<NegotiationDataManager>();
        dates = services->AddComponent<DateManager>();
        resets = services->AddComponent<DayResetManager>();
        // The fake clock and the save hook are in place before Start, so the service has both from
        // its first moment in the scene.
        resets->SetClock(&clock);
        resets->saveResetData = [this] { ++saves; };
        scene->Start();
        // These listeners are added after Start, so the counters measure only what a test causes.
        dates->dateChanged.AddListener([this] { ++dateChanges; });
        resets->dayReset.AddListener([this] { ++dayResets; });
        resets->marketReset.AddListener([this] { ++marketResets; });
    }
    void TearDown() override {
        // The scene goes first, while the log is still quiet, so messages from the services
        // shutting down are not printed.
        scene.reset();
        engine::Log::SetPrinting(true);
    }

    // Puts a promotion straight into the service's list without reading a document. The returned
    // pointer shares the record with the list, so a test sees what the service later does to it.
    std::shared_ptr<PromotionData> AddPromotion(int happiness, bool contract, int noShows) {
        auto p = std::make_shared<PromotionData>();
        p->PromoterHappiness(happiness);
        p->hasContract = contract;
        p->noShowCount = noShows;
        promotions->_allPromotionData.push_back(p);
        return p;
    }

    // Compares both reset counters and then zeroes them, so each call covers only the time since
    // the previous one.
    void CountsAre(int day, int market) {
        EXPECT_EQ(dayResets, day);
        EXPECT_EQ(marketResets, market);
        dayResets = marketResets = 0;
    }

    // Declared before the scene and therefore destroyed after it; the reset service holds the
    // address of this clock and must not outlive it.
    engine::FakeClock clock{DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc)};
    std::unique_ptr<engine::Scene> scene;
    PromotionDataManager* promotions = nullptr;
    NegotiationDataManager* rules = nullptr;
    DateManager* dates = nullptr;
    DayResetManager* resets = nullptr;
    int dateChanges = 0, dayResets = 0, marketResets = 0, saves = 0;
};

// --- Game calendar ------------------------------------------------------------------------------

TEST_F(CalendarTest, DaysWeeksAndWeekdaysAcrossMonthAndYearEnds) {
    // Day 0 is Sunday 11 October 2020, and the week is the day divided by 7, rounded down, plus 1.
    // Day 20 gives 2 + 1 = 3 and day 1236 gives 176 + 1 = 177. Weeks do not restart in January:
    // days 81 and 82 lie on either side of the new year and both belong to week 12. Day 1236 is a
    // leap day.
    struct Case {
        int day;
        DateTime date;
        WD weekday;
        int week;
    } cases[] = {
        {0, DateTime(2020, 10, 11), WD::SUNDAY, 1},     {6, DateTime(2020, 10, 17), WD::SATURDAY, 1},
        {7, DateTime(2020, 10, 18), WD::SUNDAY, 2},     {20, DateTime(2020, 10, 31), WD::SATURDAY, 3},
        {21, DateTime(2020, 11, 1), WD::SUNDAY, 4},     {81, DateTime(2020, 12, 31), WD::THURSDAY, 12},
        {82, DateTime(2021, 1, 1), WD::FRIDAY, 12},     {1236, DateTime(2024, 2, 29), WD::THURSDAY, 177},
        {1237, DateTime(2024, 3, 1), WD::FRIDAY, 177},
    };
    for (const auto& c : cases) {
        dates->SetDateFromTotalDays(c.day);
        EXPECT_EQ(dates->GetDate(), c.date) << c.day;
        EXPECT_EQ(dates->GetTotalDays(), c.day);
        // The two conversions take their input as an argument and must agree with the current
        // date, which was set from the same count.
        EXPECT_EQ(dates->GetTotalDaysFromDate(c.date), c.day);
        EXPECT_EQ(dates->GetDateFromTotalDays(c.day), c.date);
        EXPECT_EQ(dates->GetWeekday(), c.weekday) << c.day;
        EXPECT_EQ(dates->GetWeek(), c.week) << c.day;
        EXPECT_EQ(dates->IsNewWeek(), c.weekday == WD::SUNDAY) << c.day;
        // The week's first and last days enclose the date.
        EXPECT_LE(dates->GetWeekStartDay(c.week), c.date);
        EXPECT_GE(dates->GetWeekEndDay(c.week), c.date);
        EXPECT_EQ(dates->GetWeekStartDay(c.week).DayOfWeek(), 0);
        EXPECT_EQ(dates->GetWeekEndDay(c.week).DayOfWeek(), 6);
    }
    // Week 2 starts at day 7, so its bounds are days 7 and 13.
    EXPECT_EQ(dates->GetWeekStartDay(2), DateTime(2020, 10, 18));
    EXPECT_EQ(dates->GetWeekEndDay(2), DateTime(2020, 10, 24));
    EXPECT_EQ(dates->GetWeekStartDay(12), DateTime(2020, 12, 27));  // a week spanning the new year
    EXPECT_EQ(dates->GetWeekEndDay(12), DateTime(2021, 1, 2));
    // The calendar day counts, not the time of day; dates before day 0 are negative.
    EXPECT_EQ(dates->GetTotalDaysFromDate(DateTime(2020, 10, 12, 23, 59, 59)), 1);
    // Noon on the day before day 0 must give -1. Cutting the half-day difference towards zero
    // would give 0 instead.
    EXPECT_EQ(dates->GetTotalDaysFromDate(DateTime(2020, 10, 10, 12, 0, 0)), -1);
    // One event for each SetDateFromTotalDays call, nine in all; the queries in between raise
    // none.
    EXPECT_EQ(dateChanges, static_cast<int>(std::size(cases)));
}

TEST_F(CalendarTest, ANewMonthGivesPromotersWithoutAContractTheMonthlyBonusOnce) {
    rules->_monthlyPromoterHappinessBonus = 10;
    // The bonus needs two things: no contract and at most one no-show. Two of these records
    // qualify, and each of the other two breaks one condition.
    auto free = AddPromotion(50, false, 0);
    auto oneNoShow = AddPromotion(50, false, 1);
    auto contracted = AddPromotion(50, true, 0);
    auto twoNoShows = AddPromotion(50, false, 2);
    // Jumping to day 19 leaves two single steps: the first stays in October, the second crosses
    // into November.
    dates->SetDateFromTotalDays(19);  // 30 October
    dates->NextDay();                 // 31 October: same month
    EXPECT_EQ(free->promoterHappiness, 50);
    dateChanges = 0;
    dates->NextDay();  // 1 November
    EXPECT_EQ(dates->GetDate(), DateTime(2020, 11, 1));
    EXPECT_EQ(free->promoterHappiness, 60);
    EXPECT_EQ(oneNoShow->promoterHappiness, 60);
    EXPECT_EQ(contracted->promoterHappiness, 50);
    EXPECT_EQ(twoNoShows->promoterHappiness, 50);
    // Paying the bonus must not announce the date a second time.
    EXPECT_EQ(dateChanges, 1);
    dates->NextDay();  // 2 November
    EXPECT_EQ(free->promoterHappiness, 60);
    // The year end is a month end too.
    dates->SetDateFromTotalDays(81);
    // The jump from 2 November to 31 December passes 1 December, yet happiness rises only from 60
    // to 70. The bonus belongs to stepping into a new month with NextDay, not to setting the date.
    dates->NextDay();
    EXPECT_EQ(free->promoterHappiness, 70);
}

TEST_F(CalendarTest, TheNextIncidentFallsOnTheSundayAfterItsWeekMovedByADayAtMost) {
    // Weekday of the incident -> days to the next one before the move of -1, 0 or +1.
    const int daysBeforeMove[7] = {7, 6, 5, 4, 10, 9, 8};
    for (int d = 0; d < 7; ++d) {
        std::set<int> seen;
        // The set must hold exactly three gaps, so there have to be enough draws for each move to
        // turn up at least once.
        for (int i = 0; i < 200; ++i) {
            // SetIncidentNextDate counts from the stored next date, not from the calendar's
            // current day, so that date is put back before each draw.
            dates->incidentNextDate = dates->GetDateFromTotalDays(7 + d);
            dates->SetIncidentNextDate();
            // Rescheduling also shifts the old next date into the last date.
            EXPECT_EQ(dates->incidentLastDate, dates->GetDateFromTotalDays(7 + d));
            seen.insert(dates->GetTotalDaysFromDate(dates->incidentNextDate) - (7 + d));
        }
        const int base = daysBeforeMove[d];
        EXPECT_EQ(seen, (std::set<int>{base - 1, base, base + 1})) << "weekday " << d;
    }
}

TEST_F(CalendarTest, IncidentsAreSkippedWhenUnansweredAndNotRescheduledTwice) {
    // A new game's first incident is on day 0.
    EXPECT_TRUE(dates->HasIncidentToday());
    EXPECT_EQ(dates->incidentLastDate, DateTime::MinValue());
    // Left unanswered: the next day reschedules it.
    dates->NextDay();
    EXPECT_EQ(dates->incidentLastDate, dates->GetDateFromTotalDays(0));
    // Day 0 is a Sunday, so the base gap is 7 and the earliest possible date is day 6.
    EXPECT_GE(dates->GetTotalDaysFromDate(dates->incidentNextDate), 6);

    // Answered on its day: the incident screen reschedules, and the next day does not again.
    dates->SetDateFromTotalDays(dates->GetTotalDaysFromDate(dates->incidentNextDate));
    ASSERT_TRUE(dates->HasIncidentToday());
    const DateTime answered = dates->incidentNextDate;
    // Stands in for the incident screen. The next date now lies ahead, so the NextDay below finds
    // no incident on the day it leaves and must keep both dates.
    dates->SetIncidentNextDate();
    const DateTime next = dates->incidentNextDate;
    dates->NextDay();
    EXPECT_EQ(dates->incidentLastDate, answered);
    EXPECT_EQ(dates->incidentNextDate, next);

    // An incident day already behind the calendar is moved ahead, so incidents still come.
    dates->SetDateFromTotalDays(300);
    // Day 40 is far behind day 300 and would never equal the current day again, so checking only
    // for an incident on the day being left would stop the schedule for good.
    dates->incidentNextDate = dates->GetDateFromTotalDays(40);
    dates->NextDay();
    EXPECT_GE(dates->incidentNextDate, dates->GetDate());

    // Resets: the date without an event, the incident schedule with one.
    int incidentResets = 0;
    dates->incidentReset.AddListener([&] { ++incidentResets; });
    dateChanges = 0;
    dates->ResetDate();
    dates->ResetIncidentDate();
    EXPECT_EQ(dates->GetTotalDays(), 0);
    EXPECT_EQ(dateChanges, 0);
    EXPECT_EQ(incidentResets, 1);
    EXPECT_TRUE(dates->HasIncidentToday());
    EXPECT_EQ(dates->incidentLastDate, DateTime::MinValue());
}

// --- Daily and market resets ----------------------------------------------------------------------

TEST_F(CalendarTest, ResetsFireAtTheirBoundary) {
    resets->_resetHour = 10;
    // The counts are what one check fires at that moment, not running totals. On 11 March at
    // 9:59:59 nearly a day of quarter hours has passed, yet the market reset fires once and its
    // stored moment moves to 9:45, which makes it due again at 10:00.
    struct Step {
        DateTime now;
        int day, market;
    } steps[] = {
        {Local(2026, 3, 10, 9, 59, 59), 0, 0},
        {Local(2026, 3, 10, 10, 0, 0), 1, 1},    // both due: the daily reset first
        {Local(2026, 3, 10, 10, 7, 0), 0, 0},
        {Local(2026, 3, 10, 10, 14, 59), 0, 0},
        {Local(2026, 3, 10, 10, 15, 0), 0, 1},
        {Local(2026, 3, 11, 9, 59, 59), 0, 1},
        {Local(2026, 3, 11, 10, 0, 0), 1, 1},
    };
    resets->_previousDate = Local(2026, 3, 9, 10, 0, 0);
    resets->_previousHour = Local(2026, 3, 10, 9, 45, 0);
    std::vector<std::string> order;
    resets->dayReset.AddListener([&] { order.push_back("day"); });
    resets->marketReset.AddListener([&] { order.push_back("market"); });
    for (const auto& s : steps) {
        clock.SetLocal(s.now);
        resets->CheckResets();
        EXPECT_EQ(dayResets, s.day) << s.now.Format("s");
        EXPECT_EQ(marketResets, s.market) << s.now.Format("s");
        dayResets = marketResets = 0;
    }
    // The first two entries both come from the 10:00 step, where one check fires both events.
    EXPECT_EQ(order[0], "day");
    EXPECT_EQ(order[1], "market");
    EXPECT_EQ(resets->_previousDate, Local(2026, 3, 11, 10, 0, 0));
    EXPECT_EQ(resets->_previousHour, Local(2026, 3, 11, 10, 0, 0));
    // Two daily and four market resets give six save requests, so a check that fires both asks
    // twice.
    EXPECT_EQ(saves, 6);  // every reset asks for the record to be stored
}

TEST_F(CalendarTest, AfterAnAbsenceEachResetFiresOnce) {
    resets->_resetHour = 10;
    // Back in the afternoon after five days away.
    resets->_previousDate = Local(2026, 3, 5, 10, 0, 0);
    resets->_previousHour = Local(2026, 3, 5, 18, 30, 0);
    clock.SetLocal(Local(2026, 3, 10, 15, 31, 0));
    // The second check must add nothing: missed resets are not made up one by one.
    resets->CheckResets();
    resets->CheckResets();
    CountsAre(1, 1);
    // The stored moments move to the latest boundaries and not to the time of the check: at 15:31
    // they become 10:00 and 15:30.
    EXPECT_EQ(resets->_previousDate, Local(2026, 3, 10, 10, 0, 0));
    EXPECT_EQ(resets->_previousHour, Local(2026, 3, 10, 15, 30, 0));

    // Back early in the morning, before the reset time: the reset fires at once and the next
    // one comes a full day after today's reset time.
    resets->_previousDate = Local(2026, 3, 7, 10, 0, 0);
    clock.SetLocal(Local(2026, 3, 10, 8, 0, 0));
    resets->CheckResets();
    // No market reset here, since the stored 15:30 from the first half now lies ahead of 8:00.
    CountsAre(1, 0);
    EXPECT_EQ(resets->_previousDate, Local(2026, 3, 10, 10, 0, 0));
    // The stored moment is today's 10:00, still two hours away, and the next reset follows 24
    // hours after it: 2 + 24 = 26 hours.
    EXPECT_EQ(resets->GetTimeToDayReset(), TimeSpan(26, 0, 0));
    clock.SetLocal(Local(2026, 3, 10, 10, 0, 0));
    resets->CheckResets();
    CountsAre(0, 0);
    clock.SetLocal(Local(2026, 3, 11, 10, 0, 0));
    resets->CheckResets();
    CountsAre(1, 1);
}

TEST_F(CalendarTest, NoResetForAPreviousMomentInTheFuture) {
    // The device clock was set back: nothing fires until the stored moments come round again.
    clock.SetLocal(Local(2026, 3, 10, 12, 0, 0));
    resets->_previousDate = Local(2026, 3, 12, 0, 0, 0);
    resets->_previousHour = Local(2026, 3, 12, 0, 0, 0);
    for (int i = 0; i < 3; ++i) resets->CheckResets();
    CountsAre(0, 0);
    // The waiting time runs from the stored moment plus one period: 13 March 0:00 for the day and
    // 12 March 0:15 for the market, both seen from noon on 10 March.
    EXPECT_EQ(resets->GetTimeToDayReset(), TimeSpan(2, 12, 0, 0));
    EXPECT_EQ(resets->GetTimeToHourReset(), TimeSpan(1, 12, 15, 0));
    clock.SetLocal(Local(2026, 3, 13, 0, 0, 0));
    resets->CheckResets();
    CountsAre(1, 1);
}

TEST_F(CalendarTest, ResetsRunEachFrameOnlyWhileActive) {
    resets->SetInitialData();
    // Thirty days make both resets overdue, so only the inactive state can keep the first three
    // frames quiet. After activation the first frame uses both up and the other two add nothing.
    clock.Advance(TimeSpan(30, 0, 0, 0));
    for (int i = 0; i < 3; ++i) scene->Frame(0.016f);
    CountsAre(0, 0);
    resets->SetActive(true);
    for (int i = 0; i < 3; ++i) scene->Frame(0.016f);
    CountsAre(1, 1);
}

TEST_F(CalendarTest, FirstRunSetsTheResetMomentsWithoutFiring) {
    resets->_resetHour = 10;
    // Before today's reset time: the first reset comes at it.
    clock.SetLocal(Local(2026, 3, 10, 8, 52, 30));
    resets->SetInitialData();
    // Setting the first moments asks for one save although no reset fires, so the record exists
    // from the first run.
    EXPECT_EQ(saves, 1);
    CountsAre(0, 0);
    // The daily moment is yesterday's reset time, which makes today's 10:00 the first one due. The
    // market moment is the current time cut down to the quarter hour, 8:52:30 to 8:45.
    EXPECT_EQ(resets->_previousDate, Local(2026, 3, 9, 10, 0, 0));
    EXPECT_EQ(resets->_previousHour, Local(2026, 3, 10, 8, 45, 0));
    EXPECT_EQ(resets->GetTimeToDayReset(), TimeSpan(1, 7, 30));
    // After it: the first active frame fires it.
    clock.SetLocal(Local(2026, 3, 10, 11, 0, 0));
    // At 11:00 the daily moment is again yesterday's 10:00, so today's reset is already an hour
    // overdue. The market moment is 11:00 itself.
    resets->SetInitialData();
    resets->CheckResets();
    CountsAre(1, 0);  // the market reset is a quarter hour away
}

TEST_F(CalendarTest, TheResetRecordKeepsTheDayOfTheDailyResetAndTheQuarterHourOfTheMarketReset) {
    resets->_resetHour = 6;
    resets->_resetMinute = 30;
    resets->_previousDate = Local(2026, 12, 31, 6, 30, 0);
    clock.SetLocal(Local(2026, 12, 31, 23, 52, 0));
    resets->_previousHour = clock.NowLocal().TruncateToQuarterHour();
    // Only the day of the daily reset is stored. Its time comes from _resetHour and _resetMinute
    // on loading, which is how 6:30 returns below from a record holding 0:00.
    ResetSaveJSONData saved = resets->SetSaveData();
    EXPECT_EQ(saved.PreviousDate.hour, 0);
    EXPECT_EQ(saved.PreviousDate.minute, 0);
    EXPECT_EQ(saved.PreviousHour.minute, 45);

    // Through its JSON form and back into a fresh service.
    auto text = engine::json::ToText(saved);
    // The exact text is compared, so renaming or reordering a field of the record breaks this test
    // along with the saves already written.
    EXPECT_EQ(text,
              R"({"PreviousDate":{"day":31,"month":12,"year":2026,"hour":0,"minute":0},)"
              R"("PreviousHour":{"day":31,"month":12,"year":2026,"hour":23,"minute":45}})");
    auto loaded = engine::json::FromText<ResetSaveJSONData>(text);
    ASSERT_TRUE(loaded.has_value());
    // Both moments are blanked first, so what is read afterwards can only come from the record.
    resets->_previousDate = resets->_previousHour = DateTime();
    resets->GetLoadedData(*loaded);
    EXPECT_EQ(resets->_previousDate, Local(2026, 12, 31, 6, 30, 0));
    EXPECT_EQ(resets->_previousHour, Local(2026, 12, 31, 23, 45, 0));
    // The next market reset is at midnight, in the new year.
    clock.SetLocal(Local(2026, 12, 31, 23, 59, 59));
    resets->CheckResets();
    CountsAre(0, 0);
    // 23:45 plus a quarter hour is midnight. The daily reset stays quiet, as it is not due before
    // 6:30.
    clock.SetLocal(Local(2027, 1, 1, 0, 0, 0));
    resets->CheckResets();
    CountsAre(0, 1);

    // A record whose minutes are 0 loads as the whole hour.
    ResetSaveJSONData whole;
    // The fields run day, month, year, hour, minute, so this is 5 January 2027 at 9:00.
    whole.PreviousHour = {5, 1, 2027, 9, 0};
    whole.PreviousDate = {5, 1, 2027, 0, 0};
    resets->GetLoadedData(whole);
    EXPECT_EQ(resets->_previousHour, Local(2027, 1, 5, 9, 0, 0));
}

TEST_F(CalendarTest, ImpossibleSavedDatesAndResetTimesAreHeldToSomethingSafe) {
    // A damaged record: each reset is due at once, fires once, and the log says why.
    ResetSaveJSONData damaged;
    // Month 13 and day 0 are both impossible, so neither field can be turned into a moment.
    damaged.PreviousDate = {31, 13, 2026, 0, 0};
    damaged.PreviousHour = {0, 0, 0, 0, 0};
    engine::LogCapture log;
    resets->GetLoadedData(damaged);
    EXPECT_TRUE(log.Contains("[Day reset] the saved daily reset day is not a date"));
    clock.SetLocal(Local(2026, 3, 10, 12, 0, 0));
    resets->CheckResets();
    resets->CheckResets();
    CountsAre(1, 1);

    // A reset time outside the clock is held to it instead of producing an impossible moment
    // (which would reset on every frame).
    resets->_resetHour = 25;
    resets->_resetMinute = -3;
    // Hour 25 is held to 23 and minute -3 to 0. The 36 hours since this moment make the reset due;
    // the stored moment then becomes 23:00 today, ahead of the noon clock, so the second check
    // finds nothing.
    resets->_previousDate = Local(2026, 3, 9, 0, 0, 0);
    resets->CheckResets();
    CountsAre(1, 0);
    EXPECT_EQ(resets->_previousDate, Local(2026, 3, 10, 23, 0, 0));
    resets->CheckResets();
    CountsAre(0, 0);
}

TEST_F(CalendarTest, SecondServicesRemoveThemselves) {
    engine::LogCapture log;
    scene->CreateObject("Again")->AddComponent<DateManager>();
    scene->CreateObject("Again2")->AddComponent<DayResetManager>();
    EXPECT_TRUE(log.Contains("Multiple DateManager!"));
    EXPECT_TRUE(log.Contains("Multiple DayResetManager!"));
    // The instance pointers must still name the first services, since other code reaches them that
    // way.
    EXPECT_EQ(DateManager::instance, dates);
    EXPECT_EQ(DayResetManager::instance, resets);
}

}  // namespace

namespace {

// Saves see the calendar only through function links holding day counts. The test reads the
// values, wipes the services and writes the values back through the same links.
TEST_F(CalendarTest, TheSavesReadAndRestoreTheCalendarAsDayCounts) {
    dates->SetDateFromTotalDays(45);
    dates->incidentNextDate = dates->GetDateFromTotalDays(49);
    ASSERT_TRUE(SaveRecordLinks::currentTotalDays);
    const int current = SaveRecordLinks::currentTotalDays();
    const int next = SaveRecordLinks::incidentNextTotalDays();
    // With no incident consumed yet the last date is DateTime::MinValue(). Its day count has to
    // survive the round trip and become that same date again.
    const int last = SaveRecordLinks::incidentLastTotalDays();  // none consumed yet
    EXPECT_EQ(current, 45);
    EXPECT_EQ(next, 49);

    // Back to day 0 first, so that a restore which did nothing could not pass.
    dates->ResetDate();
    dates->ResetIncidentDate();
    dateChanges = 0;
    // The incident dates go in before the current date, so a dateChanged listener already sees the
    // restored schedule. Only the second call raises the event.
    SaveRecordLinks::setIncidentTotalDays(next, last);
    SaveRecordLinks::setDateFromTotalDays(current);
    EXPECT_EQ(dates->GetTotalDays(), 45);
    EXPECT_EQ(dates->incidentNextDate, dates->GetDateFromTotalDays(49));
    EXPECT_EQ(dates->incidentLastDate, DateTime::MinValue());
    EXPECT_EQ(dateChanges, 1);

    // The reset record goes the same way.
    resets->_previousDate = Local(2026, 3, 9, 0, 0, 0);
    resets->_previousHour = Local(2026, 3, 10, 11, 30, 0);
    ResetSaveJSONData saved = SaveRecordLinks::resetSaveData();
    resets->_previousDate = resets->_previousHour = DateTime();
    SaveRecordLinks::resetLoadedData(saved);
    EXPECT_EQ(resets->_previousDate, Local(2026, 3, 9, 0, 0, 0));
    EXPECT_EQ(resets->_previousHour, Local(2026, 3, 10, 11, 30, 0));

    // Links go with the services.
    scene.reset();
    // The links must be empty once the services are gone; a save that called one later would reach
    // a destroyed object.
    EXPECT_FALSE(SaveRecordLinks::currentTotalDays);
    EXPECT_FALSE(SaveRecordLinks::resetSaveData);
}

}  // namespace
