/*
 * Tests the connection service in three layers: its calendar functions, the service in a scene
 * with a fake clock and client, and real requests to a local HTTP server. The calendar functions
 * take the moment and a Window as arguments and so need neither scene nor clock. In a scene, a
 * check is answered while frames run, and the Date header of a good answer sets the server clock,
 * from which week names, open periods and countdowns follow. The loopback tests inherit the scene
 * fixture and swap in a real client.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "data/PromotionData.h"
#include "engine/Clock.h"
#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"

using engine::DateTime;
using engine::TimeSpan;
using namespace std::chrono_literals;
using Window = InternetConnectionManager::Window;

namespace {

// The day counts from Sunday as 0, followed by the exit hour and the start hour: closed from 17:00
// to 19:00 on that day, with the week's name changing at the exit hour.
const Window kCompetition{3, 17.0f, 19.0f};  // Wednesday, the construction defaults
const Window kMultiplay{4, 17.0f, 19.0f};    // Thursday

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, engine::DateTimeKind::Utc);
}

// A loopback port nobody listens on.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which it was.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// "2026-7" as (2026, 7), to compare names in time order.
std::pair<int, int> Order(const std::string& name) {
    // Comparing the names as text would put "2026-10" before "2026-7"; number pairs compare by
    // year first, then by week.
    const auto dash = name.find('-');
    return {std::stoi(name.substr(0, dash)), std::stoi(name.substr(dash + 1))};
}

}  // namespace

// --- Week names ----------------------------------------------------------------------------

struct NameCase {
    DateTime now;
    const char* current;
    const char* last;
};

// A name is the year in which the week began and the number of weeks since that year's first
// changeover, starting at 0. The first Wednesday of 2026 is 7 January; 4 March is 56 days later,
// and 56 / 7 gives "2026-8" from 17:00 on. A week that runs across new year keeps the old year's
// name.
TEST(InternetConnectionManagerWeeks, CompetitionNamesAroundEveryBoundary) {
    const std::vector<NameCase> cases = {
        // New year: 1 January 2026 is a Thursday; the week that began on 31 December runs on.
        {At(2025, 12, 31, 16, 59, 59), "2025-51", "2025-50"},
        {At(2025, 12, 31, 17, 0, 0), "2025-52", "2025-51"},
        {At(2026, 1, 1, 0, 0, 0), "2025-52", "2025-51"},
        {At(2026, 1, 4, 20, 0, 0), "2025-52", "2025-51"},  // Sunday 20:00
        {At(2026, 1, 7, 16, 59, 59), "2025-52", "2025-51"},
        // The changeover day: never empty, the new week from the exit hour on.
        {At(2026, 1, 7, 17, 0, 0), "2026-0", "2025-52"},
        {At(2026, 1, 7, 18, 0, 0), "2026-0", "2025-52"},
        {At(2026, 1, 7, 19, 0, 0), "2026-0", "2025-52"},
        {At(2026, 1, 8, 0, 0, 0), "2026-0", "2025-52"},
        // The old Sunday rule flipped "2026-2" back to "2026-1" here.
        {At(2026, 1, 11, 20, 0, 0), "2026-0", "2025-52"},
        {At(2026, 1, 12, 10, 0, 0), "2026-0", "2025-52"},
        {At(2026, 1, 14, 17, 0, 0), "2026-1", "2026-0"},
        // Month ends.
        {At(2026, 1, 31, 23, 59, 59), "2026-3", "2026-2"},
        {At(2026, 2, 1, 0, 0, 0), "2026-3", "2026-2"},
        {At(2026, 2, 28, 23, 0, 0), "2026-7", "2026-6"},
        {At(2026, 3, 4, 17, 30, 0), "2026-8", "2026-7"},
        // The next new year: Friday 1 January 2027.
        {At(2026, 12, 30, 17, 0, 1), "2026-51", "2026-50"},
        {At(2027, 1, 1, 12, 0, 0), "2026-51", "2026-50"},
        {At(2027, 1, 6, 17, 0, 0), "2027-0", "2026-51"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToIso8601());
        EXPECT_EQ(InternetConnectionManager::CurrentWeekNameAt(c.now, kCompetition), c.current);
        EXPECT_EQ(InternetConnectionManager::LastWeekNameAt(c.now, kCompetition), c.last);
    }
}

// Thursday falls on 1 January 2026, so "2026-0" begins six days earlier here than for the
// competition. The year 2025 had 52 Thursdays but 53 Wednesdays, so its last week is "2025-51"
// here and "2025-52" there.
TEST(InternetConnectionManagerWeeks, OneOnOneNamesChangeOnTheirOwnDay) {
    const std::vector<NameCase> cases = {
        {At(2026, 1, 1, 16, 0, 0), "2025-51", "2025-50"},
        {At(2026, 1, 1, 17, 0, 0), "2026-0", "2025-51"},
        {At(2026, 1, 4, 20, 0, 0), "2026-0", "2025-51"},
        {At(2026, 1, 7, 18, 0, 0), "2026-0", "2025-51"},  // the competition's day changes nothing here
        {At(2026, 1, 8, 17, 0, 0), "2026-1", "2026-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToIso8601());
        EXPECT_EQ(InternetConnectionManager::CurrentWeekNameAt(c.now, kMultiplay), c.current);
        EXPECT_EQ(InternetConnectionManager::LastWeekNameAt(c.now, kMultiplay), c.last);
    }
}

// At any two moments t1 < t2 the name at t2 is the same week or a later one, it changes exactly
// once a week, and last week's name is the name the week before had.
TEST(InternetConnectionManagerWeeks, NamesNeverGoBackAndChangeOncePerWeek) {
    // The added windows sit on the edges: exit and start at the same hour, an exit at midnight as
    // the day begins, and an exit on a half hour with the start at the very end of the day.
    const std::vector<Window> windows = {kCompetition, kMultiplay, {0, 19.0f, 19.0f}, {0, 0.0f, 2.0f},
                                         {6, 23.5f, 24.0f}};
    for (const Window& w : windows) {
        SCOPED_TRACE(::testing::Message() << "day " << w.changeoverDay << " exit " << w.exitHour);
        // The range crosses three new years, 2025, 2026 and 2027, where a name is most likely to
        // jump back.
        DateTime t = At(2024, 11, 20);
        const DateTime end = At(2027, 2, 10);
        std::string previous = InternetConnectionManager::CurrentWeekNameAt(t, w);
        DateTime lastChange = DateTime::MinValue();
        int changes = 0;
        // Half-hour steps from midnight land exactly on every exit hour used here, 23.5 included,
        // so a change is seen at its very moment and the gap can be compared with exactly 7 days.
        for (; t < end; t = t.AddMinutes(30)) {
            const std::string name = InternetConnectionManager::CurrentWeekNameAt(t, w);
            ASSERT_FALSE(name.empty());
            ASSERT_GE(Order(name), Order(previous)) << t.ToIso8601() << " " << name << " after " << previous;
            ASSERT_EQ(InternetConnectionManager::LastWeekNameAt(t, w),
                      InternetConnectionManager::CurrentWeekNameAt(t.AddDays(-7), w))
                << t.ToIso8601();
            if (name != previous) {
                // The first change has no earlier one to measure from, as the range starts in the
                // middle of a week.
                if (changes > 0) {
                    ASSERT_EQ((t - lastChange).TotalDays(), 7.0) << t.ToIso8601();
                }
                lastChange = t;
                ++changes;
            }
            previous = name;
        }
        // The range is 812 days or 116 weeks long, so this bound makes sure that the weekly
        // changes were really met and measured.
        EXPECT_GT(changes, 110);
    }
}

// --- Open period and countdowns -------------------------------------------------------------

TEST(InternetConnectionManagerWindows, ClosedOnlyStrictlyBetweenExitAndStart) {
    // Both limits themselves count as open: 17:00:00 is open, one second later is closed, and
    // 19:00:00 is open again. On other days the same hours have no effect.
    const std::vector<std::pair<DateTime, bool>> cases = {
        {At(2026, 1, 6, 18, 0, 0), true},     // Tuesday
        {At(2026, 1, 7, 16, 59, 59), true},   // Wednesday
        {At(2026, 1, 7, 17, 0, 0), true},
        {At(2026, 1, 7, 17, 0, 1), false},
        {At(2026, 1, 7, 18, 59, 59), false},
        {At(2026, 1, 7, 19, 0, 0), true},
        {At(2026, 1, 11, 18, 0, 0), true},    // Sunday
    };
    for (const auto& [now, open] : cases) EXPECT_EQ(InternetConnectionManager::IsOpenAt(now, kCompetition), open) << now.ToIso8601();
}

TEST(InternetConnectionManagerWindows, CountdownsToTheNextOpeningAndClosing) {
    struct Case {
        DateTime now;
        TimeSpan start;
        TimeSpan end;
    };
    // One of the two countdowns is zero in each case: the one to the start runs while closed, the
    // one to the end while open. From Monday 12:00 to Wednesday 17:00 is 2 days and 5 hours; from
    // Wednesday 19:30 the next exit is 6 days, 21 hours and 30 minutes away.
    const std::vector<Case> cases = {
        {At(2026, 1, 7, 10, 0, 0), TimeSpan(), TimeSpan(7, 0, 0)},            // before the exit hour
        {At(2026, 1, 7, 17, 30, 0), TimeSpan(1, 30, 0), TimeSpan()},          // closed
        {At(2026, 1, 7, 19, 30, 0), TimeSpan(), TimeSpan(6, 21, 30, 0)},      // after the start hour
        {At(2026, 1, 5, 12, 0, 0), TimeSpan(), TimeSpan(2, 5, 0, 0)},         // Monday noon
        {At(2026, 1, 8, 0, 0, 0), TimeSpan(), TimeSpan(6, 17, 0, 0)},         // Thursday midnight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToIso8601());
        EXPECT_EQ(InternetConnectionManager::RemainStartAt(c.now, kCompetition), c.start);
        EXPECT_EQ(InternetConnectionManager::RemainEndAt(c.now, kCompetition), c.end);
    }
}

// The gear countdown runs to the last second of the current month, on that month's length.
TEST(InternetConnectionManagerWindows, GearCountdownUsesTheCurrentMonthsLength) {
    struct Case {
        DateTime now;
        // The gear's own month, which need not be that of the moment: the countdown also runs
        // through the month after it. In February 2024, gear of month 1 has 29 days less one
        // second left, and month 12 is followed by January.
        int month;
        TimeSpan left;
    };
    const std::vector<Case> cases = {
        {At(2026, 1, 31, 23, 0, 0), 1, TimeSpan(0, 59, 59)},       // February is shorter: must not go negative
        {At(2026, 2, 28, 12, 0, 0), 2, TimeSpan(11, 59, 59)},      // March is longer: no extra days
        {At(2024, 2, 1, 0, 0, 0), 1, TimeSpan(28, 23, 59, 59)},    // leap year
        {At(2026, 4, 30, 0, 0, 0), 3, TimeSpan(0, 23, 59, 59)},    // the month after the gear's month
        {At(2026, 12, 31, 12, 0, 0), 12, TimeSpan(11, 59, 59)},
        {At(2027, 1, 10, 0, 0, 0), 12, TimeSpan(21, 23, 59, 59)},  // December's gear in January
        {At(2026, 5, 10, 0, 0, 0), 3, TimeSpan()},                 // two months on: over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToIso8601());
        EXPECT_EQ(InternetConnectionManager::RemainExitTimeForItemAt(c.now, c.month), c.left);
    }
}

// --- The service in a scene -------------------------------------------------------------------

class ConnectionSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(getenv("SHOWLOG") != nullptr);
        // Both are installed before the service is created, so that it works with the test's store
        // and clock from the beginning.
        engine::Preferences::SetCurrent(&prefs);
        engine::Clock::SetCurrent(&clock);
        service = scene.CreateObject("InternetConnectionManager")->AddComponent<InternetConnectionManager>();
        service->httpClient = &http;
        service->checkPopUpsAtStart = false;
    }
    void TearDown() override {
        // The flag, the clock and the store are process-wide, and the last two point to members of
        // this fixture, so they are reset before it is destroyed.
        ConnectionState::SetConnected(false);
        engine::Clock::SetCurrent(nullptr);
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
    }

    engine::MemoryPreferenceStore prefs;
    // The offset makes local time, 14:00, differ from UTC, 12:00, so that a mix-up of the two
    // shows in a test.
    engine::FakeClock clock{At(2026, 1, 7, 12, 0, 0), TimeSpan(2, 0, 0)};  // local time is UTC+2
    engine::FakeHttpClient http;
    engine::Scene scene;
    InternetConnectionManager* service = nullptr;
};

TEST_F(ConnectionSceneTest, ServerClockFollowsTheDateHeaderAndFeedsTheRecords) {
    Frames(1);
    // Before any answer the server clock is the device's local time.
    EXPECT_EQ(service->GetServerUtcNowTime(), clock.NowLocal());
    http.AnswerWithDate("Wed, 07 Jan 2026 18:00:00 GMT");
    int answers = 0;
    service->CheckInternetConnection([&](bool ok) {
        EXPECT_TRUE(ok);
        ++answers;
    });
    Frames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(service->_connected);
    EXPECT_EQ(service->GetServerUtcNowTime(), At(2026, 1, 7, 18, 0, 0));
    EXPECT_FALSE(service->IsPeriodCompetition());
    // No new check is made: the server clock moves on with the device clock from the last answer,
    // 18:00 plus 90 minutes, which passes the start hour of 19.
    clock.Advance(TimeSpan(1, 30, 0));
    EXPECT_EQ(service->GetServerUtcNowTime(), At(2026, 1, 7, 19, 30, 0));
    EXPECT_TRUE(service->IsPeriodCompetition());
    EXPECT_EQ(service->currentCompetitionName(), "2026-0");
    ASSERT_TRUE(PromotionData::serverNow);
    // The function is called after the clock moved and gives 19:30, so it asks for the time at
    // each call and does not keep the moment of the answer.
    EXPECT_EQ(PromotionData::serverNow(), At(2026, 1, 7, 19, 30, 0));
    ASSERT_TRUE(PromotionData::competitionIsOpen);
    EXPECT_TRUE(PromotionData::competitionIsOpen());
}

TEST_F(ConnectionSceneTest, PublishDateGatesTheCompetitionAndABadDateIsRefused) {
    http.AnswerWithDate("Wed, 07 Jan 2026 12:00:00 GMT");
    // A check may go without a callback; its answer still sets the server clock.
    service->CheckInternetConnection(nullptr);
    Frames(1);
    EXPECT_TRUE(service->IsPublishCompetition());  // until the designer data sets a date
    EXPECT_TRUE(service->SetPublishCompetitionDate({"2026-01-08T00:00:00Z"}));
    EXPECT_FALSE(service->IsPublishCompetition());
    EXPECT_FALSE(service->IsPeriodCompetition());
    // Before the publish date the countdown runs to that date and not to the weekly start hour:
    // from noon on 7 January to midnight is 12 hours.
    EXPECT_EQ(service->remainStartTime(), TimeSpan(12, 0, 0));
    EXPECT_FALSE(service->SetPublishCompetitionDate({"next Tuesday"}));
    // The refused text has not touched the date set before it.
    EXPECT_EQ(service->_datePublishCompetition, At(2026, 1, 8));
    EXPECT_TRUE(service->IsPublishMultiplay());
}

// A failed check does not stop the checking: the next ones come 20, 40, 80 s apart (at most
// the longest back-off), and the first that succeeds marks the game connected again on its own.
TEST_F(ConnectionSceneTest, PeriodicCheckBacksOffWhileOfflineAndRecoversOnItsOwn) {
    http.AnswerWithDate("Wed, 07 Jan 2026 12:00:00 GMT");
    Frames(1);
    service->CheckInternetConnectionRealTime();
    // The status reads 1 while checks succeed and 2 after one has failed.
    EXPECT_EQ(service->_status, 1);
    // Ten seconds in there is still only the first request, and by twenty seconds the second has
    // gone out, so the normal interval lies between the two.
    Frames(60 * 10 + 5);
    EXPECT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(service->_status, 1);

    http.FailWith("Network unreachable");
    // The client fails from here on, so the second periodic request is the first failed one, and
    // the back-off counts from it.
    Frames(60 * 10);
    EXPECT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(service->_status, 2);
    EXPECT_FALSE(service->_connected);
    Frames(60 * 19);
    EXPECT_EQ(http.Requests().size(), 2u) << "backing off: 20 s before the next";
    Frames(60 * 2);
    EXPECT_EQ(http.Requests().size(), 3u);
    Frames(60 * 37);
    EXPECT_EQ(http.Requests().size(), 3u) << "then 40 s";
    Frames(60 * 5);
    EXPECT_EQ(http.Requests().size(), 4u);

    // The network is back: the next check finds it, with no screen asking.
    http.AnswerWithDate("Wed, 07 Jan 2026 12:02:00 GMT");
    // One second more than the 80 s wait that follows the third failure in a row.
    Frames(60 * 81);
    EXPECT_EQ(http.Requests().size(), 5u);
    EXPECT_TRUE(service->_connected);
    EXPECT_EQ(service->_status, 1);
    service->CheckInternetConnectionRealTime();  // already running: no second routine
    // One request is due within these ten seconds; a second routine would add requests of its own.
    Frames(60 * 10);
    EXPECT_EQ(http.Requests().size(), 6u);

    // The back-off never grows beyond its longest.
    service->_failedChecks = 30;
    service->_status = 2;
    EXPECT_FLOAT_EQ(service->NextCheckDelay(), service->_maxCheckBackoffSeconds);
}

// The check sent while the window opens answers the checks asked soon after, also before it has
// come back; one asked once it is stale sends its own.
TEST_F(ConnectionSceneTest, TheEarlyCheckAnswersTheFirstChecksWithOneRequest) {
    // Keeps requests unanswered, so that the checks below are asked while the early one is still
    // on its way.
    http.Hang();
    service->SendFirstCheckEarly();
    // A second early call while the first is pending must not send another request.
    service->SendFirstCheckEarly();
    ASSERT_EQ(http.Requests().size(), 1u);
    Frames(1);
    std::vector<bool> answers;
    service->CheckInternetConnection([&](bool ok) { answers.push_back(ok); });
    Frames(5);
    service->CheckInternetConnection([&](bool ok) { answers.push_back(ok); });
    Frames(1);
    EXPECT_TRUE(answers.empty());
    http.AnswerWithDate("Wed, 07 Jan 2026 18:00:00 GMT");
    // Completing the one pending request has to answer both waiting checks, although neither sent
    // a request.
    http.CompletePending();
    Frames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(service->GetServerUtcNowTime(), At(2026, 1, 7, 18, 0, 0));

    // Runs one second of frames past the time for which the early answer counts as fresh, so the
    // next check has to send its own request.
    Frames(60 * static_cast<int>(InternetConnectionManager::EarlyCheckFreshSeconds + 1));
    http.FailWith("Network unreachable");
    service->CheckInternetConnection([&](bool ok) { answers.push_back(ok); });
    Frames(2);
    EXPECT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
}

TEST_F(ConnectionSceneTest, AClientThatNeverAnswersStillGetsAnAnswer) {
    http.Hang();
    service->_pingTimeoutSeconds = 0.2f;
    Frames(1);
    std::optional<bool> answer;
    service->CheckInternetConnection([&](bool ok) { answer = ok; });
    // Frame time and real time both pass in the loop below. The limit of 5 s is far above the 0.2
    // s time-out and only ends the test should no answer come.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!answer && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    ASSERT_EQ(http.Requests().size(), 1u);
    // The same limit is also handed to the client with the request.
    EXPECT_FLOAT_EQ(static_cast<float>(http.Requests()[0].timeoutSeconds), 0.2f);
}

TEST_F(ConnectionSceneTest, StartOfDayPopUps) {
    engine::GameObject* rateUs = scene.CreateObject("RateUs");
    engine::GameObject* gear = scene.CreateObject("Gear");
    service->rateUsManager = rateUs;
    service->addGearManager = gear;
    int gearFills = 0;
    // Counts how often the gear pop-up is filled, which its active flag alone could not tell, as
    // nothing here hides it again.
    service->showNewGearPopUp = [&] { ++gearFills; };
    Frames(1);
    EXPECT_FALSE(rateUs->activeSelf());
    EXPECT_FALSE(gear->activeSelf());

    service->ProcessStartPopUps(At(2026, 4, 18));  // the rate-us day
    EXPECT_TRUE(rateUs->activeSelf());
    // The stored 1 is what keeps the pop-up from coming back when the same day is processed again.
    EXPECT_EQ(prefs.GetInt("RateUs"), 1);
    rateUs->SetActive(false);
    service->ProcessStartPopUps(At(2026, 4, 18));  // offered once
    EXPECT_FALSE(rateUs->activeSelf());

    service->ProcessStartPopUps(At(2026, 11, 2));
    EXPECT_TRUE(gear->activeSelf());
    EXPECT_EQ(gearFills, 1);
    service->ProcessStartPopUps(At(2026, 11, 20));  // clears the others, never November
    EXPECT_EQ(prefs.GetInt("RateUs"), 0);
    EXPECT_EQ(prefs.GetInt("NovGear"), 1);
    // The mark of November 2026 is still stored, so the same month a year later does not fill the
    // pop-up again.
    service->ProcessStartPopUps(At(2027, 11, 1));
    EXPECT_EQ(gearFills, 1);

    // Moves the rate-us day onto 1 April so that both pop-ups fall on one date. The gear mark
    // stays 0, so the gear pop-up is not counted as shown.
    service->_rateUsDay = 1;
    service->ProcessStartPopUps(At(2027, 4, 1));  // the rate-us day wins over the gear date
    EXPECT_EQ(gearFills, 1);
    EXPECT_EQ(prefs.GetInt("AprilGear"), 0);
}

// --- Real requests on the loopback interface ------------------------------------------------

class ReachabilityTest : public ConnectionSceneTest {
protected:
    void SetUp() override {
        // The base fixture creates the service with the fake client, so it has to run before the
        // client is replaced.
        ConnectionSceneTest::SetUp();
        service->httpClient = &realHttp;
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Sun, 11 Jan 2026 20:00:00 GMT");
            res.set_content("ok", "text/plain");
        });
        server.Get("/nodate", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server.Get("/baddate", [](const httplib::Request&, httplib::Response& res) {
            // A date in a form that HTTP does not use for this header, so there is a header but no
            // time to take from it.
            res.set_header("Date", "2026-01-11 20:00:00");
            res.set_content("ok", "text/plain");
        });
        server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            // The date is valid here, so the status alone has to make the check fail.
            res.set_header("Date", "Sun, 11 Jan 2026 20:00:00 GMT");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Waits up to 300 * 10 ms = 3 s, longer than the time-out used with it, but leaves
            // early once quit is set so that teardown does not wait for it.
            for (int i = 0; i < 300 && !quit; ++i) std::this_thread::sleep_for(10ms);
            res.set_header("Date", "Sun, 11 Jan 2026 20:00:00 GMT");
        });
        // Binding comes before the thread starts, so the port is known when the tests build their
        // addresses.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // Gives the server thread up to 200 * 5 ms = 1 s to start; a request sent earlier could
        // fail for the wrong reason.
        for (int i = 0; i < 200 && !server.is_running(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(server.is_running());
        Frames(1);
    }
    void TearDown() override {
        // Set before the stop so that a waiting slow handler returns. The thread is then joined
        // before the server and the flag it uses are destroyed.
        quit = true;
        server.stop();
        // There is no thread to join if an assertion in SetUp ended it before the thread was
        // started.
        if (thread.joinable()) thread.join();
        ConnectionSceneTest::TearDown();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Runs frames until the check answers (or 10 s of real time pass).
    std::optional<bool> Check(const std::string& url) {
        service->_pingUrl = url;
        std::optional<bool> answer;
        service->CheckInternetConnection([&](bool ok) { answer = ok; });
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!answer && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(2ms);
        }
        return answer;
    }

    engine::HttpClient realHttp;
    httplib::Server server;
    std::thread thread;
    // Written by the test thread and read by a handler on a server thread, hence atomic.
    std::atomic<bool> quit{false};
    int port = 0;
};

TEST_F(ReachabilityTest, AChosenDateBecomesTheServerClock) {
    EXPECT_EQ(Check(Url("/ok")), std::optional<bool>(true));
    EXPECT_TRUE(service->_connected);
    EXPECT_EQ(service->_nowServerUtcTime, At(2026, 1, 11, 20, 0, 0));
    EXPECT_EQ(service->GetServerUtcNowTime(), At(2026, 1, 11, 20, 0, 0));
    // Sunday evening still belongs to the week that began on Wednesday 7 January.
    EXPECT_EQ(service->currentCompetitionName(), "2026-0");
}

TEST_F(ReachabilityTest, NoOrBadDateHeaderErrorStatusSlownessOrNoPeerFailAndKeepTheClock) {
    ASSERT_EQ(Check(Url("/ok")), std::optional<bool>(true));
    // The fake clock stands still, so a server clock that is kept has to match exactly, however
    // long the failing checks take.
    const DateTime before = service->GetServerUtcNowTime();
    service->_pingTimeoutSeconds = 0.5f;
    for (const std::string path : {"/nodate", "/baddate", "/error", "/slow"}) {
        SCOPED_TRACE(path);
        // Each case starts connected, so the offline state checked below comes from this check and
        // not from the case before.
        service->SetConnected(true);
        engine::LogCapture log;
        EXPECT_EQ(Check(Url(path)), std::optional<bool>(false));
        EXPECT_FALSE(service->_connected);
        EXPECT_EQ(service->GetServerUtcNowTime(), before);
        // The capture is new in each round, so this asks for one line per failed check.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // Nobody listening at all.
    const int closedPort = FreePort();
    service->SetConnected(true);
    EXPECT_EQ(Check("http://127.0.0.1:" + std::to_string(closedPort) + "/"), std::optional<bool>(false));
    EXPECT_FALSE(service->_connected);
}
