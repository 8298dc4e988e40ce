/*
 * Drives the advert service manager against a fake advert provider inside a scene stepped by hand.
 * The first frame makes the manager initialise the provider and, once that succeeds, load a
 * rewarded advert; a play request then shows it, and its ending comes back through callbacks as
 * events and a fresh load. The fixture writes these events into one list, so tests can check their
 * order as well as their presence. Time passes only through frames, which is how the retry delays
 * are measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/services/FakeAds.h"
#include "home/DailyChallengesDataManager.h"
#include "shell/ads/AdsManager.h"

namespace {

using engine::AdError;
using engine::AdResult;
using engine::AdShowCompletion;

constexpr const char* kPlacement = "Rewarded_Android";

class AdsManagerTest : public ::testing::Test {
protected:
    // The service and the ids are set before any frame runs, because the manager initialises the
    // provider during its first frame. Tests therefore call Frame once after this before they look
    // at the provider's calls.
    AdsManager* AddManager() {
        auto* m = scene->CreateObject("AdsManager")->AddComponent<AdsManager>();
        m->service = &ads;
        m->_gameAndroidID = "game-7";
        m->_androidPlacementRewardedID = kPlacement;
        m->onWatchVideoChallenge = [this] { events.push_back("challenge saved"); };
        m->finishedTakedReward.AddListener([this] { events.push_back("reward"); });
        m->finishedWatchingAd.AddListener([this] { events.push_back("closed"); });
        return m;
    }
    // A step of 0.125 is exact in binary, so sums have no rounding error: 4.75 s is 38 frames, and
    // the 0.25 s that follows is 2 more, reaching 5 s exactly.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / 0.125f); i < n; ++i) scene->Frame(0.125f);
    }

    // Declared before the scene and so destroyed after it, since managers in the scene keep a
    // plain pointer to it.
    engine::FakeAds ads;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::vector<std::string> events;
};

TEST_F(AdsManagerTest, EveryEndingRaisesItsEventsInOrderAndLoadsTheNextAdvert) {
    struct Case {
        const char* name;
        bool failsToStart;
        AdShowCompletion outcome;
        std::vector<std::string> events;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {"completed", false, AdShowCompletion::Completed, {"challenge saved", "reward", "closed"}, "show completed"},
        {"skipped", false, AdShowCompletion::Skipped, {"closed"}, "Player skipped the ad. \nplacement ID: Rewarded_Android"},
        {"failed", false, AdShowCompletion::Failed, {"closed"}, "failed to show"},
        // The screen that asked still hears that the advert is over, and no reward comes.
        {"failed to start", true, AdShowCompletion::Failed, {"closed"},
         "Error showing Ad Unit Rewarded_Android: NO_CONNECTION - offline"},
    };
    for (const Case& c : cases) {
        // Assigned in place, so the address stays the same while the recorded calls and the
        // configured results start afresh for each case.
        ads = engine::FakeAds();
        scene = std::make_unique<engine::Scene>();
        events.clear();
        AdsManager* m = AddManager();
        scene->Frame(0.125f);
        ASSERT_EQ(ads.InitCalls().size(), 1u);
        EXPECT_EQ(ads.InitCalls()[0].gameId, "game-7");
        ASSERT_EQ(ads.LoadCalls().size(), 1u) << "a rewarded advert is loaded once the service is up";

        if (c.failsToStart) ads.SetShowFailsToStart(AdError::NoConnection, "offline");
        else ads.SetShowOutcome(c.outcome);
        engine::LogCapture log;
        // The provider is not holding its answers here, so the show runs to its end inside this
        // call and the events can be checked straight away.
        m->PlayRewardedVideoAd();
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
        EXPECT_EQ(ads.ShowCalls(), std::vector<std::string>{kPlacement});
        EXPECT_EQ(ads.LoadCalls().size(), 2u) << c.name << ": the next request finds one ready";
        EXPECT_FALSE(m->IsShowingAd());
    }
}

TEST_F(AdsManagerTest, OnlyAnAdvertWatchedToTheEndAdvancesTheVideoChallengeBeforeTheReward) {
    auto* challenges = scene->CreateObject("DailyChallengesDataManager")->AddComponent<DailyChallengesDataManager>();
    challenges->_challengeWatchVideo.challengeQuantity = 3;
    AdsManager* m = AddManager();
    // Clears the recording hook set by the fixture; without a hook the manager advances the
    // challenge found in the scene itself.
    m->onWatchVideoChallenge = nullptr;  // the game's own step
    std::vector<int> progressAtReward;
    m->finishedTakedReward.AddListener(
        [&] { progressAtReward.push_back(challenges->_challengeWatchVideo.ChallengeProgress()); });
    scene->Frame(0.125f);

    // Two of the five adverts are completed, so progress ends at 2. The reward listener reads 1
    // and then 2, not 0 and 1, which shows that the challenge is advanced before the reward is
    // raised.
    for (AdShowCompletion outcome : {AdShowCompletion::Skipped, AdShowCompletion::Failed, AdShowCompletion::Completed,
                                     AdShowCompletion::Skipped, AdShowCompletion::Completed}) {
        ads.SetShowOutcome(outcome);
        m->PlayRewardedVideoAd();
    }
    EXPECT_EQ(challenges->_challengeWatchVideo.ChallengeProgress(), 2);
    EXPECT_EQ(progressAtReward, (std::vector<int>{1, 2}));
}

TEST_F(AdsManagerTest, ARequestWhileAnAdvertIsOpenIsIgnored) {
    AdsManager* m = AddManager();
    scene->Frame(0.125f);
    // Holding keeps the provider's answer back until Release, which leaves the manager in its
    // showing state for the second request.
    ads.Hold(true);  // the advert is playing
    m->PlayRewardedVideoAd();
    engine::LogCapture log;
    m->PlayRewardedVideoAd();
    EXPECT_TRUE(log.Contains("already showing"));
    EXPECT_EQ(ads.ShowCalls().size(), 1u);
    ads.Hold(false);
    ads.Release();
    EXPECT_EQ(events, (std::vector<std::string>{"challenge saved", "reward", "closed"}));
    m->PlayRewardedVideoAd();  // once it has ended the next one may start
    EXPECT_EQ(ads.ShowCalls().size(), 2u);
}

TEST_F(AdsManagerTest, AFailedInitialisationIsRetriedAfterAGrowingDelay) {
    ads.SetInitResult(AdResult::Failed(AdError::InternalError, "no network"));
    engine::LogCapture log;
    AddManager();
    scene->Frame(0.125f);
    EXPECT_EQ(ads.InitCalls().size(), 1u);
    EXPECT_TRUE(log.Contains("INTERNAL_ERROR - no network"));
    // The first retry is due after 5 s: at 4.75 s there is still one call, and the next two frames
    // bring the second. The following wait is 10 s, tested in the same way as 9.75 s plus 0.25 s.
    Seconds(4.75f);
    EXPECT_EQ(ads.InitCalls().size(), 1u) << "not in a tight loop";
    Seconds(0.25f);
    EXPECT_EQ(ads.InitCalls().size(), 2u);
    Seconds(9.75f);
    EXPECT_EQ(ads.InitCalls().size(), 2u) << "the second wait is twice as long";
    // Set just before the third attempt falls due, so that this attempt is the one that succeeds.
    ads.SetInitResult(AdResult::Ok());
    Seconds(0.25f);
    EXPECT_EQ(ads.InitCalls().size(), 3u);
    EXPECT_EQ(ads.LoadCalls().size(), 1u);  // up at last: the advert loads
    // Longer than a third doubled wait of 20 s would be, so a retry still pending after the
    // success would show up.
    Seconds(60.0f);
    EXPECT_EQ(ads.InitCalls().size(), 3u);
}

TEST_F(AdsManagerTest, AFailedLoadIsRetriedAfterADelay) {
    ads.SetLoadResult(AdResult::Failed(AdError::NoConnection, "offline"));
    engine::LogCapture log;
    AddManager();
    scene->Frame(0.125f);
    EXPECT_EQ(ads.LoadCalls().size(), 1u);
    EXPECT_TRUE(log.Contains("failed to load"));
    Seconds(4.75f);
    EXPECT_EQ(ads.LoadCalls().size(), 1u);
    ads.SetLoadResult(AdResult::Ok());
    // The load waits the same 5 s as a first failed initialisation, and a success ends the
    // retries.
    Seconds(0.25f);
    EXPECT_EQ(ads.LoadCalls().size(), 2u);
    Seconds(30.0f);
    EXPECT_EQ(ads.LoadCalls().size(), 2u);
}

TEST_F(AdsManagerTest, CashRewardComesFromTheDesignerData) {
    AdsManager* m = AddManager();
    EXPECT_EQ(m->CashReward(), 20);
    AdsDeveloperJSONData data;
    data.cash = 35;
    m->GetDeveloperData(data);
    EXPECT_EQ(m->CashReward(), 35);
    // A negative amount is ignored and the last good value, 35, stays; it does not fall back to
    // the initial 20.
    data.cash = -50;  // bad designer data
    m->GetDeveloperData(data);
    EXPECT_EQ(m->CashReward(), 35);
}

TEST_F(AdsManagerTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    AdsManager* m = AddManager();
    scene->Frame(0.125f);
    ads.Hold(true);
    m->PlayRewardedVideoAd();
    // Destroys the manager while its advert is still open. The provider outlives the scene and
    // still has the callbacks, so Release delivers an answer to a manager that no longer exists.
    scene.reset();
    ads.Release();  // must not touch the destroyed service
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsManagerTest, ASecondServiceWarnsAndRemovesItself) {
    engine::LogCapture log;
    AdsManager* first = AddManager();
    AddManager();
    scene->Frame(0.125f);
    EXPECT_EQ(log.Count("Multiple AdsManager!"), 1);
    EXPECT_EQ(AdsManager::instance, first);
    // The one call belongs to the first manager; the duplicate leaves without initialising the
    // provider a second time.
    EXPECT_EQ(ads.InitCalls().size(), 1u);
}

}  // namespace
