/*
 * Checks the scripted ad service that other tests can use in place of a real one. A test sets the
 * outcome first, then calls Initialize, Load or Show, and the answer comes back through callbacks,
 * at once or, while Hold is on, at the next Release. The rule throughout is that one Show ends in
 * one report: either a completion or a failure to start. The last test covers swapping the
 * process-wide service.
 */
#include <gtest/gtest.h>

#include "engine/services/FakeAds.h"

using namespace engine;

namespace {
// Counts what one Show reported.
struct ShowLog {
    int completions = 0, failedStarts = 0, starts = 0;
    AdShowCompletion last = AdShowCompletion::Failed;
    AdError error = AdError::None;
    std::string message;
    AdShowCallbacks Callbacks() {
        // The callbacks keep a pointer to this log, so it must outlive any show that may still
        // report to it. The fourth callback is left empty on purpose, as a caller may do.
        return {[this](AdShowCompletion c) { ++completions; last = c; },
                [this](AdError e, const std::string& m) { ++failedStarts; error = e; message = m; },
                [this] { ++starts; }, {}};
    }
    int Total() const { return completions + failedStarts; }
};
}  // namespace

TEST(FakeAdsTest, EachShowEndsExactlyOnceWithTheScriptedOutcome) {
    FakeAds ads;
    // Starts out as a failure, so a success below proves that the callback ran.
    AdResult init = AdResult::Failed(AdError::Unknown, "not called");
    ads.Initialize("game-1", true, [&](const AdResult& r) { init = r; });
    EXPECT_TRUE(init.ok);
    EXPECT_TRUE(ads.IsInitialized());
    ASSERT_EQ(ads.InitCalls().size(), 1u);
    EXPECT_TRUE(ads.InitCalls()[0].testMode);

    struct Case { AdShowCompletion outcome; };
    for (Case c : {Case{AdShowCompletion::Completed}, Case{AdShowCompletion::Skipped}, Case{AdShowCompletion::Failed}}) {
        ads.SetShowOutcome(c.outcome);
        ShowLog log;
        ads.Show("Rewarded", log.Callbacks());
        EXPECT_EQ(log.completions, 1);
        EXPECT_EQ(log.failedStarts, 0);
        EXPECT_EQ(log.last, c.outcome);
        EXPECT_EQ(log.starts, 1);
    }

    // A failure to start takes precedence over the scripted completion and also suppresses the
    // start callback.
    ads.SetShowFailsToStart(AdError::VideoPlayerError, "codec missing");
    ShowLog failed;
    ads.Show("Rewarded", failed.Callbacks());
    EXPECT_EQ(failed.completions, 0);
    EXPECT_EQ(failed.failedStarts, 1);
    EXPECT_EQ(failed.starts, 0);
    EXPECT_EQ(failed.error, AdError::VideoPlayerError);
    EXPECT_EQ(failed.message, "codec missing");
    EXPECT_EQ(AdErrorName(failed.error), "VIDEO_PLAYER_ERROR");

    ads.Show("Rewarded", {});  // empty callbacks are fine
    // Three scripted outcomes, one failed start and one show without callbacks make five; failed
    // starts are recorded too.
    EXPECT_EQ(ads.ShowCalls().size(), 5u);
}

TEST(FakeAdsTest, LoadsAreNeededAndUsedUpWhenRequired) {
    FakeAds ads;
    ads.SetRequireLoad(true);
    ShowLog early;
    ads.Show("Rewarded", early.Callbacks());
    // Neither initialized nor loaded: the missing initialization is the error reported.
    EXPECT_EQ(early.error, AdError::NotInitialized);

    AdResult load;
    ads.Load("Rewarded", [&](const AdResult& r) { load = r; });
    EXPECT_FALSE(load.ok);  // not initialised yet
    EXPECT_EQ(load.error, AdError::NotInitialized);

    ads.Initialize("g", false, {});
    ads.Load("Rewarded", [&](const AdResult& r) { load = r; });
    EXPECT_TRUE(load.ok);
    ShowLog first, second;
    ads.Show("Rewarded", first.Callbacks());
    EXPECT_EQ(first.completions, 1);
    // One load pays for one show, so the second fails with NotReady although the service is still
    // initialized.
    ads.Show("Rewarded", second.Callbacks());  // the load was used up
    EXPECT_EQ(second.failedStarts, 1);
    EXPECT_EQ(second.error, AdError::NotReady);
}

TEST(FakeAdsTest, FailuresAndHeldAnswers) {
    FakeAds ads;
    ads.SetInitResult(AdResult::Failed(AdError::InternalError, "no network"));
    AdResult init;
    ads.Initialize("g", false, [&](const AdResult& r) { init = r; });
    EXPECT_FALSE(init.ok);
    EXPECT_EQ(init.message, "no network");
    EXPECT_FALSE(ads.IsInitialized());

    ads.SetInitResult(AdResult::Ok());
    ads.Hold(true);
    int initAnswers = 0;
    ads.Initialize("g", false, [&](const AdResult&) { ++initAnswers; });
    ShowLog held;
    // This instance does not require loads, so the show is accepted and held even though
    // initialization has not been answered.
    ads.Show("Rewarded", held.Callbacks());
    EXPECT_EQ(initAnswers, 0);
    EXPECT_EQ(held.Total(), 0);
    // One held initialization and one held show.
    EXPECT_EQ(ads.HeldCount(), 2u);
    ads.Release();
    ads.Release();  // nothing is delivered twice
    EXPECT_EQ(initAnswers, 1);
    EXPECT_EQ(held.completions, 1);
    EXPECT_TRUE(ads.IsInitialized());

    ads.Hold(false);
    ads.SetLoadResult(AdResult::Failed(AdError::NoConnection, "offline"));
    AdResult load;
    ads.Load("Rewarded", [&](const AdResult& r) { load = r; });
    EXPECT_EQ(load.error, AdError::NoConnection);
}

TEST(FakeAdsTest, TheProcessWideServiceCanBeReplaced) {
    Ads::SetCurrent(nullptr);
    // With nothing installed, current() gives a built-in service, whose address must be the same
    // again after the swap.
    IAds& standin = Ads::current();
    FakeAds mine;
    Ads::SetCurrent(&mine);
    EXPECT_EQ(&Ads::current(), &mine);
    // Also needed because mine is a local and must not stay installed after the test.
    Ads::SetCurrent(nullptr);
    EXPECT_EQ(&Ads::current(), &standin);
}
