/*
 * Checks that the logging sink writes one line for each event it is sent, and that a recording
 * sink installed with SetCurrent receives the calls made through current().
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/services/LogAnalytics.h"
#include "engine/services/RecordingAnalytics.h"

using namespace engine;

TEST(LogAnalyticsTest, OneLinePerEventAndARecordingDouble) {
    LogCapture log;
    Log::SetPrinting(false);
    Analytics::SetCurrent(nullptr);
    Analytics::current().LevelStart();
    LogAnalytics().LevelEnd("show");
    Log::SetPrinting(true);
    EXPECT_EQ(log.Count("[Analytics] level_start"), 1);
    EXPECT_EQ(log.Count("[Analytics] level_end show"), 1);

    RecordingAnalytics recorded;
    Analytics::SetCurrent(&recorded);
    Analytics::current().LevelStart();
    Analytics::current().LevelEnd();
    // Uninstalls the local object before it goes out of scope, because SetCurrent was given its
    // address.
    Analytics::SetCurrent(nullptr);
    ASSERT_EQ(recorded.Events().size(), 2u);
    EXPECT_EQ(recorded.Events()[0].event, "level_start");
    EXPECT_EQ(recorded.Events()[1].event, "level_end");
}
