/*
 * Checks that the documents read by the loader reach the daily challenges and boosts shop
 * components, and that a load still succeeds once those components are gone. The fixture puts both
 * catalogues and the loader in one scene; LoadShipped reads the local documents, and the tests
 * compare catalogue fields with fixed numbers. Those numbers mirror the shipped documents, so a
 * change of the design data has to be made here too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/FakeCloud.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/DailyChallengeJSONData.h"
#include "persistence/DeveloperDatabaseManager.h"

// The daily challenges and the boosts shop get their designer documents from the loader.
class DesignerCataloguesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
        engine::Cloud::SetCurrent(&cloud);
        engine::GameObject* services = scene.CreateObject("Services");
        challenges = services->AddComponent<DailyChallengesDataManager>();
        shop = services->AddComponent<ShopBoostsDataManager>();
        loader = scene.CreateObject("DeveloperDatabaseManager")->AddComponent<DeveloperDatabaseManager>();
        scene.Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        // The current cloud is a process-wide pointer to a member of this fixture, so it has to be
        // cleared before the fixture is destroyed.
        engine::Cloud::SetCurrent(nullptr, nullptr);
        engine::Resources::ResetRoots();
        engine::Log::SetPrinting(true);
    }

    // Reads the shipped documents from the local mirror.
    bool LoadShipped() {
        // Nothing in this scene reports the cloud start-up, so it is reported by hand; without it
        // the loader refuses to load.
        loader->OnCloudInitialized(true);
        loader->useCloudLoad = false;
        bool answered = false, ok = false;
        loader->LoadDeveloperData([&](bool success, const std::string&) { answered = true, ok = success; });
        // The answer may come some frames later. A load that has not answered after twenty frames
        // counts as failed.
        for (int i = 0; i < 20 && !answered; ++i) scene.Frame(1.0f / 60.0f);
        return answered && ok;
    }

    // Declared before the scene and so destroyed after it: the loader keeps a pointer to the
    // current cloud.
    engine::FakeCloud cloud;
    engine::Scene scene;
    DailyChallengesDataManager* challenges = nullptr;
    ShopBoostsDataManager* shop = nullptr;
    DeveloperDatabaseManager* loader = nullptr;
};

TEST_F(DesignerCataloguesTest, ChallengesTakeGoalsDescriptionsAndRewardsSoSavedProgressSurvives) {
    ASSERT_TRUE(LoadShipped());
    EXPECT_EQ(challenges->_challengeNewBooking.challengeQuantity, 3);
    EXPECT_EQ(challenges->_challengeNewBooking.challengeDescription, "challenge_new_booking");
    EXPECT_EQ(challenges->_challengeWinMatch.reward, (DailyChallengesDataManager::DailyChallengeReward{150, 50, 0, 1, 0}));
    EXPECT_EQ(challenges->_challengeRespondIncident.reward.referee, 1);
    for (auto* c : challenges->All()) EXPECT_GT(c->challengeQuantity, 0) << c->challengeDescription;

    // The saved record comes after the designer data: progress below the goal is kept, not
    // clamped to a goal of 0.
    DailyChallengeJSONData saved;
    // The goal for new bookings is 3, so a progress of 2 is kept as it is; the 9 purchases come
    // back as 2, the goal of that challenge.
    saved.ChallengeNewBooking = {2, false};
    saved.ChallengeMakePurchase = {9, true};
    challenges->GetLoadedData(saved);
    EXPECT_EQ(challenges->_challengeNewBooking.ChallengeProgress(), 2);
    EXPECT_EQ(challenges->_challengeMakePurchase.ChallengeProgress(), 2);  // at most the goal
    EXPECT_TRUE(challenges->_challengeMakePurchase.hasRedeemed);
}

TEST_F(DesignerCataloguesTest, ShopTakesPricesInPositionOrderAndTheSaleLevels) {
    ASSERT_TRUE(LoadShipped());
    // Whole vectors are compared, so a missing price fails as well as one in the wrong position.
    EXPECT_EQ(shop->_contractUnitPricePosition, (std::vector<int>{60, 90, 130, 190, 270, 360}));
    EXPECT_EQ(shop->_managerUnitPricePosition, (std::vector<int>{120, 200, 320, 500, 800, 1250}));
    EXPECT_EQ(shop->_refereeUnitPricePosition.front(), 100);
    EXPECT_EQ(shop->_aeroplaneUnitPricePosition.front(), 750);
    EXPECT_EQ(shop->_refreshCost, 100);
    EXPECT_EQ(shop->_refreshMinimumMoney, (ShopBoostsDataManager::IntPair{300, 600}));
    EXPECT_FLOAT_EQ(shop->_managerShowStoreMultiplier, 1.5f);
    EXPECT_EQ(shop->_shopUnlockLowerCard, 2);
    EXPECT_EQ(shop->_shopUnlockChampion, 12);
}

TEST_F(DesignerCataloguesTest, WithoutTheCataloguesTheDocumentsAreStillReadAndChecked) {
    scene.Find("Services")->Destroy();
    // The removal is complete only after a frame. The null instances then prove that the load
    // below runs without catalogues.
    scene.Frame(1.0f / 60.0f);
    ASSERT_EQ(DailyChallengesDataManager::instance, nullptr);
    ASSERT_EQ(ShopBoostsDataManager::instance, nullptr);
    // Has to exist before the load, to catch the lines written during it.
    engine::LogCapture log;
    EXPECT_TRUE(LoadShipped());
    EXPECT_TRUE(log.Contains("no catalogue takes \"Daily Challenges\""));
    EXPECT_TRUE(log.Contains("no catalogue takes \"Boosts Store\""));
}
