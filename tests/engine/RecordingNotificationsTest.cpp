/*
 * Checks the notification double, which keeps channels, pending notifications and a history in
 * memory where a test can read them. Channels are registered first, then notifications are sent to
 * a channel id, and CancelAll clears what is pending. The second test covers the log output and
 * the installing of a current service.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/services/RecordingNotifications.h"

using namespace engine;

namespace {
LocalNotification Reminder(const std::string& title, DateTime when, TimeSpan every) {
    return {title, "text", "tolvaro_small_icon", "tolvaro_large_icon", when, every};
}
}  // namespace

TEST(RecordingNotificationsTest, RecordsChannelsScheduleAndCancel) {
    RecordingNotifications n;
    n.RegisterChannel({"tolvaro_channel", "Tolvaro Channel", "Tolvaro android notification channel", 4});
    n.RegisterChannel({"tolvaro_channel", "Tolvaro Channel", "again", 4});  // same id replaces
    ASSERT_EQ(n.Channels().size(), 1u);
    EXPECT_EQ(n.Channels()[0].description, "again");

    DateTime leave(2020, 10, 11, 23, 30, 0, DateTimeKind::Local);
    int a = n.Send(Reminder("Daily Challenges Refreshed", leave.AddMinutes(30), TimeSpan(24, 0, 0)), "tolvaro_channel");
    int b = n.Send(Reminder("Continue Your Journey", leave.AddDays(5), TimeSpan(5, 0, 0, 0)), "tolvaro_channel");
    EXPECT_NE(a, b);
    ASSERT_EQ(n.Pending().size(), 2u);
    // 23:30 on 11 October plus 30 minutes is midnight at the start of the 12th, so the date has to
    // roll over.
    EXPECT_EQ(n.Pending()[0].notification.fireTime, DateTime(2020, 10, 12));
    EXPECT_EQ(n.Pending()[1].notification.repeatInterval.Days(), 5);
    EXPECT_EQ(n.Pending()[1].notification.largeIcon, "tolvaro_large_icon");

    n.CancelAll();
    EXPECT_TRUE(n.Pending().empty());
    // Cancelling empties the pending list, but the history still holds both notifications.
    EXPECT_EQ(n.History().size(), 2u);
    EXPECT_EQ(n.CancelAllCount(), 1);
}

TEST(RecordingNotificationsTest, LogsWhenAskedAndWarnsOfUnknownChannels) {
    LogCapture log;
    Log::SetPrinting(false);
    RecordingNotifications quiet;
    quiet.Send(Reminder("x", DateTime(2020, 1, 1), TimeSpan()), "nowhere");
    EXPECT_EQ(log.Count("not registered"), 1);
    // An unknown channel only causes a warning; the notification is still recorded.
    EXPECT_EQ(quiet.Pending().size(), 1u);

    RecordingNotifications loud(true);
    loud.RegisterChannel({"c", "C", "d", 4});
    loud.Send(Reminder("Continue Your Journey", DateTime(2020, 10, 16, 8, 0, 0), TimeSpan(5, 0, 0, 0)), "c");
    loud.CancelAll();
    Log::SetPrinting(true);
    // The interval is logged in whole hours: 5 days * 24 is 120.
    EXPECT_TRUE(log.Contains("[Notifications] Scheduled \"Continue Your Journey\" for 2020-10-16 08:00:00, every 120 h"));
    EXPECT_TRUE(log.Contains("[Notifications] All notifications cancelled."));

    Notifications::SetCurrent(&quiet);
    EXPECT_EQ(&Notifications::current(), &quiet);
    // Takes the local object out of use before it is destroyed.
    Notifications::SetCurrent(nullptr);
    EXPECT_NE(&Notifications::current(), &quiet);
}
