/*
 * Checks which reminders are scheduled when the game goes to the background and that they are
 * cancelled on return. A fake clock supplies the current moment and a recording service keeps what
 * was sent, both as a pending list and as a full history. The manager registers its channel in its
 * first frame and ignores pause notices before that, so tests run a frame first. Each pause
 * schedules two reminders, the daily one at index 0 and the come-back one at index 1.
 */
#include <gtest/gtest.h>

#include "data/DayResetManager.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Scene.h"
#include "engine/services/RecordingNotifications.h"
#include "shell/ads/AndroidMobileNotificationManager.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

class AndroidMobileNotificationManagerTest : public ::testing::Test {
protected:
    // Ten minutes before midnight, which agrees with the fixture's default of ten minutes to the
    // reset. The clock is declared before the scope that installs it, so it is built first and
    // destroyed last.
    AndroidMobileNotificationManagerTest() : clock(DateTime(2026, 3, 14, 23, 50, 0, engine::DateTimeKind::Utc)), scoped(clock) {}

    AndroidMobileNotificationManager* AddManager() {
        auto* m = scene.CreateObject("Notifications")->AddComponent<AndroidMobileNotificationManager>();
        m->service = &notes;
        // Reads resetIn at the time of each call, so a test can change the count-down after the
        // manager has been set up.
        m->timeToDayReset = [this] { return resetIn; };
        return m;
    }
    DateTime Now() const { return clock.NowLocal(); }

    engine::FakeClock clock;
    engine::ScopedClock scoped;
    engine::RecordingNotifications notes;
    engine::Scene scene;
    TimeSpan resetIn = TimeSpan::FromMinutes(10);
};

TEST_F(AndroidMobileNotificationManagerTest, StartRegistersTheChannelAndClearsOldReminders) {
    auto* m = AddManager();
    m->OnApplicationPause(true);  // before the scene starts nothing is sent
    EXPECT_TRUE(notes.History().empty());
    scene.Frame(0.1f);
    ASSERT_EQ(notes.Channels().size(), 1u);
    const auto& ch = notes.Channels()[0];
    EXPECT_EQ(ch.id, "tolvaro_channel");
    EXPECT_EQ(ch.name, "Tolvaro Channel");
    EXPECT_EQ(ch.description, "Tolvaro android notification channel");
    EXPECT_EQ(ch.importance, 4);
    EXPECT_EQ(notes.CancelAllCount(), 1);
    EXPECT_TRUE(m->_active);
}

TEST_F(AndroidMobileNotificationManagerTest, LeavingSchedulesTheDailyAndComeBackRemindersAndReturningCancelsThem) {
    AddManager();
    scene.Frame(0.1f);
    const DateTime left = Now();
    scene.onApplicationPause.Invoke(true);  // the game goes to the background

    ASSERT_EQ(notes.Pending().size(), 2u);
    const auto& daily = notes.Pending()[0];
    const auto& back = notes.Pending()[1];
    EXPECT_EQ(daily.channelId, "tolvaro_channel");
    EXPECT_EQ(daily.notification.title, "Daily Challenges Refreshed");
    EXPECT_EQ(daily.notification.text, "Complete some tasks in the game and earn yourself some cash");
    EXPECT_EQ(daily.notification.fireTime, left + TimeSpan::FromMinutes(10));  // the coming reset
    EXPECT_EQ(daily.notification.repeatInterval, TimeSpan::FromHours(24));
    EXPECT_EQ(back.channelId, "tolvaro_channel");
    EXPECT_EQ(back.notification.title, "Continue Your Journey");
    EXPECT_EQ(back.notification.text, "Take your wrestler to the top of the wrestling world today");
    EXPECT_EQ(back.notification.fireTime, left + TimeSpan::FromDays(5));
    EXPECT_EQ(back.notification.repeatInterval, TimeSpan::FromDays(5));
    for (const auto& n : notes.Pending()) {
        EXPECT_EQ(n.notification.smallIcon, "tolvaro_small_icon");
        EXPECT_EQ(n.notification.largeIcon, "tolvaro_large_icon");
    }

    scene.onApplicationPause.Invoke(false);  // back in the game
    EXPECT_TRUE(notes.Pending().empty());

    // Leaving again schedules a fresh pair from the new moment; never more than one pair.
    clock.Advance(TimeSpan::FromHours(3));
    resetIn = TimeSpan::FromHours(21);
    scene.onApplicationPause.Invoke(true);
    ASSERT_EQ(notes.Pending().size(), 2u);
    // Three hours have passed and the reset is 21 hours away, so the daily reminder falls 24 hours
    // after the first leaving. The come-back one counts its five days from the second leaving.
    EXPECT_EQ(notes.Pending()[0].notification.fireTime, left + TimeSpan::FromHours(24));
    EXPECT_EQ(notes.Pending()[1].notification.fireTime, left + TimeSpan::FromHours(3) + TimeSpan::FromDays(5));
    // Two reminders for each of the two pauses; cancelling empties the pending list but not the
    // history.
    EXPECT_EQ(notes.History().size(), 4u);
}

TEST_F(AndroidMobileNotificationManagerTest, ResetTimesAndPeriodsAtTheirEdges) {
    auto* m = AddManager();
    scene.Frame(0.1f);

    // A time 30 minutes in the past is raised to the current moment.
    resetIn = -TimeSpan::FromMinutes(30);  // the reset is already due: it fires at once, not in the past
    m->_gameClosedNotificationDays = 2;
    m->OnApplicationPause(true);
    EXPECT_EQ(notes.Pending()[0].notification.fireTime, Now());
    EXPECT_EQ(notes.Pending()[1].notification.fireTime, Now() + TimeSpan::FromDays(2));
    EXPECT_EQ(notes.Pending()[1].notification.repeatInterval, TimeSpan::FromHours(48));
    // Returning empties the pending list, so indexes 0 and 1 refer to the new pair after the next
    // pause.
    m->OnApplicationPause(false);

    m->_gameClosedNotificationDays = 0;  // a period of nothing would repeat without end
    m->OnApplicationPause(true);
    // Zero days is raised to one day, hence 24 hours.
    EXPECT_EQ(notes.Pending()[1].notification.repeatInterval, TimeSpan::FromHours(24));
    m->OnApplicationPause(false);

    // Without the daily-reset service the next local midnight stands in.
    m->timeToDayReset = nullptr;
    m->OnApplicationPause(true);
    // The clock has stood at 23:50 since the fixture was built, so midnight is ten minutes off.
    EXPECT_EQ(notes.Pending()[0].notification.fireTime, Now() + TimeSpan::FromMinutes(10));
    m->OnApplicationPause(false);

    // With it, its own count-down decides.
    auto* resets = scene.CreateObject("DayResetManager")->AddComponent<DayResetManager>();
    // The hook is still null, so the manager now asks this component: a day of 24 hours less the
    // 20 already gone leaves 4.
    resets->_previousDate = Now() - TimeSpan::FromHours(20);
    m->OnApplicationPause(true);
    EXPECT_EQ(notes.Pending()[0].notification.fireTime, Now() + TimeSpan::FromHours(4));
}

TEST_F(AndroidMobileNotificationManagerTest, ADestroyedManagerNoLongerHearsThePauseNotice) {
    auto* m = AddManager();
    scene.Frame(0.1f);
    m->gameObject()->Destroy();
    // Lets the destruction take effect, after which the scene's pause notice must find no listener
    // of this manager.
    scene.Frame(0.1f);
    scene.onApplicationPause.Invoke(true);
    EXPECT_TRUE(notes.History().empty());
}

}  // namespace
