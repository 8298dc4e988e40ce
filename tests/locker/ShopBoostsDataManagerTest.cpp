#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "locker/ShopBoostsDataManager.h"

// The boosts shop with the shipped prices and a budget range of exactly 300, beside a player.
class ShopRestockTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
        engine::Random::Seed(77);
        engine::GameObject* services = scene.CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        shop = services->AddComponent<ShopBoostsDataManager>();
        scene.Start();
        BoostsStoreDeveloperJSONData designed;
        designed.itemUnitPrices.contract = {150, 240, 380, 600, 950, 1500};
        designed.itemUnitPrices.manager = {120, 200, 320, 500, 800, 1250};
        designed.itemUnitPrices.referee = {100, 160, 260, 420, 650, 1000};
        designed.itemUnitPrices.miles = {1, 9, 9, 9, 9, 9};
        designed.itemUnitPrices.aeroplane = {750, 1, 1, 1, 1, 1};
        designed.refreshMinimumMoney = {300, 300};
        shop->GetDeveloperData(designed);
    }
    void TearDown() override { engine::Log::SetPrinting(true); }

    engine::Scene scene;
    PlayerDataManager* players = nullptr;
    ShopBoostsDataManager* shop = nullptr;
};

TEST_F(ShopRestockTest, APoorPlayersOffersAreTheMinimumBudgetOverTheUnitPriceAndAtLeastOne) {
    players->playerData->money(100);  // below the minimum: the budget stays 300
    shop->RefreshValues();
    ASSERT_EQ(shop->_shopInfo.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shop->_shopInfo[i].position, static_cast<Enums::InventoryPosition>(i));
    struct Case {
        const ShopBoostsDataManager::ItemInfo* offer;
        int quantity;
    };
    const std::vector<Case> cases = {
        {&shop->_shopInfo[0].contract, 2},  // 300 / 150
        {&shop->_shopInfo[0].manager, 2},   // 300 / 120, the fraction dropped
        {&shop->_shopInfo[0].referee, 3},
        {&shop->_shopInfo[2].manager, 1},   // 320 > 300: one unit
        {&shop->_shopInfo[5].contract, 1},
        {&shop->_milesInfo, 300},           // only the opener price counts for miles
        {&shop->_aeroplaneInfo, 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].offer->itemQuantity, cases[i].quantity) << i;
        EXPECT_FALSE(cases[i].offer->itemBought) << i;
    }
}

TEST_F(ShopRestockTest, ARicherPlayerIsOfferedLargerPacksWithinTheMoney) {
    players->playerData->money(30000);
    bool larger = false;
    for (int i = 0; i < 20; ++i) {
        shop->RefreshValues();
        const int q = shop->_shopInfo[0].contract.itemQuantity;
        EXPECT_GE(q, 2);
        EXPECT_LE(q, 30000 / 150);
        larger = larger || q > 2;
    }
    EXPECT_TRUE(larger);
}

TEST_F(ShopRestockTest, ARestockRedrawsTheSameOffersAndClearsBought) {
    shop->RefreshValues();
    const ShopBoostsDataManager::PositionShop* first = shop->_shopInfo.data();
    shop->_shopInfo[3].referee.itemBought = true;
    shop->_milesInfo.itemBought = true;
    shop->RefreshValues();
    EXPECT_EQ(shop->_shopInfo.data(), first);
    EXPECT_FALSE(shop->_shopInfo[3].referee.itemBought);
    EXPECT_FALSE(shop->_milesInfo.itemBought);

    // A loaded list that is not one entry per position in order is rebuilt.
    shop->_shopInfo.resize(2);
    shop->_shopInfo[1].position = Enums::InventoryPosition::CHAMPION;
    shop->RefreshValues();
    ASSERT_EQ(shop->_shopInfo.size(), 6u);
    EXPECT_EQ(shop->_shopInfo[1].position, Enums::InventoryPosition::LOWER_CARD);
}

TEST(ShopRestockWithoutDesignerData, EveryOfferHoldsOneUnit) {
    engine::Scene scene;
    auto* shop = scene.CreateObject("Shop")->AddComponent<ShopBoostsDataManager>();
    scene.Start();
    shop->RefreshValues();
    EXPECT_EQ(shop->_shopInfo.at(4).manager.itemQuantity, 1);
    EXPECT_EQ(shop->_aeroplaneInfo.itemQuantity, 1);
}

TEST(ShopManagerShowCost, ThePositionsManagerPriceTimesTheMultiplierRoundedUp) {
    engine::Scene scene;
    auto* shop = scene.CreateObject("Shop")->AddComponent<ShopBoostsDataManager>();
    BoostsStoreDeveloperJSONData designed;
    designed.itemUnitPrices.manager = {101, 200, 320, 500, 800, 1250};
    designed.managerShowStoreMultiplier = 1.5f;

    PromotionData promotion;
    EXPECT_EQ(shop->GetManagerShowCost(promotion), 0) << "no prices before the designer data";
    shop->GetDeveloperData(designed);

    struct Case {
        Enums::Position position;
        bool champion;
        int cost;
    };
    const std::vector<Case> cases = {
        {Enums::Position::OPENER, false, 152},  // 151.5 rounds up
        {Enums::Position::MID, false, 480},
        {Enums::Position::MAIN, false, 1200},
        {Enums::Position::OPENER, true, 1875},  // a world champion pays the champion price
        {static_cast<Enums::Position>(5), false, 0},
        {static_cast<Enums::Position>(-1), false, 0},
    };
    for (const auto& c : cases) {
        promotion.contractPosition = c.position;
        promotion.playerIsChampion = c.champion;
        EXPECT_EQ(shop->GetManagerShowCost(promotion), c.cost)
            << static_cast<int>(c.position) << (c.champion ? " champion" : "");
    }
}
